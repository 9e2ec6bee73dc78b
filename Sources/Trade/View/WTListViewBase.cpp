/*
 * Picks the column titles and their colour from a fixed table by the list kind in viewType and
 * hands them to the grid. The constructor and rebuildHeader follow the same order: fill the
 * fields, set the sort state, then lay out the titles.
 */
#include "Trade/View/WTListViewBase.h"

#include "Trade/View/TradeFunction.h"
#include "Util/ColorConstant.h"

#include <array>

namespace {

struct ListHeader {
    int32_t kind;
    std::array<const char*, 4> titles;  // null past the last column
    const char* colour;
};

constexpr std::array<ListHeader, 4> kHeaders{{
    {TradeAssets, {"成交日期", "股票名称", "成交数量", "成交均价"}, "clrDarkYellowText"},
    {TradeCancelOrders, {"委托时间", "股票代码", "证券代码", nullptr}, "clrWhiteText"},
    {TradeTodayOrders, {"成交日期", "股票名称", "成交数量", "成交均价"}, "clrWhiteText"},
    {TradeTodayDeals, {"成交日期", "股票名称", "成交数量", "成交均价"}, "clrWhiteText"},
}};

}  // namespace

WTListViewBase::WTListViewBase(const Rect& frame)
    : WTScrollTableListView(frame)
{
    // The kind has to be set before the header is built, because buildListHeader compares the
    // table rows with it.
    setViewType(TradeAssets);
    buildListHeader();
    setListHeaderState(m_typeid, 0);
    reloadTitle();
}

void WTListViewBase::buildListHeader()
{
    // Emptied first, so a rebuild replaces the columns instead of adding to them.
    m_Fields.clear();
    for (const ListHeader& header : kHeaders) {
        if (header.kind != viewType)
            continue;
        const UIColor colour =
            ColorConstant::Instance().getColorWith(header.colour).value_or(UIColor::white());
        for (const char* title : header.titles) {
            if (title != nullptr)
                addField(title, colour, FIELD::kNotSortable);
        }
    }
}

// The columns come unmarked as sort columns; marking them before the layout keeps them plain.
void WTListViewBase::rebuildHeader()
{
    buildListHeader();
    setListHeaderState(m_typeid, m_direct);
    reloadTitle();
}
