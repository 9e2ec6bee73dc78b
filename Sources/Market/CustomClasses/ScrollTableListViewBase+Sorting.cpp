#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/StockList.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UIColor kDarkGray{1.0f / 3, 1.0f / 3, 1.0f / 3, 1};
// The code column: direction 0 orders codes up, where every number column orders down.
constexpr int kCodeSortId = 9;
// The sort ids the rows carry keys for; the others only the server sorts by.
constexpr int kFirstLocalSortId = 1;
constexpr int kLastLocalSortId = 16;

}  // namespace

void ScrollTableListViewBase::setListHeaderState(int typeId, int direction)
{
    const SortMark mark = direction == 0 ? SortMark::Direction0
        : direction == 1                 ? SortMark::Direction1
                                         : SortMark::None;
    for (const auto& field : m_Fields) {
        field->m_direct = field->index == typeId ? mark : SortMark::None;
    }
}

void ScrollTableListViewBase::clearHeaderTitle()
{
    for (const auto& button : m_btnArray) {
        button->removeFromSuperview();
    }
    m_btnArray.clear();
}

// The sort column is a rounded button titled with its direction's mark; the others plain.
std::shared_ptr<UIButton> ScrollTableListViewBase::makeSortColumnButton(
    const FIELD& field, int column) const
{
    const ColumnSpan span = headerColumnSpan(column);
    const int fontHeight = StandardFonts::GetSysFontHeight2(fontsize);
    auto button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame({span.x + 3, std::trunc((kTitleRowHeight - fontHeight - 5) * 0.5), span.width,
        double(fontHeight + 3)});
    button->titleLabel().setFont(UIFont::boldSystem(fontsize - 2));
    button->setTitleColor(kDarkGray, UIControlStateNormal);
    button->setTitle(
        field.m_title + (field.m_direct == SortMark::Direction0 ? "▼" : "▲"), UIControlStateNormal);
    button->titleLabel().setTextAlignment(TextAlignment::Center);
    return button;
}

std::shared_ptr<UIButton> ScrollTableListViewBase::makePlainColumnButton(
    const FIELD& field, int column) const
{
    const ColumnSpan span = headerColumnSpan(column);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({span.x, 5, span.width, double(kTitleRowHeight - 10)});
    button->titleLabel().setFont(UIFont::boldSystem(fontsize));
    button->setTitleColor(field.m_cr, UIControlStateNormal);
    button->setTitle(field.m_title, UIControlStateNormal);
    button->titleLabel().setTextAlignment(TextAlignment::Right);
    return button;
}

void ScrollTableListViewBase::addHeaderColItemInfo()
{
    if (m_Fields.empty()) {
        return;
    }
    const FIELD& first = *m_Fields.front();
    m_Name->setTextColor(first.m_cr);
    m_Name->setText(first.m_title);
    m_Name->setTextAlignment(ONECOLALIGNMENT);
    for (int i = 1; i < int(m_Fields.size()); ++i) {
        const FIELD& field = *m_Fields[size_t(i)];
        auto button =
            field.isSortColumn() ? makeSortColumnButton(field, i) : makePlainColumnButton(field, i);
        button->setBackgroundColor(UIColor::clear());
        button->setTag(i);
        button->setExclusiveTouch(true);
        button->addAction(this, &ScrollTableListViewBase::titleAction, UIControlEventTouchUpInside);
        if (field.isSortable()) {
            button->setTitleColor(kDarkGray, UIControlStateHighlighted);
            button->setShowsTouchWhenHighlighted(true);
        }
        m_btnArray.push_back(button);
        m_TitleViewR->addSubview(button);
    }
}

// A tap on the sort column asks for the other direction; on another sortable column, for that
// column in direction 0; both at the page shown. The header changes when the answer comes.
void ScrollTableListViewBase::titleAction(UIControl& button)
{
    const int tag = button.tag();
    hylog("btn tag:%d", tag);
    if (tag < 0 || size_t(tag) >= m_Fields.size()) {
        return;
    }
    const FIELD& field = *m_Fields[size_t(tag)];
    if (field.isSortColumn()) {
        requestListData(
            m_row, m_typeid, field.m_direct == SortMark::Direction0 ? 1 : 0, m_pos, m_num);
    } else if (field.isSortable()) {
        requestListData(m_row, field.index, 0, m_pos, m_num);
    }
}

// Direction 0 orders number columns largest first and the code column up; any other direction
// the reverse. Rows with equal keys keep the order they came in.
std::optional<std::vector<std::shared_ptr<StockList>>> ScrollTableListViewBase::sortArrayInLocal(
    const std::vector<std::shared_ptr<StockList>>& rows) const
{
    if (m_typeid < kFirstLocalSortId || m_typeid > kLastLocalSortId) {
        return std::nullopt;
    }
    const bool ascending = (m_typeid == kCodeSortId) == (m_direct == 0);
    std::vector<std::shared_ptr<StockList>> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        const int order = StockList::compareSortKey(*a, *b, m_typeid).value_or(0);
        return ascending ? order < 0 : order > 0;
    });
    return sorted;
}
