#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Util/SecurityKind.h"

#include <optional>

// The quote bar's page buttons step to the previous or next entry of the list the contract was
// opened from, wrapping at both ends, on the page shown. From the mixed lists (sectors, own
// stocks, recently viewed, the home page's own stocks) a row that is no futures contract hands
// over to the stock or index chart screen, on the page matching the one shown here.

namespace {

constexpr std::size_t kMaxCodeBytes = 128;

DataEngine& engine()
{
    return DataEngine::Instance();
}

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

} // namespace

void FuturesMinuteViewController::InfoBarBtnClick(UIButton& button)
{
    const int tag = button.tag();
    if (tag == MinuteInfoBarEx::kPreviousPageTag)
        changePage(Step::Previous, requestKindOf(curPage));
    else if (tag == MinuteInfoBarEx::kNextPageTag)
        changePage(Step::Next, requestKindOf(curPage));
}

void FuturesMinuteViewController::changePage(Step step, ChartPage kind)
{
    DataEngine& e = engine();
    const std::optional<ListOfOrigin::List> list = ListOfOrigin::futuresList(e);
    if (!list)
        return;
    const std::optional<ListOfOrigin::Row> walked = ListOfOrigin::walk(*list, step);
    if (!walked)
        return;
    const ListOfOrigin::Row& row = *walked;
    if (row.code.empty() || row.name.empty() || row.code.size() > kMaxCodeBytes)
        return;
    e.screens.list_infoMine = row.mark;

    const bool staysHere = !ListOfOrigin::isMixedList(e.security.stk_curType) || isFuturesKind(securityKind(row.kind));
    if (staysHere) {
        clearViewsData();
        setShowMinInfoBarExNames();
        e.futures.productCode = row.code;
        e.security.stk_tmpCode = row.code;
        e.futures.securityMinuteTitle = row.name;
        e.screens.futuersKline_cycleIndex = 5;
        e.screens.futureskline_indIndex = 0;
    } else {
        const bool index = row.kind == 0;
        e.security.stk_code = row.code;
        e.security.stk_tmpCode = row.code;
        e.security.stk_name = row.name;
        e.security.stk_type = row.kind;
        e.screens.kline_cycleIndex = 5;
        e.screens.kline_indIndex = 0;
        e.screens.kline_ddeIndex = -1;
        const StockPage page = stockPageFor(kind, index);
        e.screens.nMinViewPageNumber = page.pageNumber;
        kind = page.kind;
        if (OrvViewControllerMgr::hasInstance()) {
            OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
            manager.popView(false);
            manager.switchCurView(index ? ScreenId::IndexChart : ScreenId::StockChart, std::nullopt, false);
        }
    }
    refreshDataByChangePage(kind, row.code);
    saveCurDistance();
    showSecurityTitle();
}
