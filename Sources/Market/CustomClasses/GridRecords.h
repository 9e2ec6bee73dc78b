#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the quote grid draws: its columns (FIELD), their cells (ITEM) and the rows of cells with
// the security or sector each row stands for (ITEM_ROW). List views make them from the engine's
// records; the grid only reads them, except for the columns' sort marks.

// The sort mark of a column: not the sort column, or the sort column in one of two directions.
enum class SortMark : int32_t { None = -1, Direction0 = 0, Direction1 = 1 };

// One column of the header.
struct FIELD {
    // Sort id of a column that cannot be sorted.
    static constexpr int32_t kNotSortable = -1;

    std::string m_title;
    // Header text colour while the column is not the sort column.
    UIColor m_cr = UIColor::clear();
    int32_t m_width = 0;
    // A column nobody marked reads as the sort column in direction 0; the grid marks every
    // column before it builds the header.
    SortMark m_direct = SortMark::Direction0;
    // Sent with a list request when the user picks the column.
    int32_t index = 0;

    bool isSortColumn() const { return m_direct != SortMark::None; }
    bool isSortable() const { return index != kNotSortable; }
};

// One cell: its text and, when set, its colour.
struct ITEM {
    std::string m_title;
    std::optional<UIColor> m_cr;
};

// One row: a cell per column (cell 0 is the fixed first column) and what the row stands for.
struct ITEM_ROW {
    // A row of `cellCount` empty cells (none for 0 or less).
    explicit ITEM_ROW(int cellCount = 0);

    // A new row with the same code, name, sector and kind that shares this row's cells.
    std::shared_ptr<ITEM_ROW> copy() const;

    // The cell of a column, or null when the row has none there.
    const ITEM* cell(int column) const;

    std::string code;  // with its two-letter market prefix ("SH000001")
    std::string name;
    int32_t pid = 0;  // a sector id; not 0 marks a sector row
    int32_t stk_type = 0;
    int32_t rowId = 0;  // place in the list the row was built from
    bool bInfoMine = false;
    std::vector<std::shared_ptr<ITEM>> m_items;
};
