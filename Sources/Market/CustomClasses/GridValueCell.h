#pragma once

#include "Market/CustomClasses/GridRecords.h"
#include "UIKit/UITableViewCell.h"

#include <memory>

// A row of the grid's value table: cells 1 onward of a grid row, each right-aligned in its
// column. The row draws its texts itself, so a reused cell only needs the new row.
class GridValueCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell2";

    GridValueCell()
        : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    {
    }

    // Columns 1 .. columnCount - 1, as far as the row has cells, each columnWidth wide.
    void show(
        std::shared_ptr<const ITEM_ROW> row, int columnCount, double columnWidth, int fontSize);
    void prepareForReuse() override;
    void drawRect(const Rect& rect) override;

private:
    std::shared_ptr<const ITEM_ROW> row_;
    int columnCount_ = 0;
    double columnWidth_ = 0;
    int fontSize_ = 0;
};
