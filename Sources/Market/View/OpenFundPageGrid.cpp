/*
 * Shows a fund list one page at a time, starting at offsetpos. A page turn and an answered list
 * both refill the rows and reload the table; the derived pages supply the list's size and the
 * cells of a row. The header has to be built before the rows, because a row gets as many cells as
 * there are fields.
 */
#include "Market/View/OpenFundPageGrid.h"

#include "Market/DataProvider/RecordFormat.h"

#include <algorithm>

OpenFundPageGrid::OpenFundPageGrid(const Rect& frame, ViewBaseController* controller,
    bool twoLineFirstColumn, std::span<const char* const> columnTitles)
    : ScrollTableListViewBase(frame, controller)
    , columnTitles_(columnTitles)
{
    setEnableDetailInfo(twoLineFirstColumn);
    LISTVIEW_ROWCOUNT = getCanShowRowCount() + 1;
    setSelEnable(false);
    m_typeid = 0;
    fontsize = kFontSize;
    setRScrollVProperty();
}

void OpenFundPageGrid::buildListHeader()
{
    m_Fields.clear();
    const UIColor titleColour = RecordFormat::namedColor("clrListTitleText");
    for (const char* title : columnTitles_)
        addField(title, titleColour, FIELD::kNotSortable);
}

void OpenFundPageGrid::FillRows()
{
    m_rows.clear();
    const int count = int(listSize());
    if (count == 0)
        return;
    m_stockcount = count;
    if (offsetpos >= count) {
        offsetpos = 0;
        m_pos = 0;
    }
    // The last page may be short: 25 entries, 10 to a page, from offset 20 give rows 20 to 24.
    const int end = std::min(count, offsetpos + getCanShowRowCount());
    for (int index = offsetpos; index < end; ++index) {
        auto row = std::make_shared<ITEM_ROW>(int(m_Fields.size()));
        row->rowId = index;
        fillRow(*row, std::size_t(index));
        m_rows.push_back(std::move(row));
    }
}

void OpenFundPageGrid::showPageAt(int start)
{
    // A row index from the page being left would point at another entry on the new one.
    m_rowidx = -1;
    offsetpos = start;
    m_pos = offsetpos;
    FillRows();
    reloadTitle();
    reloadContents();
}

void OpenFundPageGrid::pageDown()
{
    showPageAt(nextPageStart(offsetpos, getCanShowRowCount(), int(listSize())));
}

void OpenFundPageGrid::pageUp()
{
    showPageAt(previousPageStart(offsetpos, getCanShowRowCount(), int(listSize())));
}

void OpenFundPageGrid::listAnswered()
{
    // Set here too, because FillRows leaves the count alone when the list is empty.
    m_stockcount = int(listSize());
    buildListHeader();
    setListHeaderState(m_typeid, m_direct);
    reloadTitle();
    FillRows();
    reloadContents();
}

void OpenFundPageGrid::responseNoData()
{
    // FillRows is not called, which is how the rows stay.
    m_stockcount = 0;
    buildListHeader();
    setListHeaderState(m_typeid, m_direct);
    reloadTitle();
    reloadContents();
}

void OpenFundPageGrid::reset()
{
    ScrollTableListViewBase::reset();
    offsetpos = 0;
}
