// The rows of the dispatch table for the answers this family reads: quotes, the order book and the
// static and dynamic records of the current security.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Protocol/MessageType.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kDynamic, Plain, Stale | KeepsPending, body<&SecurityFamily::parseDynamic>, with0<&O::fireDynamic>, "--解析动态数据--", "--忽略动态数据--"},
    // Order book: parseBuySell, then rebuildTenLevelBook.
    {MessageType::kOrderBook, Plain, Stale | KeepsPending,
     [](DataEngine& e, const Answer& a) {
         if (!OrderBookFamily::of(e).parseBuySell(a.data(), a.length()))
             return false;
         EngineSteps::rebuildTenLevelBook(e);
         return true;
     },
     with0<&O::fireBuySell>, "--解析买卖盘数据--", "--忽略买卖盘数据--"},
    {MessageType::kUpDown, Plain, Stale | KeepsPending, body<&OrderBookFamily::parseUpDown>, with0<&O::fireUpDown>, "--解析涨跌家数--", "--忽略涨跌家数--"},
    {MessageType::kIndexBar, AlwaysAnnounce, 0, body<&OrderBookFamily::parseIndex>, with0<&O::fireIndex>, "--解析指数--"},
    {MessageType::kSecurityStatic, NoDataWhenEmpty, Stale | KeepsPending | LogsGeneration, body<&SecurityFamily::parseSecuritySData>,
     [](DataEngine& e, const Answer&) {
         e.observer->fireSecurityStatic(nullptr);
         e.observer->fireSwitchMin(nullptr);
     },
     "--解析证券静态数据--", "--忽略证券静态数据--"},
    // The answer carries no code: its owner credits it, and one for another contract than the
    // latest asked for is dropped.
    {MessageType::kSecurityDynamic, Plain, Stale | KeepsPending, body<&SecurityFamily::parseSecurityDData>, with0<&O::fireSecurityDynamic>,
     "--解析证券动态数据--", "--忽略证券动态数据--", nullptr, ownedBy<SecurityFamily, &SecurityState::dynamicOwner>, lastAskedFor},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::quoteRoutes()
{
    return kRoutes;
}
