/*
 * Works out column widths and header offsets from the fields in `m_Fields`; they all go through
 * `columnWidth`, so its fallback holds for each of them.
 */
#include "Market/CustomClasses/FieldWidthListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Util/Util.h"

int FieldWidthListView::columnWidth(int index) const
{
    // The index is checked before the field is read; a field width below 1 counts as unset.
    if (index >= 0 && std::size_t(index) < m_Fields.size() &&
        m_Fields[std::size_t(index)]->m_width >= 1)
        return m_Fields[std::size_t(index)]->m_width;
    return kDefaultColumnCharacters * StandardFonts::GetSysFontWidth(fontsize);
}

int FieldWidthListView::firstColumnWidth() const
{
    return columnWidth(0);
}

int FieldWidthListView::getAllTitleWidhtBeforeIndex(int index) const
{
    int width = 0;
    // Column 0 is left out: widths 80, 60 and 70 put index 3 at 60 + 70 = 130.
    for (int i = 1; i < index && std::size_t(i) < m_Fields.size(); ++i)
        width += columnWidth(i);
    return width;
}

int FieldWidthListView::getAllTitleWidth() const
{
    return firstColumnWidth() + getAllTitleWidhtBeforeIndex(int(m_Fields.size()));
}

int FieldWidthListView::valueColumnsWidth() const
{
    return m_Fields.empty() ? 0 : getAllTitleWidth() - firstColumnWidth();
}

ScrollTableListViewBase::ColumnSpan FieldWidthListView::headerColumnSpan(int column) const
{
    return {double(getAllTitleWidhtBeforeIndex(column)), double(columnWidth(column))};
}
