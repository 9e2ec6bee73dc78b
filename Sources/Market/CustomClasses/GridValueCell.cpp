/*
 * Paints a grid row's values straight into the table cell, without a label per value. show stores
 * the row and asks for a drawing, drawRect paints the columns that meet the dirty rectangle, and
 * prepareForReuse drops the row so that stale texts are not drawn.
 */
#include "Market/CustomClasses/GridValueCell.h"

#include "UIKit/UIGeometry.h"
#include "Market/CustomClasses/Gdip.h"

#include <algorithm>

void GridValueCell::show(
    std::shared_ptr<const ITEM_ROW> row, int columnCount, double columnWidth, int fontSize)
{
    row_ = std::move(row);
    columnCount_ = columnCount;
    columnWidth_ = columnWidth;
    fontSize_ = fontSize;
    setNeedsDisplay();
}

void GridValueCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    row_.reset();
    setBackgroundColor(UIColor::clear());
}

void GridValueCell::drawRect(const Rect& rect)
{
    UITableViewCell::drawRect(rect);
    if (row_ == nullptr) {
        return;
    }
    const double height = bounds().height;
    // A row with fewer cells than the grid has columns leaves its last columns blank.
    const int columns = std::min(columnCount_, int(row_->m_items.size()));
    const Gdip::TextStyle style{.bold = true, .fontSize = fontSize_, .verticallyCentred = true};
    for (int i = 1; i < columns; ++i) {
        // Column 1 starts at x 0: with a width of 80, column 3 spans 160 to 240.
        const Rect cell{(i - 1) * columnWidth_, 0, columnWidth_, height};
        if (!CGRectIntersectsRect(cell, rect)) {
            continue;
        }
        const ITEM& item = *row_->m_items[size_t(i)];
        Gdip::drawStringInRect2(
            style, item.m_title, cell, TextAlignment::Right, item.m_cr.value_or(UIColor::black()));
    }
}
