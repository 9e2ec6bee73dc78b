#include "Market/ViewController/ChartKinds.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/ViewController/MinuteViewController.h"

#include <iterator>

namespace chart_kinds {

namespace {

constexpr ChartPage kStockPages[] = {
    ChartPage::StockMinute, ChartPage::StockKLine, ChartPage::Level2, ChartPage::Information};
constexpr ChartPage kIndexPages[] = {ChartPage::IndexMinute, ChartPage::StockKLine};
constexpr ChartPage kFuturesPages[] = {ChartPage::FuturesMinute, ChartPage::FuturesKLine,
    ChartPage::FuturesTicks, ChartPage::Information, ChartPage::F10};

static_assert(std::size(kStockPages) == MinuteViewController::kPageCount);
static_assert(std::size(kIndexPages) == MinuteDPViewController::kPageCount);
static_assert(std::size(kFuturesPages) == FuturesMinuteViewController::kNumberOfPages);

int32_t& stockPage(DataEngine& e)
{
    return e.screens.nMinViewPageNumber;
}

int32_t& futuresPage(DataEngine& e)
{
    return e.screens.nFuturesMinViewPageNumber;
}

}  // namespace

constinit const ChartKind kStock{kStockPages, stockPage};
constinit const ChartKind kIndex{kIndexPages, stockPage};
constinit const ChartKind kFutures{kFuturesPages, futuresPage};

}  // namespace chart_kinds
