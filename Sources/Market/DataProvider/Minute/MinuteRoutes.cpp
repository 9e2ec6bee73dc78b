// The rows of the dispatch table for the answers this family reads: the minute trend, the ticks and
// minute values, the important indexes and the up/down counts.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/StkMinute.h"

using namespace AnswerRouting;

namespace {

// Minute trend: an incremental answer is merged into the points held and ignored while none are
// held; a compressed answer replaces the trend whichever request it answers. Kinds 2 and 3 are
// not read.
bool readMinute(DataEngine& e, const Answer& a)
{
    if (a.tagType > 1)
        return false;
    SecurityFamily& security = SecurityFamily::of(e);
    if (a.tagType == 0)
        return security.parseMinute(a.data(), a.length());
    if (!security.state().stk_minute || security.state().stk_minute->mins.empty())
        return false;
    return a.compressed() ? security.parseMinute(a.data(), a.length())
                          : security.parseMargMinute(a.data(), a.length());
}

// clang-format off
const AnswerRoute kRoutes[] = {
    // Minute trend: kind 1 only over held points; compressed parseMinute, else parseMargMinute.
    {MessageType::kMinute, Plain, Stale | KeepsPending | Compressible | LogsMinuteGeneration, readMinute,
     [](DataEngine& e, const Answer& a) {
         e.observer->fireMinute(a.tagType == 1 ? 1 : 0);
         hylog("%s", a.tagType == 1 ? "--解析增量分钟线--" : "--解析全量分钟线--");
     },
     nullptr, "--忽略全量分钟线--", "--忽略增量分钟线--"},
    // Ticks: kind 0 the page, any other the window.
    {MessageType::kSecurityTicks, NoDataWhenEmpty, Stale | KeepsPending | LogsGeneration,
     [](DataEngine& e, const Answer& a) { return TickFamily::of(e).parseSecurityMinTrade(a.data(), a.length(), a.tagType); },
     with0<&O::fireSecurityMin>,
     "--解析证券分时成交数据--", "--忽略证券分时成交数据--", nullptr,
     [](DataEngine& e, uint8_t kind) { return &TickFamily::of(e).recordOwner(kind == 0 ? &TickState::pageOwner : &TickState::windowOwner); }},
    // Minute values: kind 1 incremental, any other full.
    {MessageType::kSecurityMinValue, Plain, Stale | KeepsPending | Compressible | LogsMinuteGeneration,
     [](DataEngine& e, const Answer& a) {
         return TickFamily::of(e).parseSecurityMinValue(a.data(), a.length(), a.tagType == 1 ? 1 : 0);
     },
     [](DataEngine& e, const Answer& a) {
         e.observer->fireSecurityMinVal(nullptr);
         hylog("%s", a.tagType == 1 ? "--解析证券增量分钟走势数据--" : "--解析证券分钟走势数据--");
     },
     nullptr, "--忽略分钟走势数据--", "--忽略证券增量分钟线--", ownedBy<TickFamily, &TickState::minuteValuesOwner>},
    {MessageType::kImportantIndex, Plain, 0, body<&ImportantIndexFamily::parseImportantIndex>, with0<&O::fireImportantIndex>, "--请求重点指数--"},
    // Up/down counts: kind 0 replaces the series, kind 1 is merged; kinds 2 and 3 are not read.
    {MessageType::kUpDownCounts, Plain, 0,
     [](DataEngine& e, const Answer& a) {
         if (a.tagType > 1)
             return true;
         if (!ImportantIndexFamily::of(e).parseZDJSData(a.data(), a.length(), a.tagType == 1))
             return false;
         hylog("%s", a.tagType == 1 ? "--请求增量上证指数/深证指数涨跌家数目--" : "--请求全量上证指数/深证指数涨跌家数目--");
         return true;
     },
     with0<&O::fireZDJS>, nullptr, nullptr, nullptr, ownedBy<ImportantIndexFamily, &ImportantIndexState::upDownOwner>, lastAskedFor},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::minuteRoutes()
{
    return kRoutes;
}
