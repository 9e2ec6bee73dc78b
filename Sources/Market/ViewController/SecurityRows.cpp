/*
 * Lays out one search list row: the font gives the height and vertical place of both labels, the
 * layout and the cell's frame their horizontal places and widths.
 */
#include "Market/ViewController/SecurityRows.h"

#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/DataProvider/QueryDataID.h"
#include "UIKit/UIFont.h"

#include <cmath>

namespace {

constexpr double kCodeLeft = 10;

}  // namespace

void showSecurityRow(customerLabelCell& cell, const QueryDataID& security,
    const SecurityRowLayout& layout, double rowHeight)
{
    const UIFont font = UIFont::boldSystem(layout.fontSize);
    const double textHeight = font.metrics().xHeight + font.metrics().capHeight;
    // Cut to a whole coordinate: a row of 44 with letters 15 high gives 14, not 14.5.
    const double top = std::trunc((rowHeight - textHeight) / 2);
    const double width = cell.frame().width;
    const double x = cell.frame().x;
    cell.setLeftLabelFont(font);
    cell.setRightLabelFont(font);
    cell.setLeftTextColor(UIColor::white());
    cell.setRightTextColor(UIColor::white());
    cell.setLeftLabelText(security.code);
    cell.setRightLabelText(security.name);
    // After the texts: the cell reads a right text from the right edge unless told otherwise.
    cell.setLeftTextAlignment(TextAlignment::Left);
    cell.setRightTextAlignment(TextAlignment::Left);
    cell.setLeftLabelFrame({x + kCodeLeft, top, width * layout.codeWidth, textHeight});
    // nameGap is added unscaled: at width 320, codeWidth 0.25 and nameGap 20, the name starts at x
    // + 100.
    cell.setRightLabelFrame(
        {x + layout.nameGap + width * layout.codeWidth, top, width * layout.nameWidth, textHeight});
}
