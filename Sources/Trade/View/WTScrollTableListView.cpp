#include "Trade/View/WTScrollTableListView.h"

#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr UIColor kHeaderTint{0.208f, 0.208f, 0.208f, 0.95f};

} // namespace

WTScrollTableListView::WTScrollTableListView(const Rect& frame) : ScrollTableListViewBase(frame, nullptr)
{
    headerBar().setTintColor(kHeaderTint);
}

int WTScrollTableListView::columnWidth(int index) const
{
    if (index >= 0 && std::size_t(index) < m_Fields.size() && m_Fields[std::size_t(index)]->m_width >= 1)
        return m_Fields[std::size_t(index)]->m_width;
    return kDefaultColumnCharacters * Util::GetSysFontWidth(fontsize);
}

int WTScrollTableListView::firstColumnWidth() const
{
    return columnWidth(0);
}

int WTScrollTableListView::getAllTitleWidhtBeforeIndex(int index) const
{
    int width = 0;
    for (int i = 1; i < index && std::size_t(i) < m_Fields.size(); ++i)
        width += columnWidth(i);
    return width;
}

int WTScrollTableListView::getAllTitleWidth() const
{
    return firstColumnWidth() + getAllTitleWidhtBeforeIndex(int(m_Fields.size()));
}

int WTScrollTableListView::valueColumnsWidth() const
{
    return m_Fields.empty() ? 0 : getAllTitleWidth() - firstColumnWidth();
}

ScrollTableListViewBase::ColumnSpan WTScrollTableListView::headerColumnSpan(int column) const
{
    return {double(getAllTitleWidhtBeforeIndex(column)), double(columnWidth(column))};
}
