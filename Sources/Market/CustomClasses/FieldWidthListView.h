#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"

// The quote grid with columns as wide as their fields say (five characters wide unless a column
// says otherwise), the first column as wide as its field and the header columns side by side.
class FieldWidthListView : public ScrollTableListViewBase {
public:
    static constexpr int kDefaultColumnCharacters = 5;

    using ScrollTableListViewBase::ScrollTableListViewBase;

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
