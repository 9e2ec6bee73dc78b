#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"

// The list grid of the trade screens: the quote grid's rows, picks and page pulls under a
// header whose columns take their own widths (five characters wide unless a column says
// otherwise), the first column as wide as its field. It has no owning market screen, so it shows
// no commentary and sends nothing; the trade screens fill no rows.
class WTScrollTableListView : public ScrollTableListViewBase {
public:
    static constexpr int kDefaultColumnCharacters = 5;

    explicit WTScrollTableListView(const Rect& frame);

    int firstColumnWidth() const override;
    int valueColumnsWidth() const override;
    ColumnSpan headerColumnSpan(int column) const override;

    // A column's width: the field's own when it has one, else five characters.
    int columnWidth(int index) const;
    // The header columns after the first, side by side.
    int getAllTitleWidth() const;
    // Where the header column stands: the widths of the columns from 1 before it.
    int getAllTitleWidhtBeforeIndex(int index) const;
};
