/*
 * Turns a page of futures ticks into rows of time, price, volume, open-interest change and trade
 * kind. responseUpdate() asks for the newest ticks of the current contract; responseSecurityMin()
 * then resets the paging members, rebuilds header and title, and has FillRows() make the rows.
 * FillRows() walks the ticks from old to new and carries two values from row to row: the open
 * interest of the tick before and the minute last printed. Both depend on the order of the ticks,
 * so rows cannot be built independently.
 */
#include "Market/View/PriceVolumeListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kFontSize = 14;
constexpr int kColumns = 4;
constexpr int kRowCapacity = 30;

// The kinds in the order the classification numbers them (1 to 8).
const std::array<std::string, 8>& stockType()
{
    static const std::array<std::string, 8> kinds = {
        "多开仓", "多平仓", "空开仓", "空平仓", "双开仓", "双平仓", "多换手", "空换手"};
    return kinds;
}

const std::string& kindText(int kind)
{
    // kind must lie in 1 to 8, since the array access is unchecked; getStockType() passes only
    // constants in that range.
    return stockType()[std::size_t(kind - 1)];
}

// The volume shows the trade's direction: the flag set is a buy (rise colour), a word of 0 has
// no direction.
UIColor directionColour(uint32_t price)
{
    // The flag is tested before the zero check, so a word holding nothing but the flag still
    // counts as a buy.
    if (price & SecurityMinDataItem::kDirectionBit)
        return RecordFormat::namedColor("clrRise");
    return RecordFormat::namedColor(price == 0 ? "clrPlane" : "clrFall");
}

}  // namespace

PriceVolumeListView::PriceVolumeListView(const Rect& frame, ViewBaseController* controller)
    : ScrollTableListViewBase(frame, controller)
{
    m_row = kListId;
    isDetailIfotype = false;
    isSelEnable = false;
    LISTVIEW_ROWCOUNT = kRowCapacity;
    LISTVIEW_COLCOUNT = kColumns;
    fontsize = kFontSize;
}

void PriceVolumeListView::buildListHeader()
{
    m_Fields.clear();
    const UIColor header = RecordFormat::namedColor("clrListTitleText");
    // The 5 taken from the time column is given to the open-interest change column, so the total
    // stays 17 character widths.
    const int w = StandardFonts::GetSysFontWidth(kFontSize);
    const struct {
        const char* title;
        int width;
    } columns[] = {
        {"时间", 3 * w - 5}, {"价格", 4 * w}, {"量", 3 * w}, {"增仓", 3 * w + 5}, {"性质", 4 * w}};
    for (const auto& column : columns) {
        addField(column.title, header, FIELD::kNotSortable);
        m_Fields.back()->m_width = column.width;
    }
    setFirstColTitle(m_Fields.front()->m_title);
}

void PriceVolumeListView::FillRows()
{
    // Rows are cleared before the ownership check, so ticks belonging to another contract leave an
    // empty list and not the former rows.
    m_rows.clear();
    DataEngine& engine = DataEngine::Instance();
    const auto& ticks = engine.ticks().pricevolumeList;
    if (ticks.empty() || !engine.ticks().pageOwner.isOf(engine.futuresProducts().productCode))
        return;
    // More ticks than rows: the first is only the reference of the first row's change.
    const bool withReference = ticks.size() > std::size_t(kShownTicks);
    int32_t reference = 0;
    if (withReference)
        reference = ticks.front() ? ticks.front()->position : 0;
    else
        reference = engine.getSecurityYPosition();
    // A formatted minute contains a colon, so it can never equal "0", and the first tick with a
    // full time prints its minute.
    std::string lastMinute = "0";
    const UIColor kindColour = RecordFormat::namedColor("clrVol");
    for (std::size_t at = withReference ? 1 : 0;
         at < ticks.size() && m_rows.size() < std::size_t(kShownTicks); ++at) {
        // An empty slot is skipped without touching reference, so the next row's change is counted
        // from the last tick that was present.
        SecurityMinDataItem* tick = ticks[at].get();
        if (tick == nullptr)
            continue;
        std::shared_ptr<ITEM_ROW> row = makeRow("", "");
        row->m_items[0]->m_title = tickTimeText(tick->dtime, lastMinute);
        row->m_items[0]->m_cr = tick->getTimeColor();
        row->m_items[1]->m_title = tick->getPriceString();
        row->m_items[1]->m_cr = tick->getPriceColor();
        row->m_items[2]->m_title = tick->getVolumeString();
        row->m_items[2]->m_cr = directionColour(tick->price);
        row->m_items[3]->m_title = getIncStock(reference, tick->position);
        row->m_items[3]->m_cr = tick->getIncStockColor();
        // The cast turns a price word with bit 31 set into a negative number, which is how
        // getStockType() tells the direction.
        row->m_items[4]->m_title =
            getStockType(int32_t(tick->price), tick->volume, tick->position, reference);
        row->m_items[4]->m_cr = kindColour;
        // Moved on only after the change and the kind have been worked out, because both compare
        // this tick with the one before it.
        reference = tick->position;
        row->rowId = int32_t(m_rows.size());
        m_rows.push_back(std::move(row));
    }
}

