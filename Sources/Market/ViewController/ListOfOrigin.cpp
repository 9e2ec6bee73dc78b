/*
 * Steps from the current security to its neighbour in the list it was opened from, and hands a row
 * over to a chart screen. step and stepFutures pick the list by the engine's stk_curType and
 * describe it as a List, so that stepThrough can walk every kind in the same way. The walk changes
 * the position held in the engine and returns the new row in the form that makeCurrent,
 * makeFuturesCurrent and the two hand-over functions take. A hand-over keeps a fixed order: leave
 * the old screen, make the row current, set the page number, open the new screen.
 */
#include "Market/ViewController/ListOfOrigin.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/StockList.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <functional>

namespace list_of_origin {

int32_t wrappedStep(int32_t current, int32_t count, Step direction)
{
    // With 5 rows, Previous from 0 gives (0 + 5 - 1) % 5 = 4 and Next from 4 gives 0. Adding count
    // - 1 avoids the negative remainder that 0 - 1 would leave. An empty list returns the position
    // unchanged, which also avoids a division by zero.
    if (count <= 0)
        return current;
    return direction == Step::Previous ? (current + count - 1) % count : (current + 1) % count;
}

namespace {

using OriginList = DataEngine::SecurityOriginList;

// The longest code a walk takes over.
constexpr std::size_t kMaxCodeBytes = 128;

// A list of origin: its length, the current row, how the walk moves it and how a row reads.
struct List {
    std::size_t count = 0;
    // A copy taken when the List is built; moveTo changes the engine's position but not this one.
    int32_t current = 0;
    std::function<void(int32_t)> moveTo;
    // Reads the engine's rows through a reference, so a List is for immediate use and must not
    // outlive those rows. The index must be below count.
    std::function<Row(std::size_t)> row;
};

// The row held for the current security's list of origin, which the engine moves.
std::function<void(int32_t)> originRowMover(DataEngine& e)
{
    return [&e](int32_t row) { e.moveToOriginRow(row); };
}

// Serves every record type that offers these getters and fields; only the source list and the
// current position differ between callers.
template <typename Record>
List stockRows(DataEngine& e, const DataEngine::RefList<Record>& rows, int32_t current)
{
    return {rows.size(), current, originRowMover(e), [&rows](std::size_t at) {
                // An empty slot reads as a Row without code or name, which stepThrough then
                // reports as a move without a usable row.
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
    // The own-stock and recently viewed lists share one position, while the home list keeps its
    // own.
    const SecurityState& s = e.security();
    switch (OriginList(s.stk_curType)) {
    case OriginList::OwnStocks:
        return stockRows(e, e.quoteLists().responseselfsellist, s.stk_selfSelIndex);
    case OriginList::RecentlyViewed:
        return stockRows(e, e.quoteLists().responsehistorylist, s.stk_selfSelIndex);
    case OriginList::HomeOwnStocks:
        return stockRows(e, e.quoteLists().mainpageselfselstocklist, s.stk_homePageSelfSelIndex);
    default: return std::nullopt;
    }
}

std::optional<List> stockListOf(DataEngine& e)
{
    const SecurityState& s = e.security();
    switch (OriginList(s.stk_curType)) {
    case OriginList::Market: return stockRows(e, e.quoteLists().stocklistlist, s.stk_curIndex);
    case OriginList::IndexContribution: {
        const auto& rows = e.indexAnalysis().indexgxlist;
        // Contribution rows carry no kind and no mark.
        return List{
            rows.size(), s.stk_indexGXIndex, originRowMover(e), [&rows](std::size_t at) {
                const IndexGXItem* record = rows[at].get();
                return record ? Row{record->getCodeString(), record->getNameString()} : Row{};
            }};
    }
    case OriginList::Sector: return stockRows(e, e.quoteLists().planklist, s.stk_curIndex);
    // A kind that is none of the own lists either comes back empty, and stepThrough then makes no
    // move.
    default: return ownList(e);
    }
}

// Every list kind but the own lists is the futures product list.
std::optional<List> futuresListOf(DataEngine& e)
{
    // The own lists can be walked from the futures side too, so they are tried before the product
    // list takes the rest.
    if (std::optional<List> own = ownList(e))
        return own;
    // The product list keeps its position in its own state, so it is moved with stepToProductRow
    // instead of the origin-row mover.
    const auto& rows = e.futuresProducts().productlist;
    // Product rows carry no kind and no mark.
    return List{rows.size(), e.futuresProducts().curIndex,
        [&e](int32_t row) { e.stepToProductRow(row); },
        [&rows](std::size_t at) {
            const ProductListItem* record = rows[at].get();
            return record ? Row{record->getProductCodeString(), record->getProductNameString()}
                          : Row{};
        }};
}

Walk stepThrough(const std::optional<List>& list, Step direction)
{
    if (!list || list->count == 0)
        return {};
    const int32_t count = int32_t(list->count);
    const int32_t current = list->current;
    // A position outside the list, such as -1 or one left over from a longer list, stops the walk
    // instead of wrapping to an arbitrary row.
    if (current < 0 || current >= count)
        return {};
    const int32_t next = wrappedStep(current, count, direction);
    // In a list of one row the neighbour is the row itself, so nothing is reported as moved.
    if (next == current)
        return {};
    // The position moves before the row is judged. If the row turns out unusable, the result says
    // moved but carries no row, and the next step goes on from there instead of meeting the same
    // row again.
    list->moveTo(next);
    Walk walk{.moved = true, .row = list->row(std::size_t(next))};
    // Both code and name are required, and a code may have at most 128 bytes.
    if (walk.row->code.empty() || walk.row->name.empty() || walk.row->code.size() > kMaxCodeBytes)
        walk.row.reset();
    return walk;
}

void resetKLineDefaults()
{
    // These settings live in the shared screen memory, so without this the next security would
    // open with the cycle and indicators chosen for the previous one.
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
    // Without a manager nothing is opened, yet the hand-over functions still change the current
    // security and return a page kind.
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
    // The market and index contribution lists answer false, as does any kind not named here.
    switch (OriginList(listKind)) {
    case OriginList::Sector:
    case OriginList::OwnStocks:
    case OriginList::RecentlyViewed:
    case OriginList::HomeOwnStocks: return true;
    default: return false;
    }
}

void makeCurrent(DataEngine& e, const Row& row)
{
    // The row's mark is not passed on. Contribution rows were built without a kind, so theirs is
    // the default of Row.
    e.openSecurity({.code = row.code, .name = row.name, .type = row.kind});
    resetKLineDefaults();
}

void makeFuturesCurrent(DataEngine& e, const Row& row)
{
    e.openFuturesContract(row.code, row.name);
    // Futures charts have their own cycle and indicator fields, so the stock chart's settings stay
    // as they were.
    ScreenMemory& memory = ScreenNavigator::active().memory();
    memory.futuersKline_cycleIndex = 5;
    memory.futureskline_indIndex = 0;
}

ChartPage handOverToFutures(DataEngine& e, const Row& row, ChartPage shownKind)
{
    popThisScreen();
    makeFuturesCurrent(e, row);
    ChartPage kind = ChartPage::FuturesMinute;
    // A K-line page leads to page 1 and the futures K-line. Information leads to page 3 and
    // anything else to page 0, and both return FuturesMinute.
    if (shownKind == ChartPage::StockKLine) {
        ScreenNavigator::active().memory().nFuturesMinViewPageNumber = 1;
        kind = ChartPage::FuturesKLine;
    } else {
        ScreenNavigator::active().memory().nFuturesMinViewPageNumber =
            shownKind == ChartPage::Information ? 3 : 0;
    }
    // Opening comes last, so that the new screen finds the contract and the page number already
    // set.
    open(ScreenId::FuturesChart);
    return kind;
}

ChartPage handOverToChart(
    DataEngine& e, const Row& row, ChartPage shownKind, ScreenId slot, ChartPage minuteKind)
{
    popThisScreen();
    makeCurrent(e, row);
    // Only the K-line is carried over, as page 1. Every other page, Information included, becomes
    // page 0, and the caller's minuteKind is returned because the minute page's kind depends on
    // the target slot.
    const bool kline = shownKind == ChartPage::StockKLine;
    ScreenNavigator::active().memory().nMinViewPageNumber = kline ? 1 : 0;
    open(slot);
    return kline ? ChartPage::StockKLine : minuteKind;
}

}  // namespace list_of_origin
