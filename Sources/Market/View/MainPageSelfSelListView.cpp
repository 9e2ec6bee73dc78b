#include "Market/View/MainPageSelfSelListView.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/StockList.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIScrollView.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

namespace {

// The name-set rows carry the code, name, kind and the quote fields of mask 17.
constexpr uint16_t kHomeFieldMask = 17;

const DataEngine::RefList<StockList>& homeRows()
{
    return DataEngine::Instance().quoteLists().mainpageselfselstocklist;
}

}  // namespace

MainPageSelfSelListView::MainPageSelfSelListView(const Rect& frame, ViewBaseController* controller)
    : SelfSelListView(frame, controller)
{
    LISTVIEW_ROWCOUNT = kHomeRows;
}

// --- Columns and rows ---------------------------------------------------------------------------

std::vector<QuoteListColumn> MainPageSelfSelListView::valueColumns() const
{
    return quoteListColumns(QuoteListColumnSet::Unsorted, m_row, {});
}

// The name column has no title here.
void MainPageSelfSelListView::buildListHeader()
{
    SelfSelListView::buildListHeader();
    if (!m_Fields.empty())
        m_Fields.front()->m_title.clear();
}

std::optional<StockListView::RowSource> MainPageSelfSelListView::rowSource() const
{
    if (homeRows().empty())
        return std::nullopt;
    return RowSource{&homeRows(), 0, heldCount()};
}

// Names show without the information-mine mark (the white name still tells of news).
void MainPageSelfSelListView::FillRows()
{
    SelfSelListView::FillRows();
    for (const std::shared_ptr<ITEM_ROW>& row : m_rows) {
        if (StockList* record = homeRows()[std::size_t(row->rowId)].get())
            row->m_items[0]->m_title = record->getStockNameString();
    }
}

void MainPageSelfSelListView::reloadTitle()
{
    SelfSelListView::reloadTitle();
    // No column sorts, so the name's header may lie over the strip: it takes no tap from it.
    firstColumnHeader().setFrame({0, 0, getRtList().width, double(getTitleRowHeight())});
}

// --- Pages and requests -------------------------------------------------------------------------

void MainPageSelfSelListView::requestPageRows() const
{
    DataEngine::Instance().requestSelfStockList(
        QuoteList::kOwnStocks, uint16_t(offsetpos), kHomeFieldMask, uint16_t(kHomeRows));
}

void MainPageSelfSelListView::turnPage(bool next)
{
    m_rowidx = -1;
    offsetpos = stepOffset(offsetpos, heldCount(), next);
    m_pos = offsetpos;
    requestPageRows();
}

// --- Answers and refresh ------------------------------------------------------------------------

// The home page's rows in the own stocks' order: nothing is marked or sorted.
void MainPageSelfSelListView::reloadTableViewData()
{
    if (!ownerTakesAnswer())
        return;
    buildListHeader();
    setListHeaderState(-1, -1);
    reloadTitle();
    m_stockcount = heldCount();
    FillRows();
    reloadContents();
}

void MainPageSelfSelListView::responseSelfStock(const void*)
{
    if (!homeRows().empty() && DataEngine::Instance().quoteLists().isMainPageSelfSel &&
        isShowSelfSelList)
        reloadTableViewData();
}

// Timer 4 asks for the page again once the owner's interval has passed, while the home page
// shows its first page; a busy engine does not hold it back.
void MainPageSelfSelListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    const ViewBaseController* owner = ownerController();
    if (tick != nullptr && tick == e.timers().updatetimer4.get() && owner != nullptr &&
        owner->isviewupdate && isShowSelfSelList &&
        ScreenNavigator::active().memory().nMainScreenPageNumber == 0 &&
        double(Util::getSecondsValInCurTime() - owner->savDistance) > double(e.timers().t4)) {
        RequestGroup group(e, QueueStart::Keep);
        requestPageRows();
        e.attachRequest();
    }
    ScrollTableListViewBase::responseUpdate(tick);
}
