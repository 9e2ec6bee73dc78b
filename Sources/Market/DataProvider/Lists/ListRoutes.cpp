// The rows of the dispatch table for the answers this family reads: quote lists, lookups, index
// analysis, futures products, stock pools and attention trends.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kKeyQuery, Plain, 0, body<&QueryFamily::parseKeyQuery>, with0<&O::fireKeyQuery>, "--解析键盘宝--"},
    {MessageType::kIndexContribution, NoDataWhenEmpty, 0, body<&IndexAnalysisFamily::parseIndexGX>, with0<&O::fireIndexGX>, "--请求指数贡献--"},
    {MessageType::kIndexBigInfo, Plain, 0, body<&IndexAnalysisFamily::parseIndexBigInfo>, with0<&O::fireIndexBigInfo>, "--请求大盘指数的大单交易信息--"},
    {MessageType::kProductCategory, Plain, 0, body<&FuturesProductFamily::parseProductCategory>, with0<&O::fireProductCategroy>, "--解析商品分类--"},
    {MessageType::kProductList, Plain, 0, body<&FuturesProductFamily::parseProductList>, with0<&O::fireProductList>, "--解析商品列表--"},
    // Security query: also settles a pending 2939 before it is read.
    {MessageType::kSecurityQuery, Plain, 0,
     [](DataEngine& e, const Answer& a) {
         // This row needs a lambda because it touches the engine as well as the parser. The call
         // comes before the parse, so it takes effect even for an answer the parser refuses.
         e.clearRequestObserver(MessageType::kSecurityStatic);
         // The parser's own verdict is the row's result; the call above has no influence on it.
         return QueryFamily::of(e).parseSecurityQuery(a.data(), a.length());
     },
     with0<&O::fireSecurityQuery>, "--证券查询--"},
    {MessageType::kSPoolConfig, Plain, 0, body<&StockPoolFamily::parseSPoolConfig>, with0<&O::fireSPoolConfig>, "--解析股票池配置信息--"},
    {MessageType::kSPoolStockList, NoDataWhenEmpty, 0, body<&StockPoolFamily::parseSPoolStockList>, with0<&O::fireSPoolStockList>, "--解析股票池股票列表--"},
    {MessageType::kSPoolList, NoDataWhenEmpty, 0, body<&StockPoolFamily::parseSPoolList>, with0<&O::fireSPoolList>, "--解析股票池股票多少池信息--"},
    {MessageType::kSPoolNewer, Plain, 0, body<&StockPoolFamily::parseSPoolNewer>, with0<&O::fireSPoolNewer>, "--解析股票池新进入股票--"},
    {MessageType::kSPoolMessageNote, Plain, 0, body<&StockPoolFamily::parseSPoolMessageNote>, with0<&O::fireSPoolMessageNote>, "--解析设置新股票进入池短信提醒--"},
    // Quote lists: by request kind, clearing its own pending entry.
    {MessageType::kQuoteList, Own, KeepsPending,
     [](DataEngine& e, const Answer& a) { return QuoteListFamily::of(e).readStockListAnswer(a.data(), a.length(), a.tagType); }, nullptr},
    // Attention trends of the security shown: merged for any request kind but 0.
    {MessageType::kAttentionTrendStock, NoDataWhenEmpty, 0,
     [](DataEngine& e, const Answer& a) { return AttentionFamily::of(e).parseAttentionTrendStock(a.data(), a.length(), a.tagType != 0); },
     with0<&O::fireAttentionTrendStock>, "--个股关注度趋势--", nullptr, nullptr, ownedBy<AttentionFamily, &AttentionState::stockOwner>, lastAskedFor},
    {MessageType::kAttentionTrendPlate, NoDataWhenEmpty, 0,
     [](DataEngine& e, const Answer& a) { return AttentionFamily::of(e).parseAttentionTrendPlate(a.data(), a.length(), a.tagType != 0); },
     with0<&O::fireAttentionTrendPlate>, "--个股所属板块关注度趋势--", nullptr, nullptr, ownedBy<AttentionFamily, &AttentionState::sectorOwner>, lastAskedFor},
};
// clang-format on

}  // namespace

// Hands out the table that ties each message type to its parser and, for all but the quote list,
// to the observer call that goes with it. Parsers that need just the bytes and their length are
// named through body<>; one that also depends on the request kind is wrapped in a lambda that
// passes tagType on, whole for the quote list and as "not 0" for the two trends. The quote list
// has a null observer entry because one request may be answered in several packets, and its family
// announces a grouped list itself once the last is in.
std::span<const AnswerRoute> AnswerRouting::listRoutes()
{
    // The span refers to the array without copying it, which holds because the array has static
    // storage and outlives the call. Its length comes from the array type, so a row added above is
    // included without a change here.
    return kRoutes;
}
