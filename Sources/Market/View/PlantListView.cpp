/*
 * Fills a paged grid of sector members from the engine's quoteLists() state and sends the requests
 * that refill it. A page step or a new sort goes out through requestListData(); when the answer is
 * in, responsePlaneList() copies the paging in pk into the view, rebuilds the rows from planklist
 * and reloads. Timer refreshes take list, mask and position from pk instead of the view's members.
 * Both routes send m_property, which setRequestParameters() must have stored first.
 */
#include "Market/View/PlantListView.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/TimerState.h"

#include <cstdio>

namespace {

using P = PlantList;
constexpr int kNotSortable = FIELD::kNotSortable;
constexpr int R = PlantListView::kMembersPerPage;

// The sort ids are the list request's: 1 change rate, 2 volume, 3 amount, 4 price.
const RecordListView<P>::Columns& memberColumns()
{
    // Built at the first call and kept until the program ends, so the reference handed to the base
    // constructor stays valid for the view's life.
    static const RecordListView<P>::Columns columns = {
        recordColumn<P, &P::getStockNameString, &P::getStockNameColor>("股票名称", 5, kNotSortable),
        recordColumn<P, &P::getNewPriceString, &P::getNewPriceColor>("最新", 4, 4),
        recordColumn<P, &P::getZFString, &P::getZFColor>("涨幅%", 4, 1),
        recordColumn<P, &P::getZDString, &P::getZDColor>("涨跌", 4, kNotSortable),
        recordColumn<P, &P::getLastClosePriceString, &P::getLaseClosePriceColor>(
            "昨收", 4, kNotSortable),
        recordColumn<P, &P::getVolString, &P::getVolColor>("成交量", 4, 2),
        recordColumn<P, &P::getAmountString, &P::getAmountColor>("成交额", 4, 3),
        recordColumn<P, &P::getHighPriceString, &P::getHighColor>("最高", 4, kNotSortable),
        recordColumn<P, &P::getLowPriceString, &P::getLowPriceColor>("最低", 4, kNotSortable),
    };
    return columns;
}

// Whole pages of `count` rows, a part page counting as one.
int pagesOf(int count)
{
    // With 19 to a page, 38 rows make 2 pages and 40 rows make 3 (2 whole ones and a remainder of
    // 2); 0 rows make 0.
    return count / R + (count % R != 0 ? 1 : 0);
}

}  // namespace

PlantListView::PlantListView(const Rect& frame, ViewBaseController* controller)
    : RecordListView<P>(frame, controller, memberColumns())
{
}

std::string PlantListView::getTitleName() const
{
    const std::string& sector = DataEngine::Instance().quoteLists().planename;
    return sector.empty() ? "股票名称" : sector;
}

void PlantListView::buildListHeader()
{
    buildColumns(getTitleName(), fontsize);
}

// A member with bulletins shows an asterisk after its name, in white.
void PlantListView::FillRows()
{
    // The callback changes cells that already hold their text, since it appends to the name in
    // column 0. An empty list leaves m_stockcount untouched here.
    DataEngine& engine = DataEngine::Instance();
    const auto& records = engine.quoteLists().planklist;
    const UIColor marked =
        ColorConstant::Instance().getColorWith("clrWhiteText").value_or(UIColor::white());
    fillRecordRows(records, [&marked](const P& record, ITEM_ROW& row) {
        row.stk_type = record.nType;
        row.bInfoMine = record.bulletinNum >= 1;
        if (row.bInfoMine) {
            row.m_items[0]->m_title += "*";
            row.m_items[0]->m_cr = marked;
        }
    });
    if (!records.empty())
        m_stockcount = engine.quoteLists().pk.total;
}

std::optional<std::string> PlantListView::getTitle() const
{
    const std::string& sector = DataEngine::Instance().quoteLists().planename;
    const int pages = pagesOf(m_stockcount);
    // pagesOf() counts the pages before m_pos, so position 0 is page 1 and position 19 is page 2.
    const int current = pagesOf(m_pos) + 1;
    if (pages <= 1) {
        if (sector.empty())
            return std::nullopt;
        return sector;
    }
    // Two ints of up to 11 characters, the 4 fixed ones and the terminator need 27 bytes, so the
    // counter is not cut.
    char counter[32];
    std::snprintf(counter, sizeof counter, " %d / %d", current, pages);
    return sector + counter;
}

void PlantListView::setRequestParameters()
{
    const ListPaging& last = DataEngine::Instance().quoteLists().pk;
    // The field mask is stored separately because requestListData() and refresh() have no
    // parameter for it and send m_property.
    m_property = last.wField;
    takePaging(last);
}

void PlantListView::requestListData(int listId, int typeId, int direction, int pos, int num)
{
    ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
    DataEngine::Instance().requestStockList(uint16_t(listId), uint16_t(m_property),
        uint16_t(typeId), uint8_t(direction), uint16_t(pos), uint16_t(num));
}

void PlantListView::refresh(int listId, int typeId, int direction, int pos, int num)
{
    DataEngine& e = DataEngine::Instance();
    RequestGroup group(e, QueueStart::Keep);
    e.requestStockList(uint16_t(listId), uint16_t(m_property), uint16_t(typeId), uint8_t(direction),
        uint16_t(pos), uint16_t(num));
    e.attachRequest();
}

void PlantListView::refreshLastPage()
{
    // The count is the full page size R, not the count held in pk, so a short last page is asked
    // for with 19 rows too.
    const ListPaging& last = DataEngine::Instance().quoteLists().pk;
    refresh(last.wRow, last.wTypeid, last.bDirect, last.wPos, R);
}

// Past the last member the list wraps to the first page, before the first to the last.
void PlantListView::pageDown()
{
    int pos = m_pos + R;
    // With 40 members, position 19 steps to 38; the next step gives 57, which is past the end and
    // becomes 0.
    if (pos >= m_stockcount)
        pos = 0;
    requestListData(m_row, m_typeid, m_direct, pos, R);
}

void PlantListView::pageUp()
{
    int pos = m_pos - R;
    // With 40 members the last page starts at 40 - 2 = 38; with 38 it starts at 38 - 19 = 19, as
    // the remainder is 0. An empty list gives -19, which the max() below turns into 0.
    if (pos < 0)
        pos = m_stockcount % R != 0 ? m_stockcount - m_stockcount % R : m_stockcount - R;
    requestListData(m_row, m_typeid, m_direct, std::max(0, pos), R);
}

void PlantListView::responsePlaneList(const void*)
{
    setRequestParameters();
    FillRows();
    reloadContents();
}

// Every timer-1 tick once the interval has passed asks for the page shown again, whatever the
// hour.
void PlantListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    ViewBaseController* owner = ownerController();
    if (owner != nullptr && owner->isRefreshDue(tick, e.timers().updatetimer1, e.timers().t1))
        refreshLastPage();
    // The base class gets the tick whether or not a refresh was sent.
    ScrollTableListViewBase::responseUpdate(tick);
}
