// The rows of the dispatch table for the answers this family reads: K-lines, the day series and
// buy/sell points kept in their bars, and the chart marks.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/KLine/KLineFamily.h"

using namespace AnswerRouting;

namespace {

// A Level-2 day series, written into the bars held when they are of the security it was asked for.
template <DataEngine::BarSeries Series> bool daySeries(DataEngine& e, const Answer& a)
{
    return KLineFamily::of(e).readLevel2DayAnswer(Series, a.data(), a.length(), a.tagId);
}

// clang-format off
const AnswerRoute kRoutes[] = {
    // Level-2 day series: nothing without stk_kline; merged over held bars, else full.
    {MessageType::kLevel2DDX, Plain, 0, daySeries<DataEngine::BarSeries::DDX>, with0<&O::fireLevel2DDX>},
    {MessageType::kLevel2DDY, Plain, 0, daySeries<DataEngine::BarSeries::DDY>, with0<&O::fireLevel2DDY>},
    {MessageType::kLevel2DDZ, Plain, 0, daySeries<DataEngine::BarSeries::DDZ>, with0<&O::fireLevel2DDZ>},
    // Capital line: read only while stk_kline exists, announced either way.
    {MessageType::kCapitalLine, Plain, 0, daySeries<DataEngine::BarSeries::CapitalLine>, with0<&O::fireCapitalLine>},
    // Buy/sell points: by request kind, onto the bars of the security they were asked for.
    {MessageType::kBSPoint, Plain, 0,
     [](DataEngine& e, const Answer& a) { return KLineFamily::of(e).readBSPointAnswer(a.data(), a.length(), a.tagType, a.tagId); },
     with0<&O::fireBSPoint>},
    // K-lines: replaced by the answer of the latest full request, else merged (parseMargKline).
    // An empty answer is read too, as it settles its request, but announces nothing.
    {MessageType::kKLine, Own, Stale | Compressible,
     [](DataEngine& e, const Answer& a) {
         if (!KLineFamily::of(e).readKlineAnswer(a.data(), a.length(), a.tagType))
             return false;
         e.observer->fireKline(nullptr);
         return true;
     },
     nullptr, nullptr, "--忽略K线数据--"},
    {MessageType::kInfoMineTime, Plain, 0, body<&KLineFamily::parseInfoMinTime>, with0<&O::fireInfoMineTime>, "--个股走势地雷最新时间--", nullptr, nullptr, ownedBy<KLineFamily, &MarkState::infoMineOwner>},
    {MessageType::kExRights, Plain, 0, body<&KLineFamily::parseStockEXRight>, with0<&O::fireStockEXRight>, "--个股除权数据--", nullptr, nullptr, ownedBy<KLineFamily, &MarkState::exRightsOwner>},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::klineRoutes()
{
    return kRoutes;
}