std::string PriceVolumeListView::tickTimeText(int32_t dtime, std::string& lastMinute)
{
    // 93015 gives "9:30" and stores that minute; 93042 after it gives ":42", and 93103 gives
    // "9:31". A text of four digits or fewer, such as 930, is returned as it is and leaves
    // lastMinute alone.
    const std::string time = std::to_string(dtime);
    if (time.size() <= 4)
        return time;
    const std::string seconds = time.substr(time.size() - 2);
    const std::string minutes = time.substr(time.size() - 4, 2);
    const std::string hourMinute = time.substr(0, time.size() - 4) + ":" + minutes;
    if (hourMinute == lastMinute)
        return ":" + seconds;
    lastMinute = hourMinute;
    return hourMinute;
}

std::string PriceVolumeListView::getIncStock(int32_t prevposition, int32_t position)
{
    // Counted wide: garbled open interest must not overflow.
    return std::to_string(int64_t(position) - int64_t(prevposition));
}

const std::string& PriceVolumeListView::getStockType(
    int32_t price, int32_t volume, int32_t position, int32_t prevposition)
{
    // Splits the volume into an opened and a closed part whose sum is the volume and whose
    // difference is the change. Volume 10 with change 4 gives 7 opened and 3 closed: kind 3 for a
    // positive price word, kind 1 for a negative one. Change 10 gives 10 and 0, kind 5; change -10
    // gives 0 and 10, kind 6.
    const int64_t change = int64_t(position) - int64_t(prevposition);
    // A change larger than the volume cannot be split this way, as one part would be negative, so
    // it gets kind 1 whatever the direction.
    if (std::llabs(change) > int64_t(volume))
        return kindText(1);
    const int64_t opened = (int64_t(volume) + change) / 2;
    const int64_t closed = int64_t(volume) - opened;
    if (opened == 0 && closed > 0)
        return kindText(6);
    if (opened > 0 && closed == 0)
        return kindText(5);
    if (price > 0) {
        if (opened > closed)
            return kindText(3);
        return kindText(opened < closed ? 2 : 8);
    }
    if (opened > closed)
        return kindText(1);
    // Equal parts are a change of hands: volume 10 with change 0 gives 5 and 5, so kind 7 here and
    // kind 8 in the positive-price branch.
    return kindText(opened < closed ? 4 : 7);
}

std::optional<std::string> PriceVolumeListView::getTitle() const
{
    return DataEngine::Instance().futuresProducts().securityMinuteTitle;
}

void PriceVolumeListView::responseSecurityMin(const void*)
{
    const ListPaging& paging = DataEngine::Instance().ticks().pvl;
    m_row = kListId;
    m_typeid = 0;
    m_direct = 0;
    m_pos = paging.wPos;
    m_num = paging.wNum;
    buildListHeader();
    setListHeaderState(0, 0);
    reloadTitle();
    FillRows();
    // Counted by the rows shown: the list never pages, so no page indicator may offer a pull.
    m_stockcount = getTableRowCount();
    reloadContents();
}

// The list's own refresh on timer 2, for an owner shown by itself; inside the futures chart
// screen the owner is a page that is never shown so, and the host refreshes it instead.
void PriceVolumeListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    ViewBaseController* owner = ownerController();
    // Nothing is asked while no contract is set. The request is for 21 ticks, enough for 20 rows
    // and the reference before them.
    if (owner != nullptr && owner->isRefreshDue(tick, e.timers().updatetimer2, e.timers().t2) &&
        !e.futuresProducts().productCode.empty())
        e.requestSecurityMinTrade(e.futuresProducts().productCode, kNewestTick, kRequestedTicks);
    ScrollTableListViewBase::responseUpdate(tick);
}
