#include "Market/ViewController/MinuteDPViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Util/SecurityKind.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

// The quote bar's page buttons step to the previous or next security of the list the index was
// opened from (ListOfOrigin). From the mixed lists (sectors, own stocks, recently viewed, the
// home page's own stocks) a stock or futures row hands over to its own chart screen; every other
// row, whatever its kind, is shown here on the page shown.

void MinuteDPViewController::changePage(Step step, ChartPage kind)
{
    DataEngine& e = DataEngine::Instance();
    const list_of_origin::Walk walk = list_of_origin::step(e, step);
    if (!walk.row)
        return;
    const list_of_origin::Row& row = *walk.row;
    ScreenNavigator::active().memory().list_infoMine = row.mark;

    const SecurityKind security = securityKind(row.kind);
    const bool mixed = list_of_origin::isMixedList(e.security().stk_curType);
    if (mixed && isFuturesKind(security)) {
        kind = list_of_origin::handOverToFutures(e, row, kind);
    } else if (mixed && !isIndexKind(security)) {
        kind = list_of_origin::handOverToChart(
            e, row, kind, ScreenId::StockChart, ChartPage::StockMinute);
    } else {
        clearViewsData();
        setShowMinInfoBarExNames();
        list_of_origin::makeCurrent(e, row);
    }
    refreshDataByChangePage(kind, row.code);
    saveCurDistance();
    showSecurityTitle();
}
