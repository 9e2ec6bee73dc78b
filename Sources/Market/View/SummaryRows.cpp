#include "Market/View/SummaryRows.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"

namespace {

// The panels stroke their outline on their last column of points and may end at the screen's
// edge: a value right-aligned on the cell's edge would lose its last glyph to either.
constexpr double kValueInset = 3;

}  // namespace

void drawSummaryRows(const std::vector<SummaryRow>& rows, Rect first, int fontSize)
{
    const Gdip::TextStyle style{.fontSize = fontSize, .verticallyCentred = true};
    const UIColor labelColour = RecordFormat::namedColor("clrWhiteText");
    Rect cell = first;
    for (const SummaryRow& row : rows) {
        if (row.label) {
            Gdip::drawStringInRect2(style, *row.label, cell, TextAlignment::Left, labelColour);
        }
        const Rect valueBox{cell.x, cell.y, cell.width - kValueInset, cell.height};
        Gdip::drawStringInRect2(style, row.value, valueBox, TextAlignment::Right, row.colour);
        cell.y += first.height;
    }
}

void drawRowRule(
    GraphicsContext* context, const Rect& rt, double rowHeight, int rowsDown, RuleStyle style)
{
    const double y = rt.y + rowsDown * rowHeight;
    const Point line[2] = {{rt.x, y}, {rt.x + rt.width, y}};
    const UIColor border = RecordFormat::namedColor("clrBorder");
    if (style == RuleStyle::Dashed) {
        Gdip::drawDashLine(context, line, 2, border, 1.0f);
    } else {
        Gdip::drawLine(context, line, 2, border, 1.0f);
    }
}
