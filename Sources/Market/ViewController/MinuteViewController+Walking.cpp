#include "Market/ViewController/MinuteViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Util/SecurityKind.h"

#include <optional>

// The quote bar's page buttons step to the previous or next security of the list the current
// one was opened from, wrapping at both ends. The list is the engine's: the opener left its kind
// in stk_curType and the row in one of the row fields. From the mixed lists (sectors, own
// stocks, recently viewed, the home page's own stocks) an index or a futures row hands over to
// its own chart screen; every other row stays here, on the page shown.

namespace {

// The longest code a walk takes over.
constexpr std::size_t kMaxCodeBytes = 128;

DataEngine& engine()
{
    return DataEngine::Instance();
}

void resetKLineDefaults(DataEngine& e)
{
    e.screens.kline_cycleIndex = 5;
    e.screens.kline_indIndex = 0;
    e.screens.kline_ddeIndex = -1;
}

} // namespace

void MinuteViewController::InfoBarBtnClick(UIButton& button)
{
    const int tag = button.tag();
    if (tag == MinuteInfoBarEx::kPreviousPageTag)
        changePage(Step::Previous, requestKindOf(curPage));
    else if (tag == MinuteInfoBarEx::kNextPageTag)
        changePage(Step::Next, requestKindOf(curPage));
}

void MinuteViewController::changePage(Step step, ChartPage kind)
{
    DataEngine& e = engine();
    const std::optional<ListOfOrigin::List> list = ListOfOrigin::stockList(e);
    if (!list)
        return;
    const std::optional<ListOfOrigin::Row> walked = ListOfOrigin::walk(*list, step);
    if (!walked)
        return;
    e.marks.stockERType = 2;
    const ListOfOrigin::Row& row = *walked;
    if (row.code.empty() || row.name.empty() || row.code.size() > kMaxCodeBytes)
        return;
    e.screens.list_infoMine = row.mark;

    const SecurityKind security = securityKind(row.kind);
    const bool mixed = ListOfOrigin::isMixedList(e.security.stk_curType);
    OrvViewControllerMgr* manager = OrvViewControllerMgr::hasInstance() ? &OrvViewControllerMgr::Instance() : nullptr;
    if (mixed && isFuturesKind(security)) {
        e.futures.productCode = row.code;
        e.security.stk_tmpCode = row.code;
        e.futures.securityMinuteTitle = row.name;
        e.screens.futuersKline_cycleIndex = 5;
        e.screens.futureskline_indIndex = 0;
        if (kind == ChartPage::StockKLine) {
            e.screens.nFuturesMinViewPageNumber = 1;
            kind = ChartPage::FuturesKLine;
        } else {
            e.screens.nFuturesMinViewPageNumber = kind == ChartPage::Information ? 3 : 0;
            kind = ChartPage::FuturesMinute;
        }
        if (manager) {
            manager->popView(false);
            manager->switchCurView(ScreenId::FuturesChart, std::nullopt, false);
        }
    } else if (mixed && row.kind == 0) {
        e.security.stk_code = row.code;
        e.security.stk_tmpCode = row.code;
        e.security.stk_name = row.name;
        e.security.stk_type = 0;
        resetKLineDefaults(e);
        if (kind == ChartPage::StockKLine) {
            e.screens.nMinViewPageNumber = 1;
        } else {
            e.screens.nMinViewPageNumber = 0;
            kind = ChartPage::IndexMinute;
        }
        if (manager) {
            manager->popView(false);
            manager->switchCurView(ScreenId::IndexChart, std::nullopt, false);
        }
    } else {
        clearViewsData();
        e.security.stk_code = row.code;
        e.security.stk_name = row.name;
        e.security.stk_tmpCode = row.code;
        e.security.stk_type = row.kind;
        resetKLineDefaults(e);
        setShowMinInfoBarExNames(row.kind);
    }
    refreshDataByChangePage(kind, row.code);
    saveCurDistance();
    if (curPage == Page::Information)
        loadInfoPage();
    showSecurityTitle();
}
