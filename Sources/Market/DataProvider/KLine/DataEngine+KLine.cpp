// The K-line bars of the current security (2944): a full set, the older bars fetched when the
// chart scrolls back, and the newest bars of the refresh, merged into what is held.
#include "Market/DataProvider/KLine/KLineFacet.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/KLine/KLineFamily.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/WireReader.h"
#include "Market/Tech/PriceColumns.h"
#include "Protocol/KLineBar.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>

namespace {

constexpr int32_t kDayBar = 7, kWeekMonthBar = 8, kMinuteBar = 1;
constexpr int32_t kDayCycle = 7;
constexpr std::size_t kBodyRoom = 256;
constexpr uint8_t kGenerationMask = 0x3F;

// The request kind of a cycle: 0 day, 1 week and month, 2 the minute cycles.
int kindOfCycle(int32_t cycle)
{
    if (cycle == kDayCycle)
        return 0;
    return cycle > kDayCycle ? 1 : 2;
}

int32_t barClassOf(char tag)
{
    switch (tag) {
    case '0': return kDayBar;
    case '1': return kWeekMonthBar;
    case '2': return kMinuteBar;
    default: return 0;
    }
}

// Minute-bar dates hold only the day of the month, the hour and the minute (bits 0-15); any higher
// bits are not read. Two such times a few days apart are ordered by their signed 16-bit
// difference, so a bar of the 1st comes after one of the 31st before it.
constexpr uint32_t kMinuteTimeBits = 0xFFFF;

int32_t minuteTime(int32_t date)
{
    return int32_t(uint32_t(date) & kMinuteTimeBits);
}

int32_t dayOfMinuteTime(int32_t date)
{
    return date >> 11 & 0x1F;
}

bool sameTime(const KLineItem& a, const KLineItem& b)
{
    return a.ktype == kMinuteBar ? minuteTime(a.date) == minuteTime(b.date) : a.date == b.date;
}

// Whether bar a is older than bar b when the two lie within a fortnight of each other, as a
// refresh and the bar it updates, or the bars where an older page meets the held ones, do.
bool olderThan(const KLineItem& a, const KLineItem& b)
{
    if (a.ktype != kMinuteBar)
        return a.date < b.date;
    return int16_t(uint16_t(minuteTime(b.date) - minuteTime(a.date))) > 0;
}

// Whether bar b may follow bar a within one answer, whose order is the time order: day, week and
// month dates rise; a minute bar's time rises within its day, and a day that goes down starts
// the next month.
bool follows(const KLineItem& a, const KLineItem& b)
{
    if (a.ktype != kMinuteBar)
        return a.date < b.date;
    return minuteTime(a.date) < minuteTime(b.date) ||
        dayOfMinuteTime(b.date) < dayOfMinuteTime(a.date);
}

// Reads every bar of an answer, or none. Bars must come oldest first with no time twice: an
// answer whose bars are out of order cannot be placed and is refused whole.
bool readBars(const uint8_t* data, int length, char tag, KLineArray& bars)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const bool withPosition = reader.readI8() == 1;
    const int16_t count = reader.readCount(KLineAnswer::barBytes(withPosition));
    bars.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        KLineItem bar;
        bar.ktype = barClassOf(tag);
        for (int32_t* field :
            {&bar.date, &bar.open, &bar.high, &bar.low, &bar.close, &bar.vol, &bar.amount})
            *field = reader.readI32();
        if (withPosition)
            bar.position = reader.readI32();
        bars.push_back(std::move(bar));
    }
    if (!reader.accept(MessageType::kKLine))
        return false;
    const auto disorder = std::adjacent_find(bars.begin(), bars.end(),
        [](const KLineItem& a, const KLineItem& b) { return !follows(a, b); });
    if (disorder != bars.end()) {
        hylog("answer %d dropped: bar %d comes after %d", MessageType::kKLine, disorder[1].date,
            disorder[0].date);
        return false;
    }
    return true;
}

// Each bar refers to the one before it for its colours and changes; the links are set once the
// array is in its final place, as moving bars would leave them dangling.
void link(KLineArray& bars)
{
    const KLineItem* previous = nullptr;
    for (KLineItem& bar : bars) {
        bar.preKItem = previous;
        previous = &bar;
    }
}

// Older bars end where the held ones begin: the answer's last bars, from a repeat of the first
// held bar on, are left out; every bar before them goes in front in the answer's order.
void prependOlder(const KLineArray& held, const KLineArray& bars, KLineArray& merged)
{
    auto end = bars.end();
    while (end != bars.begin() && !olderThan(end[-1], held.front()))
        --end;
    merged.assign(bars.begin(), end);
    merged.insert(merged.end(), held.begin(), held.end());
}

// A bar of the held bar's date takes its place and keeps what other answers wrote into a day bar.
void replaceLast(KLineArray& merged, KLineItem bar)
{
    KLineItem& last = merged.back();
    if (bar.ktype == kDayBar) {
        if (last.bsitem)
            bar.bsitem = last.bsitem;
        bar.ddxvalue = last.ddxvalue;
        bar.ddyvalue = last.ddyvalue;
        bar.ddzvalue = last.ddzvalue;
        bar.suplvalue = last.suplvalue;
    }
    last = std::move(bar);
}

