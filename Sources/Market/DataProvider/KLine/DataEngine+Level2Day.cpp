// The Level-2 day series - DDX (2918), DDY (2919), DDZ (2920) and the capital line (2928) - one
// value a trading day, written into the held day bars of the same date. Each series keeps the
// range of dates it has filled, which the chart reads to choose its next incremental request.
#include "Market/DataProvider/KLine/KLineFacet.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>
#include <vector>

namespace {

using BarSeries = DataEngine::BarSeries;

constexpr uint16_t kTypes[] = {MessageType::kLevel2DDX, MessageType::kLevel2DDY,
    MessageType::kLevel2DDZ, MessageType::kCapitalLine};
constexpr std::size_t kBodyRoom = 100;
constexpr int32_t kDayBar = 7;
constexpr uint8_t kGenerationMask = 0x3F;

uint16_t typeOf(BarSeries series)
{
    return kTypes[std::size_t(series)];
}

struct DatedValue {
    int32_t date;
    float value;
};

// DDX and DDY come in thousandths of 16 bits, DDZ in thousandths of 32 bits; the capital line
// is kept as (raw + 5000) / 100.
float valueOf(BarSeries series, int32_t raw)
{
    if (series == BarSeries::CapitalLine)
        return float(raw + 5000) / 100.0f;
    return float(raw) / 1000.0f;
}

float& fieldOf(KLineItem& bar, BarSeries series)
{
    switch (series) {
    case BarSeries::DDX: return bar.ddxvalue;
    case BarSeries::DDY: return bar.ddyvalue;
    case BarSeries::DDZ: return bar.ddzvalue;
    default: return bar.suplvalue;
    }
}

std::pair<int32_t*, int32_t*> rangeOf(BarSeriesState& ranges, BarSeries series)
{
    switch (series) {
    case BarSeries::DDX: return {&ranges.ddxBeginDate, &ranges.ddxEndDate};
    case BarSeries::DDY: return {&ranges.ddyBeginDate, &ranges.ddyEndDate};
    case BarSeries::DDZ: return {&ranges.ddzBeginDate, &ranges.ddzEndDate};
    default: return {&ranges.capLineBeginDate, &ranges.capLineEndDate};
    }
}

bool readValues(BarSeries series, const uint8_t* data, int length, std::vector<DatedValue>& values)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const bool wide = series == BarSeries::DDZ;
    const int16_t count = reader.readCount(wide ? 8 : 6);
    values.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int32_t date = reader.readI32();
        const int32_t raw = wide ? reader.readI32() : reader.readI16();
        values.push_back({date, valueOf(series, raw)});
    }
    return reader.accept(typeOf(series));
}

// The day bar of the date, found by its date alone, so a value lands on its own day whatever
// the order of the answer's records; bars of other cycles take no day values.
KLineItem* dayBarOf(KLineArray& bars, int32_t date)
{
    const auto found = std::lower_bound(bars.begin(), bars.end(), date,
        [](const KLineItem& bar, int32_t d) { return bar.date < d; });
    if (found == bars.end() || found->date != date || found->ktype != kDayBar)
        return nullptr;
    return &*found;
}

// Writes the values into their bars and returns the earliest and latest date matched (0, 0
// when none matched).
std::pair<int32_t, int32_t> fill(
    KLineArray& bars, BarSeries series, const std::vector<DatedValue>& values)
{
    int32_t first = 0, last = 0;
    for (const DatedValue& dated : values) {
        KLineItem* bar = dayBarOf(bars, dated.date);
        if (!bar)
            continue;
        fieldOf(*bar, series) = dated.value;
        first = first == 0 ? dated.date : std::min(first, dated.date);
        last = std::max(last, dated.date);
    }
    return {first, last};
}

void sendSeriesRequest(DataEngine& e, BarSeriesState& asked, BarSeries series,
    std::string_view code, int32_t date, int32_t len)
{
    if (EngineSteps::sendSpanRequest(e, typeOf(series), code, date, len, 0))
        asked.barSeriesCode[std::size_t(series)] = code;
}

void sendIncremental(
    DataEngine& e, BarSeriesState& asked, BarSeries series, int32_t date, int32_t len)
{
    if (EngineSteps::holdsBarsOfCurrentSecurity(e))
        sendSeriesRequest(e, asked, series, e.kline().klineCode, date, len);
}

}  // namespace

// Sends a request whose body is the security code and then the given fields (laid out
// little-endian), in a body of 100 bytes; a code that does not fit is refused (false).
bool DataEngine::sendLevel2Request(
    uint16_t type, std::string_view code, std::span<const uint8_t> fields, int kind)
{
    uint8_t packet[WireFormat::kHeaderSize + kBodyRoom] = {};
    const std::span<uint8_t> body(packet + WireFormat::kHeaderSize, kBodyRoom);
    if (fields.size() > kBodyRoom)
        return false;
    const int written = writeString(code, body.first(kBodyRoom - fields.size()));
    if (written < 0) {
        hylog("request %u: code of %zu bytes refused", unsigned(type), code.size());
        return false;
    }
    std::copy(fields.begin(), fields.end(), body.begin() + written);
    const int bodyLength = written + int(fields.size());
    setHeader(packet, type, uint16_t(bodyLength));
    builderTag(kind, type);
    sendRequest(packet, int(WireFormat::kHeaderSize) + bodyLength);
    return true;
}

// The same with the fields of a span of bars: the last date wanted and the number of bars.
bool DataEngine::sendSpanRequest(
    uint16_t type, std::string_view code, int32_t date, int32_t len, int kind)
{
    uint8_t fields[6] = {};
    WireFormat::storeLE<uint32_t>(fields, uint32_t(date));
    WireFormat::storeLE<uint16_t>(fields + 4, uint16_t(len));
    return sendLevel2Request(type, code, fields, kind);
}

