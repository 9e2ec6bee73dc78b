/*
 * Turns a tapped quote row into an open chart. The row's type gives its kind, and the kind picks
 * both the chart screen and the page group asked for. The current security is set first, then the
 * screen is switched, then the data is requested.
 */
#include "Market/ViewController/SecurityRowOpening.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Util/SecurityKind.h"

namespace {

// The chart screens open on the day cycle, their first indicator and no Level-2 series.
constexpr int32_t kNoLevel2Series = -1;

}  // namespace

void openSecurityChart(const ITEM_ROW& row, InfoMarksAt marksAt)
{
    const SecurityKind kind = securityKind(row.stk_type);
    const bool futures = isFuturesKind(kind);
    const bool index = isIndexKind(kind);
    OrvViewControllerMgr::setCurrentSecurity(row.code, row.name, row.stk_type);
    if (!futures)
        ScreenNavigator::active().memory().kline_ddeIndex = kNoLevel2Series;
    // Futures is tested before index, here and for the page below; a type that neither test
    // accepts goes to the stock chart.
    const ScreenId chart = futures ? ScreenId::FuturesChart
        : index                    ? ScreenId::IndexChart
                                   : ScreenId::StockChart;
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(int(chart), std::nullopt);
    // Each page group starts from an empty queue.
    const ChartPage page = futures ? ChartPage::FuturesMinute
        : index                    ? ChartPage::IndexMinute
                                   : ChartPage::StockMinute;
    requestMinutePageGroup(page, row.code, marksAt);
}
