// The rows of the dispatch table for the answers this family reads: the fund lists and the pages of
// one fund.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Market/DataProvider/Funds/FundFamily.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {2300, Plain, 0, body<&FundFamily::parseOpenFundList>, with0<&O::fireOpenFundStockList>, "--解析开放式基金列表(股票型)--"},
    {2301, Plain, 0, body<&FundFamily::parseOpenFundMoneyList>, with0<&O::fireOpenFundMemList>, "--解析开放式基金列表(货币基金)--"},
    {2310, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundInfo>, with0<&O::fireOpenFundInfo>, "--解析开放式基金基本信息--", nullptr, nullptr, ownedBy<FundFamily, &FundState::infoOwner>},
    {2311, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundTrend>, with0<&O::fireOpenFundTrend>, "--解析开放式基金净值走势--", nullptr, nullptr, ownedBy<FundFamily, &FundState::trendOwner>},
    {2312, AlwaysAnnounce, 0, body<&FundFamily::parseOpenFundHolderStock>, with0<&O::fireOpenFundHolderStock>, "--解析开放式基金持股列表--", nullptr, nullptr, ownedBy<FundFamily, &FundState::holdOwner>},
    {2313, Plain, 0, body<&FundFamily::parseOpenFundShares>, with0<&O::fireOpenFundShares>, "--解析开放式基金份额变动--", nullptr, nullptr, ownedBy<FundFamily, &FundState::sharesOwner>},
    {2314, Plain, 0, body<&FundFamily::parseOpenFundStruct>, with0<&O::fireOpenFundStruct>, "--解析开放式基金持有人结构--", nullptr, nullptr, ownedBy<FundFamily, &FundState::structOwner>},
    {2315, Plain, 0, body<&FundFamily::parseOpenFundDetail>, with0<&O::fireOpenFundDetail>, "--解析开放式基金概述--", nullptr, nullptr, ownedBy<FundFamily, &FundState::detailOwner>},
    {2320, Plain, 0, body<&FundFamily::parseOpenNewsList>, with0<&O::fireOpenNewsList>, "--解析开放式基金新闻列表--"},
    {2321, Plain, 0, body<&FundFamily::parseOpenNewsCentent>, with0<&O::fireOpenNewsCentent>, "--解析开放式基金新闻--"},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::fundRoutes()
{
    return kRoutes;
}
