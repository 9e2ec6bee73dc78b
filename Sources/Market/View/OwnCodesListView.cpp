#include "Market/View/OwnCodesListView.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Protocol/QuoteList.h"
#include "Market/DataProvider/TimerState.h"

#include <algorithm>
#include <cstdio>

namespace {

// The recently viewed list is fetched whole.
constexpr int kRecentlyViewedRows = 50;
// A page turn over held rows is shown on the next turn of the run loop, after the pull ends.
constexpr double kPageTurnDelay = 0.01;

}  // namespace

OwnCodesListView::OwnCodesListView(const Rect& frame, ViewBaseController* controller, Kind kind)
    : StockListView(frame, controller)
    , kind_(kind)
{
    m_row = kind == Kind::OwnStocks ? QuoteList::kOwnStocks : QuoteList::kHistory;
}

std::string OwnCodesListView::getTitleName() const
{
    return kind_ == Kind::OwnStocks ? "我的自选" : "最新浏览";
}

const std::vector<std::string>& OwnCodesListView::heldCodes() const
{
    const SettingsState& settings = DataEngine::Instance().settings();
    return kind_ == Kind::OwnStocks ? settings.selfselstocklist : settings.historystocklist;
}

const std::vector<std::shared_ptr<StockList>>& OwnCodesListView::heldRows() const
{
    const QuoteListState& lists = DataEngine::Instance().quoteLists();
    return kind_ == Kind::OwnStocks ? lists.responseselfsellist : lists.responsehistorylist;
}

std::vector<QuoteListColumn> OwnCodesListView::valueColumns() const
{
    const char* list = kind_ == Kind::OwnStocks ? "sel" : "history";
    return quoteListColumns(QuoteListColumnSet::Ranking, m_row,
        ListColumnSettings::columnsOf(DataEngine::Instance().settings().fieldSettingsDic, list));
}

// Past the window the rows held begin at the offset itself.
std::optional<StockListView::RowSource> OwnCodesListView::rowSource() const
{
    const auto& records = heldRows();
    if (records.empty())
        return std::nullopt;
    return RowSource{&records, offsetpos >= kOwnStockWindow ? 0 : offsetpos, heldCount()};
}

// The page counter follows the page shown (also after a header tap, which keeps the page).
std::optional<std::string> OwnCodesListView::getTitle() const
{
    const int perPage = getCanShowRowCount();
    const int pages = (heldCount() + perPage - 1) / perPage;
    if (pages < 2)
        return getTitleName();
    char counter[32];
    std::snprintf(counter, sizeof counter, " %d / %d", offsetpos / perPage + 1, pages);
    return getTitleName() + counter;
}

// --- Requests -----------------------------------------------------------------------------------

void OwnCodesListView::requestPage(int typeId, int direction) const
{
    DataEngine& e = DataEngine::Instance();
    if (kind_ == Kind::RecentlyViewed) {
        e.requestStockList(QuoteList::kHistory, uint16_t(e.settings().nHistoryField),
            uint16_t(typeId), uint8_t(direction), 0, kRecentlyViewedRows);
        return;
    }
    const bool pastWindow = offsetpos >= kOwnStockWindow;
    e.requestStockList(QuoteList::kOwnStocks, uint16_t(e.settings().nSelfSelField),
        uint16_t(typeId), uint8_t(direction), uint16_t(pastWindow ? offsetpos : 0),
        uint16_t(pastWindow ? getCanShowRowCount() : kOwnStockWindow));
}

// A header tap: the rows again, sorted on the device when they come. The server never sorts
// the own stocks (it is sent their codes), so they are asked for unsorted.
void OwnCodesListView::requestListData(int, int typeId, int direction, int, int)
{
    ScrollTableListViewBase::requestListData(m_row, typeId, direction, 0, 0);
    m_typeid = typeId;
    m_direct = direction;
    m_pos = 0;
    m_num = 0;
    if (kind_ == Kind::RecentlyViewed) {
        requestPage(typeId, 0);
        return;
    }
    requestPage(0, 0);
    if (ViewBaseController* owner = ownerController())
        owner->saveCurDistance();
}

// --- Pages --------------------------------------------------------------------------------------

void OwnCodesListView::pageUp()
{
    turnPage(false);
}

void OwnCodesListView::pageDown()
{
    turnPage(true);
}

// The own stocks ask again when the page lies past the window, when a turn wraps to the first
// page, or when the window's rows are not all held; every other page is cut from what is held.
bool OwnCodesListView::pageNeedsRequest(bool next) const
{
    if (kind_ == Kind::RecentlyViewed)
        return false;
    if (offsetpos >= kOwnStockWindow)
        return true;
    const int held = int(heldRows().size());
    if (next)
        return offsetpos == 0 || (heldCount() > kOwnStockWindow && held < kOwnStockWindow);
    return heldCount() >= kOwnStockWindow && held < kOwnStockWindow;
}

void OwnCodesListView::turnPage(bool next)
{
    m_rowidx = -1;
    offsetpos = stepOffset(offsetpos, heldCount(), next);
    m_pos = offsetpos;
    if (pageNeedsRequest(next))
        requestPage(0, 0);
    else
        showPageSoon();
}

void OwnCodesListView::showPageSoon()
{
    RunLoop::main().postDelayed(kPageTurnDelay, lifetime(), [this] { reloadTableData(); });
}

void OwnCodesListView::reset()
{
    StockListView::reset();
    offsetpos = 0;
    reloadTitle();
    reloadContents();
}

// --- Answers and refresh ------------------------------------------------------------------------

bool OwnCodesListView::ownerTakesAnswer() const
{
    ViewBaseController* owner = ownerController();
    if (owner == nullptr || !(owner->isviewupdate || owner->isForceViewUpdate))
        return false;
    owner->isForceViewUpdate = false;
    return true;
}

// The held rows are put in the header's order when the order is one the device sorts by.
void OwnCodesListView::reloadTableViewData()
{
    if (!ownerTakesAnswer())
        return;
    buildListHeader();
    markSortColumn();
    reloadTitle();
    m_stockcount = heldCount();
    if (auto sorted = sortArrayInLocal(heldRows()))
        DataEngine::Instance().orderOwnListRows(
            kind_ == Kind::OwnStocks ? QuoteList::kOwnStocks : QuoteList::kHistory,
            std::move(*sorted));
    FillRows();
    reloadContents();
}

// Once an interval has passed since the screen's stamp, every timer-1 tick asks again: the
// stamp is renewed only by the screen. The lists refresh at any time of day.
void OwnCodesListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    ViewBaseController* owner = ownerController();
    if (owner != nullptr && owner->isRefreshDue(tick, e.timers().updatetimer1, e.timers().t1)) {
        RequestGroup group(e, QueueStart::Keep);
        requestPage(m_typeid, m_direct);
        e.attachRequest();
    }
    ScrollTableListViewBase::responseUpdate(tick);
}

std::shared_ptr<ITEM_ROW> OwnCodesListView::getCurSelRow() const
{
    if (m_rows.empty() || m_rowidx < 0)
        return nullptr;
    return m_rows[std::size_t(std::min(m_rowidx, int(m_rows.size()) - 1))];
}

std::optional<std::string> OwnCodesListView::getCurSelStk() const
{
    const std::shared_ptr<ITEM_ROW> row = getCurSelRow();
    return row ? std::optional(row->code) : std::nullopt;
}

int OwnCodesListView::calcCurSel(double y) const
{
    const int index = int(y / getRowHeight() - 1);
    return index >= 0 && index < int(m_rows.size()) ? index : -1;
}