// Newer bars: the last bar of the array is the reference of each. One older than the reference
// (a refresh's bars of the day before the 1st included) is dropped; in the minute cycles one that starts a new period after the next-to-last held bar
// is appended; one of the reference's date replaces it; any other is appended.
void appendNewer(const KLineArray& held, const KLineArray& bars, int32_t cycle, bool minuteBars,
    KLineArray& merged)
{
    merged = held;
    const std::size_t comparison = held.size() >= 2 ? held.size() - 2 : 0;
    for (const KLineItem& bar : bars) {
        const KLineItem& reference = merged.back();
        if (olderThan(bar, reference))
            continue;
        if (minuteBars && DataEngine::generateNewKline(cycle, merged[comparison].date, bar.date)) {
            merged.push_back(bar);
            continue;
        }
        if (sameTime(bar, reference))
            replaceLast(merged, bar);
        else
            merged.push_back(bar);
    }
}

bool holdsBars(const KLineState& kline)
{
    return kline.stk_kline && !kline.stk_kline->empty();
}

// Counts the request among the K-line answers due. Nothing is due any more once no K-line
// request is pending (each answer settles it, an unanswered one expires) or the generation has
// moved on (answers of older generations are dropped as stale before they are read).
void noteRequest(const DataEngine& engine, KLineState& kline, bool full)
{
    const uint8_t generation = engine.currentTag() & kGenerationMask;
    if (generation != kline.klineGeneration || !engine.isRequestPending(MessageType::kKLine)) {
        kline.klineGeneration = generation;
        kline.klineAnswersDue = 0;
        kline.klineFullAnswerAt = 0;
    }
    ++kline.klineAnswersDue;
    if (full)
        kline.klineFullAnswerAt = kline.klineAnswersDue;
}

enum class Awaited { Nothing, Superseded, FullSet, Merge };

// Answers come back in the order of their requests, so the count of answers due tells which
// request this one answers.
Awaited settleAnswer(const DataEngine& engine, KLineState& kline)
{
    if (kline.klineGeneration != (engine.currentTag() & kGenerationMask) ||
        kline.klineAnswersDue == 0)
        return Awaited::Nothing;
    --kline.klineAnswersDue;
    if (kline.klineFullAnswerAt == 0)
        return Awaited::Merge;
    --kline.klineFullAnswerAt;
    return kline.klineFullAnswerAt > 0 ? Awaited::Superseded : Awaited::FullSet;
}

void sendKlineRequest(DataEngine& engine, KLineState& kline, std::string_view code, int8_t cycle,
    int32_t enddate, int32_t num, bool full)
{
    uint8_t packet[WireFormat::kHeaderSize + kBodyRoom] = {};
    const std::span<uint8_t> body(packet + WireFormat::kHeaderSize, kBodyRoom);
    constexpr std::size_t kAfterCode = 1 + 4 + 2;
    const int written = DataEngine::writeString(code, body.first(kBodyRoom - kAfterCode));
    if (written < 0) {
        hylog("K-line request: code of %zu bytes refused", code.size());
        return;
    }
    uint8_t* field = &body[std::size_t(written)];
    field[0] = uint8_t(cycle);
    WireFormat::storeLE<uint32_t>(field + 1, uint32_t(enddate));
    WireFormat::storeLE<uint16_t>(field + 5, uint16_t(num));
    const int bodyLength = written + int(kAfterCode);
    DataEngine::setHeader(packet, MessageType::kKLine, uint16_t(bodyLength));
    WireFormat::storeLE<uint16_t>(
        packet + WireFormat::kAttributesOffset, WireFormat::kAttrCompressed);
    engine.builderTag(kindOfCycle(cycle), MessageType::kKLine);
    noteRequest(engine, kline, full);
    engine.sendRequest(packet, int(WireFormat::kHeaderSize) + bodyLength);
}

}  // namespace

// The bars of the current security and the indicators computed over them.
const KLineState& KLineFacet::kline() const
{
    return EngineSteps::engine(*this).klines_->kline();
}

KLineFamily& KLineFamily::of(DataEngine& e)
{
    return *e.klines_;
}

// A full K-line request drops the held bars and names the security and cycle they will be
// of. The incremental ones ask for the bars before the oldest held one (mode 0) or for the
// newest (any other mode), only while bars of the current security are held; the futures
// charts send the same request.
void KLineFacet::requestKline(std::string_view code, int8_t type, int32_t enddate, int32_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    KLineState& state = e.klines_->kline_;
    state.kline_type = type;
    // The values of the day series and the buy/sell points go with the bars.
    state.stk_kline.reset();
    e.resetBarSeriesRanges();
    state.klineCode = code;
    sendKlineRequest(e, state, code, type, enddate, num, true);
}