// Whether an answer of the tag generation belongs to the bars held: asked for the security
// they are of, and not before the user opened another security.
bool DataEngine::answerFitsHeldBars(BarSeries series, uint8_t generation) const
{
    const std::string& asked = barSeries().barSeriesCode[std::size_t(series)];
    if (generation != (ctag__ & kGenerationMask)) {
        hylog("answer for %s dropped: another security was opened since it was asked for",
            asked.c_str());
        return false;
    }
    if (asked != kline().klineCode) {
        hylog("answer for %s dropped: the bars held are of %s", asked.c_str(),
            kline().klineCode.c_str());
        return false;
    }
    return true;
}

// The date ranges of the bars each series has filled, and the code each was last asked for.
const BarSeriesState& KLineFacet::barSeries() const
{
    return EngineSteps::engine(*this).klines_->barSeries();
}

// The advice of the buy/sell point the chart shows, kept until a bar with other advice is
// shown or the chart is cleared.
void KLineFacet::rememberBuySellAdvice(std::string advice)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.klines_->barSeries_.strBSInfo = std::move(advice);
}

// Whether bars are held and the current static record names their security, as the
// incremental requests about those bars need.
bool DataEngine::holdsBarsOfCurrentSecurity() const
{
    const KLineState& held = kline();
    return security().securitystaticlist && held.stk_kline && !held.stk_kline->empty() &&
        security().securitystaticlist->code == held.klineCode;
}

// Day series: date is the last day wanted (0 the latest), len the number of days. The full
// requests name the security; the incremental ones ask for that of the bars held.
void KLineFacet::requestLevel2DDX(std::string_view code, int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendSeriesRequest(e, e.klines_->barSeries_, BarSeries::DDX, code, date, len);
}

void KLineFacet::requestLevel2DDY(std::string_view code, int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendSeriesRequest(e, e.klines_->barSeries_, BarSeries::DDY, code, date, len);
}

void KLineFacet::requestLevel2DDZ(std::string_view code, int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendSeriesRequest(e, e.klines_->barSeries_, BarSeries::DDZ, code, date, len);
}

void KLineFacet::requestCapitalLine(std::string_view code, int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendSeriesRequest(e, e.klines_->barSeries_, BarSeries::CapitalLine, code, date, len);
}

void KLineFacet::requestMargLevel2DDX(int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendIncremental(e, e.klines_->barSeries_, BarSeries::DDX, date, len);
}

void KLineFacet::requestMargLevel2DDY(int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendIncremental(e, e.klines_->barSeries_, BarSeries::DDY, date, len);
}

void KLineFacet::requestMargLevel2DDZ(int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendIncremental(e, e.klines_->barSeries_, BarSeries::DDZ, date, len);
}

void KLineFacet::requestMargCapitalLine(int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendIncremental(e, e.klines_->barSeries_, BarSeries::CapitalLine, date, len);
}

bool KLineFamily::readSeries(BarSeries series, const uint8_t* data, int length, bool merge)
{
    std::vector<DatedValue> values;
    if (!readValues(series, data, length, values))
        return false;
    if (!kline_.stk_kline)
        return true;
    const auto [first, last] = fill(*kline_.stk_kline, series, values);
    if (first == 0)
        return true;
    auto [begin, end] = rangeOf(barSeries_, series);
    if (!merge) {
        *begin = first;
        *end = last;
        return true;
    }
    if (*begin == 0 || *begin > first)
        *begin = first;
    *end = std::max(*end, last);
    return true;
}

bool KLineFamily::parseLevel2DDX(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDX, data, length, false);
}

bool KLineFamily::parseLevel2DDY(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDY, data, length, false);
}

bool KLineFamily::parseLevel2DDZ(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDZ, data, length, false);
}

bool KLineFamily::parseCapitalLine(const uint8_t* data, int length)
{
    return readSeries(BarSeries::CapitalLine, data, length, false);
}

bool KLineFamily::parseMargLevel2DDX(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDX, data, length, true);
}

bool KLineFamily::parseMargLevel2DDY(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDY, data, length, true);
}

bool KLineFamily::parseMargLevel2DDZ(const uint8_t* data, int length)
{
    return readSeries(BarSeries::DDZ, data, length, true);
}

bool KLineFamily::parseMargCapitalLine(const uint8_t* data, int length)
{
    return readSeries(BarSeries::CapitalLine, data, length, true);
}

bool KLineFamily::readLevel2DayAnswer(
    BarSeries series, const uint8_t* data, int length, uint8_t generation)
{
    if (!kline_.stk_kline) {
        hylog("answer %u: no bars held", unsigned(typeOf(series)));
        return series == BarSeries::CapitalLine;
    }
    if (!engine_.answerFitsHeldBars(series, generation))
        return false;
    return readSeries(series, data, length, !kline_.stk_kline->empty());
}

// Sets the ranges of the day series and the buy/sell points to nothing filled.
void KLineFacet::resetBarSeriesRanges()
{
    DataEngine& e = EngineSteps::engine(*this);
    BarSeriesState& barSeries = e.klines_->barSeries_;
    for (int32_t* date : {&barSeries.ddxBeginDate, &barSeries.ddxEndDate, &barSeries.ddyBeginDate,
             &barSeries.ddyEndDate, &barSeries.ddzBeginDate, &barSeries.ddzEndDate,
             &barSeries.capLineBeginDate, &barSeries.capLineEndDate, &barSeries.bsInfoBeginDate,
             &barSeries.bsInfoEndDate})
        *date = 0;
}
