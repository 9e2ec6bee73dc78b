// The buy/sell points of a trading system (2933), one entry a K-line bar, attached to the held
// bars. An answer's entries come oldest first and end on the bar of the date asked for (the
// newest bar for date 0); entries before the oldest held bar are dropped.
#include "Market/DataProvider/KLine/KLineFacet.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::size_t kEntrySize = 19;
constexpr int32_t kDayBar = 7;
constexpr int kFullKind = 0, kOlderKind = 1, kNewerKind = 2;

bool readEntries(const DataEngine& e, const uint8_t* data, int length, std::vector<BSItem>& entries)
{
    WireReader reader(WireReader::bodyOf(data, length));
    entries.resize(std::size_t(reader.readCount(kEntrySize)));
    const int32_t digits =
        e.security().securitystaticlist ? e.security().securitystaticlist->median : 0;
    for (BSItem& entry : entries) {
        entry.bit = digits;
        entry.tag = reader.readU8();
        entry.udd = reader.readI32();
        entry.upp = reader.readI32();
        entry.ls = reader.readI32();
        entry.hs = reader.readI32();
        entry.d3 = reader.readI16();
    }
    return reader.accept(MessageType::kBSPoint);
}

// The index of the bar of the date; the newest bar for date 0 when newestForZero is set.
std::optional<std::size_t> barOf(const KLineArray& bars, int32_t date, bool newestForZero)
{
    if (date == 0 && newestForZero)
        return bars.size() - 1;
    const auto found = std::find_if(
        bars.begin(), bars.end(), [date](const KLineItem& bar) { return bar.date == date; });
    if (found == bars.end())
        return std::nullopt;
    return std::size_t(found - bars.begin());
}

struct Laid {
    int32_t first = 0, last = 0;  // dates of the first and last bar that took an entry
};

// Lays the entries so that the last one lands on the bar at index end.
Laid lay(KLineArray& bars, const std::vector<BSItem>& entries, std::size_t end, bool dayBarsOnly)
{
    Laid laid;
    const std::ptrdiff_t start = std::ptrdiff_t(end) + 1 - std::ptrdiff_t(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::ptrdiff_t index = start + std::ptrdiff_t(i);
        if (index < 0)
            continue;
        KLineItem& bar = bars[std::size_t(index)];
        if (dayBarsOnly && bar.ktype != kDayBar)
            continue;
        auto item = std::make_shared<BSItem>(entries[i]);
        item->parsetag();
        bar.bsitem = std::move(item);
        laid.first = laid.first == 0 ? bar.date : laid.first;
        laid.last = bar.date;
    }
    return laid;
}

bool holdsBars(const KLineState& kline)
{
    return kline.stk_kline && !kline.stk_kline->empty();
}

}  // namespace

// Buy/sell points of the bars up to a date (0: the newest bars); the incremental request
// asks around a held bar's date for older (type 0) or newer bars. The entries of an answer
// end on the bar of the date asked for.
void KLineFacet::requestBSPoint(std::string_view code, int32_t date, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    BarSeriesState& barSeries = e.klines_->barSeries_;
    barSeries.requestDate = date;
    if (!e.sendSpanRequest(MessageType::kBSPoint, code, date, len, kFullKind))
        return;
    barSeries.bsRequestDates[kFullKind] = date;
    barSeries.barSeriesCode[std::size_t(BarSeries::BSPoints)] = code;
}

void KLineFacet::requestMargeBSPoint(int32_t date, int32_t len, int32_t type)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.holdsBarsOfCurrentSecurity())
        return;
    const int kind = type == 0 ? kOlderKind : kNewerKind;
    BarSeriesState& barSeries = e.klines_->barSeries_;
    barSeries.requestDate = date;
    if (!e.sendSpanRequest(MessageType::kBSPoint, e.kline().klineCode, date, len, kind))
        return;
    barSeries.bsRequestDates[std::size_t(kind)] = date;
    barSeries.barSeriesCode[std::size_t(BarSeries::BSPoints)] = e.kline().klineCode;
}

bool KLineFamily::parseBSPoint(const uint8_t* data, int length)
{
    std::vector<BSItem> entries;
    if (!readEntries(engine_, data, length, entries))
        return false;
    if (!holdsBars(kline_) || entries.empty())
        return true;
    const std::optional<std::size_t> end =
        barOf(*kline_.stk_kline, barSeries_.bsRequestDates[kFullKind], true);
    if (!end) {
        hylog("buy/sell points of %d: no such bar held", barSeries_.bsRequestDates[kFullKind]);
        return true;
    }
    const Laid laid = lay(*kline_.stk_kline, entries, *end, false);
    if (laid.first != 0) {
        barSeries_.bsInfoBeginDate = laid.first;
        barSeries_.bsInfoEndDate = laid.last;
    }
    return true;
}

// Only day bars take the entries of older or newer bars; the range of dates with points widens.
bool KLineFamily::parseMargeBSPoint(const uint8_t* data, int length, int type)
{
    std::vector<BSItem> entries;
    if (!readEntries(engine_, data, length, entries))
        return false;
    if (!holdsBars(kline_) || entries.empty())
        return true;
    const int32_t date =
        barSeries_.bsRequestDates[std::size_t(type == 0 ? kOlderKind : kNewerKind)];
    const std::optional<std::size_t> end = barOf(*kline_.stk_kline, date, false);
    if (!end) {
        hylog("buy/sell points around %d: no such bar held", date);
        return true;
    }
    const Laid laid = lay(*kline_.stk_kline, entries, *end, true);
    if (laid.first == 0)
        return true;
    if (type == 0 && (barSeries_.bsInfoBeginDate == 0 || barSeries_.bsInfoBeginDate > laid.first))
        barSeries_.bsInfoBeginDate = laid.first;
    if (type != 0 && (barSeries_.bsInfoEndDate == 0 || barSeries_.bsInfoEndDate < laid.last))
        barSeries_.bsInfoEndDate = laid.last;
    return true;
}

bool KLineFamily::readBSPointAnswer(const uint8_t* data, int length, int kind, uint8_t generation)
{
    if (kind > kNewerKind || !holdsBars(kline_))
        return true;
    if (!engine_.answerFitsHeldBars(DataEngine::BarSeries::BSPoints, generation))
        return false;
    switch (kind) {
    case kFullKind: hylog("--请求全量BS交易信息--"); return parseBSPoint(data, length);
    case kOlderKind: hylog("--请求头增量BS交易信息--"); return parseMargeBSPoint(data, length, 0);
    default: hylog("--请求尾增量BS交易信息--"); return parseMargeBSPoint(data, length, 1);
    }
}
