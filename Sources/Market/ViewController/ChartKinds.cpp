/*
 * Describes three kinds of chart screen as constant rows, each joining a page list, a function
 * that finds the remembered page, a quote type and a button tag.
 */
#include "Market/ViewController/ChartKinds.h"

#include "Market/CustomClasses/ScreenMemory.h"

namespace chart_kinds {

namespace {

constexpr ChartPage kStockPages[] = {
    ChartPage::StockMinute, ChartPage::StockKLine, ChartPage::Level2, ChartPage::Information};
constexpr ChartPage kIndexPages[] = {ChartPage::IndexMinute, ChartPage::StockKLine};
constexpr ChartPage kFuturesPages[] = {ChartPage::FuturesMinute, ChartPage::FuturesKLine,
    ChartPage::FuturesTicks, ChartPage::Information, ChartPage::F10};

// The tag of each kind's period group button.
constexpr int kStockPeriodButtonTag = 10;
constexpr int kPeriodButtonTag = 0;

using Quote = KLinePageToolBar::Quote;

// Returns a reference, so the same function serves for reading and for storing the page.
int32_t& stockPage(ScreenMemory& memory)
{
    return memory.nMinViewPageNumber;
}

int32_t& futuresPage(ScreenMemory& memory)
{
    return memory.nFuturesMinViewPageNumber;
}

}  // namespace

// Initialised at compile time, so static initialisers elsewhere can use the rows in any order.
constinit const ChartKind kStock{kStockPages, stockPage, Quote::Stock, kStockPeriodButtonTag};
constinit const ChartKind kIndex{kIndexPages, stockPage, Quote::Stock, kPeriodButtonTag};
constinit const ChartKind kFutures{kFuturesPages, futuresPage, Quote::Futures, kPeriodButtonTag};

}  // namespace chart_kinds
