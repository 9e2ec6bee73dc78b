#include "Market/ViewController/MinuteViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "Util/SecurityKind.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/Network/NetworkState.h"

// The quote bar's page buttons step to the previous or next security of the list the current
// one was opened from (ListOfOrigin). From the mixed lists (sectors, own stocks, recently
// viewed, the home page's own stocks) an index or a futures row hands over to its own chart
// screen; every other row stays here, on the page shown.

void MinuteViewController::pageAction(UIControl& sender)
{
    if (!DataEngine::Instance().network().isbusy)
        walkByButton(sender.tag(), kToolBarPreviousTag, kToolBarNextTag);
}

void MinuteViewController::changePage(Step step, ChartPage kind)
{
    DataEngine& e = DataEngine::Instance();
    const list_of_origin::Walk walk = list_of_origin::step(e, step);
    if (walk.moved)
        e.showUnadjustedPrices();
    if (!walk.row)
        return;
    const list_of_origin::Row& row = *walk.row;
    ScreenNavigator::active().memory().list_infoMine = row.mark;

    const bool mixed = list_of_origin::isMixedList(e.security().stk_curType);
    if (mixed && isFuturesKind(securityKind(row.kind))) {
        kind = list_of_origin::handOverToFutures(e, row, kind);
    } else if (mixed && isIndexKind(securityKind(row.kind))) {
        kind = list_of_origin::handOverToChart(
            e, row, kind, ScreenId::IndexChart, ChartPage::IndexMinute);
    } else {
        clearViewsData();
        list_of_origin::makeCurrent(e, row);
        setShowMinInfoBarExNames(row.kind);
    }
    refreshDataByChangePage(kind, row.code);
    saveCurDistance();
    if (currentPage() == Page::Information)
        loadInfoPage();
    showSecurityTitle();
}