// Bars asked for by the current static record's code are merged into the held ones, so they
// must be of the security those belong to.
void KLineFacet::requestMargKline(int32_t mode, int32_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    KLineState& state = e.klines_->kline_;
    if (!e.security().securitystaticlist || e.security().securitystaticlist->code.empty() ||
        !holdsBars(state))
        return;
    if (e.security().securitystaticlist->code != state.klineCode) {
        hylog("K-line request for %s not sent: the bars held are of %s",
            e.security().securitystaticlist->code.c_str(), state.klineCode.c_str());
        return;
    }
    state.margKLineType = mode;
    const int32_t enddate = mode == 0 ? state.stk_kline->front().date : 0;
    sendKlineRequest(e, state, e.security().securitystaticlist->code, int8_t(state.kline_type),
        enddate, num, false);
}

void KLineFacet::requestFuturesMargKLine(int32_t mode, int32_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.requestMargKline(mode, num);
}

// Whether bars of this security and cycle are held: only those can take the newest bars,
// and a chart of anything else asks for the whole set.
bool KLineFacet::holdsKlineOf(std::string_view code, int32_t cycle) const
{
    const DataEngine& e = EngineSteps::engine(*this);
    const KLineState& held = e.kline();
    return holdsBars(held) && held.klineCode == code && held.kline_type == cycle;
}

bool KLineFamily::readKlineAnswer(const uint8_t* data, int length, int kind)
{
    const char tag = kind < 3 ? char('0' + kind) : '\0';
    const Awaited awaited = settleAnswer(engine_, kline_);
    if (length <= 0)
        return false;
    switch (awaited) {
    case Awaited::Nothing:
        hylog("answer %d dropped: no K-line request awaits it", MessageType::kKLine);
        return false;
    case Awaited::Superseded:
        hylog(
            "answer %d dropped: it answers a request made before the latest", MessageType::kKLine);
        return false;
    case Awaited::FullSet:
        if (kind != kindOfCycle(kline_.kline_type)) {
            hylog("answer %d dropped: its bars are not of cycle %d", MessageType::kKLine,
                kline_.kline_type);
            return false;
        }
        if (!parseKline(data, length, tag))
            return false;
        hylog("--解析全量K线--");
        return true;
    case Awaited::Merge:
        if (!parseMargKline(data, length, tag))
            return false;
        hylog("--解析增量K线--");
        return true;
    }
    return false;
}

bool KLineFamily::parseKline(const uint8_t* data, int length, char tag)
{
    auto bars = std::make_shared<KLineArray>();
    if (!readBars(data, length, tag, *bars))
        return false;
    link(*bars);
    kline_.stk_kline = std::move(bars);
    return true;
}

// The merged bars go into a new array: the indicator calculators keep reading the array they
// were computed over until the chart rebuilds them.
bool KLineFamily::parseMargKline(const uint8_t* data, int length, char tag)
{
    if (!holdsBars(kline_)) {
        hylog("answer %d dropped: no bars to merge into", MessageType::kKLine);
        return false;
    }
    KLineArray bars;
    if (!readBars(data, length, tag, bars))
        return false;
    const KLineArray& held = *kline_.stk_kline;
    if (held.front().ktype != barClassOf(tag)) {
        hylog("answer %d dropped: its bars are of another cycle than those held",
            MessageType::kKLine);
        return false;
    }
    auto merged = std::make_shared<KLineArray>();
    merged->reserve(held.size() + bars.size());
    if (kline_.margKLineType == 0)
        prependOlder(held, bars, *merged);
    else
        appendNewer(held, bars, kline_.kline_type, tag == '2', *merged);
    // Newer bars change the held ones from the newest on; older bars or a cut shift them all.
    if (merged->size() > KLineState::kMaxHeldBars) {
        hylog("K-line merge keeps the newest %zu of %zu bars", KLineState::kMaxHeldBars,
            merged->size());
        merged->erase(merged->begin(), merged->end() - std::ptrdiff_t(KLineState::kMaxHeldBars));
    } else if (kline_.margKLineType != 0 && kline_.klinePrices) {
        kline_.klinePricesKnown.noteNewerMerge(kline_.stk_kline, merged);
    }
    link(*merged);
    kline_.stk_kline = std::move(merged);
    return true;
}

// Whether a minute bar at curDate starts a new bar of the cycle after the bar at prevDate.
// Only the time of day counts: a bar of the next day, whose minutes are fewer, is not new here.
bool KLineFacet::generateNewKline(int32_t cycle, int32_t prevDate, int32_t curDate)
{
    int32_t period = 0;
    switch (cycle) {
    case 2: period = 5; break;
    case 3: period = 15; break;
    case 4: period = 30; break;
    case 5: period = 60; break;
    case 6: period = 240; break;
    default: return false;
    }
    const auto minutes = [](int32_t date) { return (date >> 6 & 0x1F) * 60 + (date & 0x3F); };
    return minutes(curDate) - minutes(prevDate) > period;
}
