#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Util/SecurityKind.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <optional>

// The quote bar's page buttons step to the previous or next entry of the list the contract was
// opened from, wrapping at both ends, on the page shown. From the mixed lists (sectors, own
// stocks, recently viewed, the home page's own stocks) a row that is no futures contract hands
// over to the stock or index chart screen, on the page matching the one shown here.

namespace {

// The stock world's page and request kind for the futures page's kind.
struct StockPage {
    int32_t pageNumber;
    ChartPage kind;
};
StockPage stockPageFor(ChartPage kind, bool index)
{
    const ChartPage minute = index ? ChartPage::IndexMinute : ChartPage::StockMinute;
    switch (kind) {
    case ChartPage::FuturesKLine: return {1, ChartPage::StockKLine};
    case ChartPage::F10:
    case ChartPage::Information: return {index ? 0 : 3, minute};
    default: return {0, minute};
    }
}

}  // namespace

void FuturesMinuteViewController::changePage(Step step, ChartPage kind)
{
    DataEngine& e = DataEngine::Instance();
    const list_of_origin::Walk walk = list_of_origin::stepFutures(e, step);
    if (!walk.row)
        return;
    const list_of_origin::Row& row = *walk.row;
    ScreenNavigator::active().memory().list_infoMine = row.mark;

    const bool staysHere = !list_of_origin::isMixedList(e.security().stk_curType) ||
        isFuturesKind(securityKind(row.kind));
    if (staysHere) {
        clearViewsData();
        setShowMinInfoBarExNames();
        list_of_origin::makeFuturesCurrent(e, row);
    } else {
        const bool index = row.kind == 0;
        list_of_origin::makeCurrent(e, row);
        const StockPage page = stockPageFor(kind, index);
        ScreenNavigator::active().memory().nMinViewPageNumber = page.pageNumber;
        kind = page.kind;
        if (OrvViewControllerMgr::hasInstance()) {
            OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
            manager.popView(false);
            manager.switchCurView(
                index ? ScreenId::IndexChart : ScreenId::StockChart, std::nullopt, false);
        }
    }
    refreshDataByChangePage(kind, row.code);
    saveCurDistance();
    showSecurityTitle();
}
