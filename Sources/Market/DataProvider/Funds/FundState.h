#pragma once

#include "Market/DataProvider/ListPaging.h"
#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OpenFundHoldItem;
class OpenFundList_Memory;
class OpenFundList_Stock;
class OpenFundNewsItem;
class OpenFundSharesItem;
class OpenFundStatic;
class OpenFundStructItem;
class OpenFundTrendItem;

// The open-fund and money-fund lists with their paging, and the pages of the fund shown.
struct FundState {
    std::vector<std::shared_ptr<OpenFundList_Stock>> openfundstocklist;
    // The row of openfundstocklist the fund chart shows; its walk steps from there.
    int32_t stockfunc_curIndex = 0;
    ListPaging stockfund;
    std::vector<std::shared_ptr<OpenFundList_Memory>> openfundmoneylist;
    ListPaging moneyfund;
    std::shared_ptr<OpenFundStatic> openfund_static;
    std::string openfund_code, openfund_name;
    std::vector<std::shared_ptr<OpenFundTrendItem>> openfundtrendlist;
    std::vector<std::shared_ptr<OpenFundHoldItem>> openfundholdlist;
    std::vector<std::shared_ptr<OpenFundSharesItem>> openfundshareslist;
    std::vector<std::shared_ptr<OpenFundStructItem>> openfundstructlist;
    std::string openfunddetail;
    // Whose fund the chart's record and trend, the overview, holdings, share changes and holder
    // structure held are: the fund their request named (only the record's answer carries a code,
    // and it is credited as the trend's is, so that both are the one chart's).
    RecordOwner infoOwner, trendOwner, detailOwner, holdOwner, sharesOwner, structOwner;
    std::vector<std::shared_ptr<OpenFundNewsItem>> openfundnewslist;
    // Whose fund the announcements held are: the fund their request named (the answer carries no
    // code).
    RecordOwner newsOwner;
    std::string news_title, news_content;
};
