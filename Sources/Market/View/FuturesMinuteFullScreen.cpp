#include "Market/View/FuturesMinuteFullScreen.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/ChartStrokes.h"
#include "Util/Util.h"

using namespace chart_strokes;

namespace {

// The empty strip under the panes, in pixels.
constexpr double kBottomStrip = 5;
// The labels end this far before the column separator.

}  // namespace

void FuturesMinuteFullScreen::layout(const Rect& bounds)
{
    const double column = 5.0 * StandardFonts::GetSysFontWidth();
    const double panes = bounds.height - kBottomStrip;
    rtBottomText_ = {
        0, bounds.height - StandardFonts::GetSysFontHeight(), bounds.width, kBottomStrip};
    rtLeftText_ = {bounds.x, bounds.y, column, panes};
    rtMin_ = {bounds.x + column, bounds.y, bounds.width - column, float(panes * 0.7)};
    rtVol_ = {
        bounds.x + column, rtMin_.y + rtMin_.height, bounds.width - column, float(panes * 0.3)};
}

void FuturesMinuteFullScreen::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = namedColor("clrBorder");
    // As wide as the whole view from the column on: its right side lies past the edge.
    Gdip::drawRect2(context,
        {rt.x + rtLeftText_.width, rt.y, rt.width, rt.height - rtBottomText_.height}, border, 1);
    const double columnEdge = rtLeftText_.x + rtLeftText_.width;
    drawSegment(context, {columnEdge, rtLeftText_.y},
        {columnEdge, rtLeftText_.y + rtLeftText_.height}, border, 1);
    drawPaneGrid(context, rtVol_.x, rtVol_.x + rtVol_.width);
}

FuturesMinuteView::LabelColumn FuturesMinuteFullScreen::labelColumn(const Rect& rt) const
{
    return {rt.x, rt.width - kLabelGap, TextAlignment::Right};
}

Rect FuturesMinuteFullScreen::initialFloatPanelFrame() const
{
    return {rtLeftText_.x, rtLeftText_.y, rtLeftText_.width, rtMin_.height};
}
