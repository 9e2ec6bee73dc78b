// The rows of the dispatch table for the answers this family reads: the fund lists and the pages of
// one fund.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/Funds/FundFamily.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kOpenFundList, Plain, 0, body<&FundFamily::parseOpenFundList>, with0<&O::fireOpenFundStockList>, "--解析开放式基金列表(股票型)--"},
    {MessageType::kMoneyFundList, Plain, 0, body<&FundFamily::parseOpenFundMoneyList>, with0<&O::fireOpenFundMemList>, "--解析开放式基金列表(货币基金)--"},
    {MessageType::kOpenFundInfo, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundInfo>, with0<&O::fireOpenFundInfo>, "--解析开放式基金基本信息--", nullptr, nullptr, ownedBy<FundFamily, &FundState::infoOwner>},
    {MessageType::kOpenFundTrend, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundTrend>, with0<&O::fireOpenFundTrend>, "--解析开放式基金净值走势--", nullptr, nullptr, ownedBy<FundFamily, &FundState::trendOwner>},
    {MessageType::kOpenFundHolding, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundHolderStock>, with0<&O::fireOpenFundHolderStock>, "--解析开放式基金持股列表--", nullptr, nullptr, ownedBy<FundFamily, &FundState::holdOwner>},
    {MessageType::kOpenFundShares, Plain, 0, body<&FundFamily::parseOpenFundShares>, with0<&O::fireOpenFundShares>, "--解析开放式基金份额变动--", nullptr, nullptr, ownedBy<FundFamily, &FundState::sharesOwner>},
    {MessageType::kOpenFundStruct, Plain, 0, body<&FundFamily::parseOpenFundStruct>, with0<&O::fireOpenFundStruct>, "--解析开放式基金持有人结构--", nullptr, nullptr, ownedBy<FundFamily, &FundState::structOwner>},
    {MessageType::kOpenFundDetail, Plain, 0, body<&FundFamily::parseOpenFundDetail>, with0<&O::fireOpenFundDetail>, "--解析开放式基金概述--", nullptr, nullptr, ownedBy<FundFamily, &FundState::detailOwner>},
    {MessageType::kOpenFundNewsList, Plain, 0, body<&FundFamily::parseOpenNewsList>, with0<&O::fireOpenNewsList>, "--解析开放式基金新闻列表--", nullptr, nullptr, ownedBy<FundFamily, &FundState::newsOwner>, lastAskedFor},
    {MessageType::kOpenFundNewsText, Plain, 0, body<&FundFamily::parseOpenNewsCentent>, with0<&O::fireOpenNewsCentent>, "--解析开放式基金新闻--"},
};
// clang-format on

}  // namespace

// Each row ties a message type to the FundFamily member that parses its body and to the
// notification that belongs to it. The seven rows for pages of one fund also name a RecordOwner
// field of FundState, one field per page, so that what is held can be credited to the fund its
// request named; two rows sharing an owner would mix up whose page is held. The two fund lists and
// the news text name no owner.
std::span<const AnswerRoute> AnswerRouting::fundRoutes()
{
    // The span takes its length from the array, so a row added to the table needs no count changed
    // here. The array has static storage, which keeps the span valid after the return.
    return kRoutes;
}
