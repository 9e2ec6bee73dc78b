#include "Market/ViewController/ListOfOrigin.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/StockList.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/CustomClasses/ScreenNavigator.h"

#include <functional>

namespace list_of_origin {

int32_t wrappedStep(int32_t current, int32_t count, Step direction)
{
    if (count <= 0)
        return current;
    return direction == Step::Previous ? (current + count - 1) % count : (current + 1) % count;
}

namespace {

// The longest code a walk takes over.
constexpr std::size_t kMaxCodeBytes = 128;

// A list of origin: its length, the field holding the current row and how a row reads.
struct List {
    std::size_t count = 0;
    int32_t* rowField = nullptr;
    std::function<Row(std::size_t)> row;
};

template <typename Record>
List stockRows(const DataEngine::RefList<Record>& rows, int32_t& rowField)
{
    return {rows.size(), &rowField, [&rows](std::size_t at) {
                const Record* record = rows[at].get();
                if (record == nullptr)
                    return Row{};
                return Row{record->getStockCodeString(), record->getStockNameString(),
                    record->nType, record->bulletinNum > 0};
            }};
}

// The own-stock, recently viewed and home own-stock lists, walked alike by every chart screen.
std::optional<List> ownList(DataEngine& e)
{
    DataEngine::SecurityState& s = e.security;
    switch (s.stk_curType) {
    case 4: return stockRows(e.quoteLists.responseselfsellist, s.stk_selfSelIndex);
    case 5: return stockRows(e.quoteLists.responsehistorylist, s.stk_selfSelIndex);
    case 9: return stockRows(e.quoteLists.mainpageselfselstocklist, s.stk_homePageSelfSelIndex);
    default: return std::nullopt;
    }
}

std::optional<List> stockListOf(DataEngine& e)
{
    DataEngine::SecurityState& s = e.security;
    switch (s.stk_curType) {
    case 0: return stockRows(e.quoteLists.stocklistlist, s.stk_curIndex);
    case 1: {
        const auto& rows = e.indexAnalysis.indexgxlist;
        // Contribution rows carry no kind and no mark.
        return List{
            rows.size(), &s.stk_indexGXIndex, [&rows](std::size_t at) {
                const IndexGXItem* record = rows[at].get();
                return record ? Row{record->getCodeString(), record->getNameString()} : Row{};
            }};
    }
    case 2: return stockRows(e.quoteLists.planklist, s.stk_curIndex);
    default: return ownList(e);
    }
}

// Every list kind but the own lists is the futures product list.
std::optional<List> futuresListOf(DataEngine& e)
{
    if (std::optional<List> own = ownList(e))
        return own;
    const auto& rows = e.futures.productlist;
    // Product rows carry no kind and no mark.
    return List{rows.size(), &e.futures.curIndex, [&rows](std::size_t at) {
                    const ProductListItem* record = rows[at].get();
                    return record
                        ? Row{record->getProductCodeString(), record->getProductNameString()}
                        : Row{};
                }};
}

Walk stepThrough(const std::optional<List>& list, Step direction)
{
    if (!list || list->count == 0)
        return {};
    const int32_t count = int32_t(list->count);
    const int32_t current = *list->rowField;
    if (current < 0 || current >= count)
        return {};
    const int32_t next = wrappedStep(current, count, direction);
    if (next == current)
        return {};
    *list->rowField = next;
    Walk walk{.moved = true, .row = list->row(std::size_t(next))};
    if (walk.row->code.empty() || walk.row->name.empty() || walk.row->code.size() > kMaxCodeBytes)
        walk.row.reset();
    return walk;
}

void resetKLineDefaults()
{
    ScreenMemory& memory = ScreenNavigator::active().memory();
    memory.kline_cycleIndex = 5;
    memory.kline_indIndex = 0;
    memory.kline_ddeIndex = -1;
}

// This screen leaves first: leaving resets what it shares with the next screen (the page
// number, the temporary code), which the next screen must find as the walk set it.
void popThisScreen()
{
    if (OrvViewControllerMgr::hasInstance())
        OrvViewControllerMgr::Instance().popView(false);
}

void open(ScreenId slot)
{
    if (OrvViewControllerMgr::hasInstance())
        OrvViewControllerMgr::Instance().switchCurView(slot, std::nullopt, false);
}

}  // namespace

Walk step(DataEngine& e, Step direction)
{
    return stepThrough(stockListOf(e), direction);
}

Walk stepFutures(DataEngine& e, Step direction)
{
    return stepThrough(futuresListOf(e), direction);
}

bool isMixedList(int32_t listKind)
{
    return listKind == 2 || listKind == 4 || listKind == 5 || listKind == 9;
}

void makeCurrent(DataEngine& e, const Row& row)
{
    e.security.stk_code = row.code;
    e.security.stk_name = row.name;
    e.security.stk_tmpCode = row.code;
    e.security.stk_type = row.kind;
    resetKLineDefaults();
}

void makeFuturesCurrent(DataEngine& e, const Row& row)
{
    e.futures.productCode = row.code;
    e.security.stk_tmpCode = row.code;
    e.futures.securityMinuteTitle = row.name;
    ScreenMemory& memory = ScreenNavigator::active().memory();
    memory.futuersKline_cycleIndex = 5;
    memory.futureskline_indIndex = 0;
}

ChartPage handOverToFutures(DataEngine& e, const Row& row, ChartPage shownKind)
{
    popThisScreen();
    makeFuturesCurrent(e, row);
    ChartPage kind = ChartPage::FuturesMinute;
    if (shownKind == ChartPage::StockKLine) {
        ScreenNavigator::active().memory().nFuturesMinViewPageNumber = 1;
        kind = ChartPage::FuturesKLine;
    } else {
        ScreenNavigator::active().memory().nFuturesMinViewPageNumber =
            shownKind == ChartPage::Information ? 3 : 0;
    }
    open(ScreenId::FuturesChart);
    return kind;
}

ChartPage handOverToChart(
    DataEngine& e, const Row& row, ChartPage shownKind, ScreenId slot, ChartPage minuteKind)
{
    popThisScreen();
    makeCurrent(e, row);
    const bool kline = shownKind == ChartPage::StockKLine;
    ScreenNavigator::active().memory().nMinViewPageNumber = kline ? 1 : 0;
    open(slot);
    return kline ? ChartPage::StockKLine : minuteKind;
}

}  // namespace list_of_origin
