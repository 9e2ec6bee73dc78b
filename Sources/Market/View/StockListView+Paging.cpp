#include "Market/View/StockListView.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/TimerState.h"

#include <algorithm>

// How the list asks for its rows, turns its pages, takes an answer and refreshes itself.

namespace {

constexpr int kStageStatisticsKind = 1010;
// A timed refresh of the recently viewed list asks for all it may hold.
constexpr int kHistoryRefreshRows = 50;

}  // namespace

void StockListView::requestListData(int listId, int typeId, int direction, int pos, int num)
{
    if (viewType == kStageStatisticsKind)
        requestJDTJList(listId, typeId, direction, pos, num);
    else
        requestNormalList(listId, typeId, direction, pos, num);
    if (ViewBaseController* owner = ownerController())
        owner->saveCurDistance();
}

void StockListView::requestNormalList(int listId, int typeId, int direction, int pos, int num)
{
    ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
    DataEngine::Instance().requestStockList(uint16_t(listId), uint16_t(m_property),
        uint16_t(typeId), uint8_t(direction), uint16_t(pos), uint16_t(num));
}

// The stage statistics ask for fewer rows than a page near the end of a short list; the count
// goes out as an unsigned number, so it never falls below one row.
void StockListView::requestJDTJList(int listId, int typeId, int direction, int pos, int num)
{
    m_rowidx = -1;
    DataEngine& engine = DataEngine::Instance();
    engine.clearRequestQueue(true);
    int count = std::max(1, std::min(num, m_stockcount - num - 1));
    if (listId == kHistoryList || listId == kOwnStockList) {
        m_typeid = typeId;
        m_direct = direction;
        const bool inWindow = selfStk_offsetpos < kOwnStockWindow;
        pos = inWindow ? 0 : selfStk_offsetpos;
        count = inWindow ? kOwnStockWindow : num;
    }
    engine.requestStockList(uint16_t(listId), uint16_t(m_property), uint16_t(typeId),
        uint8_t(direction), uint16_t(pos), uint16_t(count));
}

// --- Pages --------------------------------------------------------------------------------------

// A page back before the first row goes to the last (part) page; a page on past the end to the
// first.
int StockListView::stepOffset(int offset, int held, bool next) const
{
    const int perPage = getCanShowRowCount();
    if (next)
        return offset + perPage >= held ? 0 : offset + perPage;
    offset -= perPage;
    if (offset >= 0)
        return offset;
    const int rest = held % perPage;
    offset = rest != 0 ? held - rest : held - perPage;
    return offset == held || held == 0 ? 0 : std::max(0, offset);
}

// The own lists ask again from the start of the window while the offset lies within it.
void StockListView::requestOwnStockPage()
{
    DataEngine& engine = DataEngine::Instance();
    engine.clearRequestQueue(true);
    m_rowidx = -1;
    const bool inWindow = selfStk_offsetpos < kOwnStockWindow;
    engine.requestStockList(uint16_t(m_row), uint16_t(m_property), uint16_t(m_typeid),
        uint8_t(m_direct), uint16_t(inWindow ? 0 : selfStk_offsetpos),
        uint16_t(inWindow ? kOwnStockWindow : getCanShowRowCount()));
}

void StockListView::turnPage(bool next)
{
    if (m_row == kNationalIndexList) {
        offsetpos = stepOffset(
            offsetpos, int(DataEngine::Instance().quoteLists().stocklistlist.size()), next);
        requestListData(m_row, m_typeid, m_direct, m_pos, getCanShowRowCount());
    } else if (isOwnList()) {
        selfStk_offsetpos = stepOffset(selfStk_offsetpos, int(ownCodes().size()), next);
        requestOwnStockPage();
    } else if (next) {
        ScrollTableListViewBase::pageDown();
    } else {
        ScrollTableListViewBase::pageUp();
    }
}

void StockListView::clearOffset()
{
    offsetpos = 0;
    selfStk_offsetpos = 0;
    listHeld_ = false;
}

// --- Answers ------------------------------------------------------------------------------------

void StockListView::setRequestParameters()
{
    const ListPaging& last = DataEngine::Instance().quoteLists().list;
    m_row = last.wRow;
    m_property = last.wField;
    m_typeid = last.wTypeid;
    m_direct = last.bDirect;
    buildListHeader();
    setListHeaderState(m_typeid, m_direct);
    reloadTitle();
}

// An answer is taken only while the screen is shown (or asks for it); the own lists come
// unsorted and are put in the header's order here.
void StockListView::responseList(int32_t)
{
    DataEngine& engine = DataEngine::Instance();
    const int answered = engine.quoteLists().list.wRow;
    if (answered != kHistoryList && answered != kOwnStockList)
        listHeld_ = true;
    ViewBaseController* owner = ownerController();
    if (owner == nullptr || !(owner->isviewupdate || owner->isForceViewUpdate))
        return;
    owner->isForceViewUpdate = false;
    setRequestParameters();
    const QuoteListState& lists = engine.quoteLists();
    if (isOwnList()) {
        m_stockcount = int(ownCodes().size());
        const auto& records =
            m_row == kHistoryList ? lists.responsehistorylist : lists.responseselfsellist;
        if (auto sorted = sortArrayInLocal(records))
            engine.orderOwnListRows(uint16_t(m_row), std::move(*sorted));
    } else {
        m_stockcount = lists.list.total;
        m_pos = lists.list.wPos;
        m_num = lists.list.wNum;
    }
    FillRows();
    if (m_row != kNationalIndexList)
        offsetpos = 0;
    if (!isOwnList())
        selfStk_offsetpos = 0;
    reloadContents();
}

// --- Refresh ------------------------------------------------------------------------------------

void StockListView::refresh(int listId, int typeId, int direction, int pos, int num)
{
    if (listId == kOwnStockList && selfStk_offsetpos < kOwnStockWindow) {
        pos = 0;
        num = kOwnStockWindow;
    } else if (listId == kOwnStockList) {
        pos = selfStk_offsetpos;
    } else if (listId == kHistoryList) {
        pos = 0;
        num = kHistoryRefreshRows;
    }
    DataEngine& e = DataEngine::Instance();
    RequestGroup group(e, QueueStart::Keep);
    if (m_row == kImportantIndexList && listId == kImportantIndexList)
        e.requestImportantIndex(uint16_t(int16_t(pos)), uint16_t(num));
    e.requestStockList(uint16_t(listId), uint16_t(m_property), uint16_t(typeId), uint8_t(direction),
        uint16_t(pos), uint16_t(num));
    e.attachRequest();
}

// Outside the list's trading window nothing changes, so a list once answered (with rows or
// none) is not asked for again (and that tick does nothing else); a list never received still is.
void StockListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    ViewBaseController* owner = ownerController();
    if (owner != nullptr && tick != nullptr && tick == e.timers().updatetimer1.get()) {
        if (!checkIsUpdateStatus() && listHeld_)
            return;
        if (owner->isRefreshDue(tick, e.timers().updatetimer1, e.timers().t1)) {
            const ListPaging& last = e.quoteLists().list;
            refresh(last.wRow, last.wTypeid, last.bDirect, last.wPos, getCanShowRowCount());
        }
    }
    ScrollTableListViewBase::responseUpdate(tick);
}
