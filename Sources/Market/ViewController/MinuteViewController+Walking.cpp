#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/ChartPager.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/StockList.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Util/SecurityKind.h"

#include <functional>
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

struct Row {
    std::string code, name;
    int32_t kind = -1;
    bool mark = false;
};

// A list of origin: its length, the field holding the current row and how a row reads.
struct ListOfOrigin {
    std::size_t count = 0;
    int32_t* rowField = nullptr;
    std::function<Row(std::size_t)> row;
};

template <typename Record> ListOfOrigin stockRows(const DataEngine::RefList<Record>& rows, int32_t& rowField)
{
    return {rows.size(), &rowField, [&rows](std::size_t at) {
                const Record* record = rows[at].get();
                if (record == nullptr)
                    return Row{};
                return Row{record->getStockCodeString(), record->getStockNameString(), record->nType, record->bulletinNum > 0};
            }};
}

std::optional<ListOfOrigin> listOfOrigin(DataEngine& e)
{
    DataEngine::SecurityState& s = e.security;
    switch (s.stk_curType) {
    case 0: return stockRows(e.quoteLists.stocklistlist, s.stk_curIndex);
    case 1: {
        const auto& rows = e.indexAnalysis.indexgxlist;
        // Contribution rows carry no kind and no mark.
        return ListOfOrigin{rows.size(), &s.stk_indexGXIndex, [&rows](std::size_t at) {
                                const IndexGXItem* record = rows[at].get();
                                return record ? Row{record->getCodeString(), record->getNameString()} : Row{};
                            }};
    }
    case 2: return stockRows(e.quoteLists.planklist, s.stk_curIndex);
    case 4: return stockRows(e.quoteLists.responseselfsellist, s.stk_selfSelIndex);
    case 5: return stockRows(e.quoteLists.responsehistorylist, s.stk_selfSelIndex);
    case 9: return stockRows(e.quoteLists.mainpageselfselstocklist, s.stk_homePageSelfSelIndex);
    default: return std::nullopt;
    }
}

bool isMixedList(int32_t listKind)
{
    return listKind == 2 || listKind == 4 || listKind == 5 || listKind == 9;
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
    const std::optional<ListOfOrigin> list = listOfOrigin(e);
    if (!list || list->count == 0)
        return;
    const int32_t count = int32_t(list->count);
    const int32_t current = *list->rowField;
    if (current < 0 || current >= count)
        return;
    const int32_t next = ChartPager::wrappedStep(current, count, step == Step::Next);
    if (next == current)
        return;
    e.marks.stockERType = 2;
    *list->rowField = next;
    const Row row = list->row(std::size_t(next));
    if (row.code.empty() || row.name.empty() || row.code.size() > kMaxCodeBytes)
        return;
    e.screens.list_infoMine = row.mark;

    const SecurityKind security = securityKind(row.kind);
    const bool mixed = isMixedList(e.security.stk_curType);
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
