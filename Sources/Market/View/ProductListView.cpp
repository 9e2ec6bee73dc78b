/*
 * Shows the engine's futures product list as a paged grid and keeps it current. requestListData()
 * sends what a sort or page step asks for; responseProductList() takes the paging from pdt,
 * refills the rows from productlist and reloads. The timer refresh repeats the request described
 * by pdt, not the view's own members. The records, the total and the market name are all read from
 * futuresProducts(), so the view holds only its first column title besides the base class's state.
 */
#include "Market/View/ProductListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <algorithm>
#include <cstdio>

namespace {

using P = ProductListItem;
constexpr int kNotSortable = FIELD::kNotSortable;
// The name column is six characters and five points wide.
constexpr int kNameColumnInset = 5;

// The server's sort ids of the product list: 1 change rate, 2 last price, 3 volume, 4 open
// interest, 5 the day's change of open interest.
const RecordListView<P>::Columns& productColumns()
{
    static const RecordListView<P>::Columns columns = {
        recordColumn<P, &P::getProductNameString, &P::getProductNameColor>("名称", 6, kNotSortable),
        recordColumn<P, &P::getNewPriceString, &P::getNewPriceColor>("最新", 4, 2),
        recordColumn<P, &P::getZFString, &P::getZFColor>("涨幅%", 4, 1),
        recordColumn<P, &P::getZDString, &P::getZDColor>("涨跌", 3, kNotSortable),
        recordColumn<P, &P::getDayDiffString, &P::getDayDiffColor>("日增", 4, 5),
        recordColumn<P, &P::getVolumeString, &P::getVolumeColor>("总手", 4, 3),
        recordColumn<P, &P::getPositionString, &P::getPositionColor>("持仓", 4, 4),
        recordColumn<P, &P::getSettlementString, &P::getSettlementColor>("结算", 4, kNotSortable),
        recordColumn<P, &P::getOpenPriceString, &P::getOpenPriceColor>("今开", 4, kNotSortable),
        recordColumn<P, &P::getHighPriceString, &P::getHighPriceColor>("最高", 4, kNotSortable),
        recordColumn<P, &P::getLowPriceString, &P::getLowPriceColor>("最低", 4, kNotSortable),
        recordColumn<P, &P::getYSettlementString, &P::getYSettlementColor>(
            "昨结算", 4, kNotSortable),
    };
    return columns;
}

}  // namespace

ProductListView::ProductListView(const Rect& frame, ViewBaseController* controller)
    : RecordListView<P>(frame, controller, productColumns())
{
}

std::string ProductListView::getTitleName() const
{
    const std::string& market = DataEngine::Instance().futuresProducts().prodcutListTile;
    return market.empty() ? "名称" : market;
}

void ProductListView::buildListHeader()
{
    // firstColTitle is passed on as it stands and is empty until setFirstColTitle() has been
    // called, so a change of market does not reach this heading by itself.
    buildColumns(firstColTitle, StandardFonts::GetSysFontWidth(fontsize));
    // Widened after buildColumns(), because front() needs the fields to exist.
    m_Fields.front()->m_width += kNameColumnInset;
}

void ProductListView::FillRows()
{
    DataEngine& engine = DataEngine::Instance();
    const auto& records = engine.futuresProducts().productlist;
    // The callback is empty because a row here needs nothing beyond its column texts and colours.
    fillRecordRows(records, [](const P&, const ITEM_ROW&) {});
    // The total is taken only along with records; an empty list leaves m_stockcount as it was on
    // entry.
    if (!records.empty())
        m_stockcount = engine.futuresProducts().pdt.total;
}

// More than a page counts the rows past the last whole page as one more page, even none.
std::optional<std::string> ProductListView::getTitle() const
{
    const int perPage = getCanShowRowCount();
    // With 20 rows a page, 20 rows make 1 page, 45 make 45 / 20 + 1 = 3, and 40 also make 3.
    const int pages = std::max(1, m_stockcount > perPage ? m_stockcount / perPage + 1 : 1);
    // Position 0 is page 1 and position 20 is page 2; the max() keeps the number from falling
    // below 1 if m_pos is negative.
    const int current = std::max(1, m_pos / perPage + 1);
    const std::string& market = DataEngine::Instance().futuresProducts().prodcutListTile;
    // A single page returns the name even when it is empty, so this method never returns an empty
    // optional.
    if (pages == 1)
        return market;
    char counter[32];
    std::snprintf(counter, sizeof counter, " %d / %d", current, pages);
    return market + counter;
}

void ProductListView::requestListData(int listId, int typeId, int direction, int pos, int num)
{
    ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
    // The list id is cut to 16 bits before it is widened, so -1 is sent as 65535 and not as
    // 4294967295.
    DataEngine::Instance().requestProductList(uint32_t(uint16_t(listId)), uint16_t(typeId),
        int8_t(direction), int16_t(pos), int16_t(num));
    if (ViewBaseController* owner = ownerController())
        owner->saveCurDistance();
}

void ProductListView::responseProductList(const void*)
{
    // The paging is taken before the rows are filled, so the position and total that getTitle()
    // reads belong to the same answer as the rows.
    takePaging(DataEngine::Instance().futuresProducts().pdt);
    FillRows();
    reloadContents();
}

// Every timer-1 tick once the interval has passed asks for the page shown again, whatever the
// hour: futures trade at night too.
void ProductListView::responseUpdate(const void* tick)
{
    DataEngine& e = DataEngine::Instance();
    ViewBaseController* owner = ownerController();
    if (owner != nullptr && owner->isRefreshDue(tick, e.timers().updatetimer1, e.timers().t1)) {
        const ListPaging& last = e.futuresProducts().pdt;
        // The group lives until the end of this block, so the request and attachRequest() both run
        // while it exists and the base class's tick handling runs after it has gone. The row count
        // sent is the page size, whatever count pdt holds.
        RequestGroup group(e, QueueStart::Keep);
        e.requestProductList(uint32_t(last.wRow), uint16_t(last.wTypeid), int8_t(last.bDirect),
            int16_t(last.wPos), int16_t(getCanShowRowCount()));
        e.attachRequest();
    }
    ScrollTableListViewBase::responseUpdate(tick);
}
