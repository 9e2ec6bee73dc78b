/*
 * Lays out and draws the minute chart with a label strip at the left, a price pane above a second
 * pane, and a text strip at the bottom. The constructor derives the areas from the frame and the
 * system font, and the drawing methods work from them. drawRect draws the grid and lines, then the
 * lower pane that switchRtVolView selects, then the labels. A Level-2 answer repaints only the
 * lower part.
 */
#include "Market/View/MinuteFullScreenView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/Level2MinutePanes.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

void drawSegment(GraphicsContext* context, Point from, Point to, const UIColor& clr, bool dashed)
{
    const Point pts[2] = {from, to};
    if (dashed) {
        Gdip::drawDashLine(context, pts, 2, clr, 1);
    } else {
        Gdip::drawLine(context, pts, 2, clr, 1);
    }
}

}  // namespace

MinuteFullScreenView::MinuteFullScreenView(const Rect& frame, ViewBaseController* controller)
    : MinuteView(frame, controller)
{
    const double width = frame.width;
    const double height = frame.height;
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double stripWidth = 5.0 * StandardFonts::GetSysFontWidth();
    // With a height of 300 and a font height of 20 this strip is 28 high and starts at 272.
    rtBottomText_ = {0, float(height + fontHeight * -1.4), width, float(1.4 * fontHeight)};
    rtLeftText_ = {0, 0, stripWidth, float(height - fontHeight - 1.4 * fontHeight)};
    // The panes share what the bottom strip leaves, so both must use the same 1.4. In the example
    // 272 remain: about 190 for the price pane and 82 for the lower one.
    const double panes = height - float(1.4 * fontHeight);
    rtMin_ = {stripWidth, 0, width - stripWidth, float(panes * 0.7)};
    // Built on rtMin_, which must be set first; the lower pane starts where the price pane ends.
    rtVol_ = {stripWidth, rtMin_.y + rtMin_.height, width - stripWidth, float(panes * 0.3)};
}

void MinuteFullScreenView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    // When this returns false, nothing more is drawn: no lower pane and no labels.
    if (!drawGridAndLines(context)) {
        return;
    }
    const int n = minutePointCount();
    const Level2MinutePanes panes({.pointCount = n, .inset = true, .buySellCap = n},
        {.selindex = selindex, .panelCreated = floatPanelCreated()});
    if (switchRtVolView >= MinuteDDX && switchRtVolView <= BuySellVolume) {
        // The series is the distance from MinuteDDX, so the values from there to BuySellVolume
        // must keep the same order as Level2MinutePanes::Series.
        panes.drawPane(Level2MinutePanes::Series(switchRtVolView - MinuteDDX), context, rtVol_);
    } else {
        drawVolLine(context, rtVol_);
    }
    drawZDJSWhenHeld(context);
    // The labels always stand in the strip, right-aligned.
    drawLabels(rtLeftText_,
        {.column = {.x = rtLeftText_.x,
             .width = rtLeftText_.width - kLabelGap,
             .alignment = TextAlignment::Right},
            .topReadsMax = false,
            .volumeTexts = switchRtVolView == Volume});
}

void MinuteFullScreenView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    // White stands in when the colour table has no border colour.
    const UIColor border =
        ColorConstant::Instance().getColorWith("clrBorder").value_or(UIColor::white());
    // The frame leaves out the label strip and the bottom strip.
    Gdip::drawRect2(context,
        {rt.x + rtLeftText_.width, rt.y, rt.width - rtLeftText_.width,
            rt.height - rtBottomText_.height},
        border, 1);
    const double stripEdge = rtLeftText_.x + rtLeftText_.width;
    drawSegment(context, {stripEdge, rtLeftText_.y},
        {stripEdge, rtLeftText_.y + rtLeftText_.height}, border, false);
    const double left = rtMin_.x;
    const double right = rtMin_.x + rtMin_.width;
    const double middle = rtMin_.y + rtMin_.height / 2;
    drawSegment(context, {left, middle}, {right, middle}, border, false);
    // A second line one point lower makes the middle heavier than the dashed quarters. In a pane
    // 200 high they lie at 50 and 150, the middle at 100 and 101.
    drawSegment(context, {left, middle + 1}, {right, middle + 1}, border, false);
    for (double quarter : {rtMin_.y + rtMin_.height / 4, rtMin_.y + rtMin_.height / 4 * 3}) {
        drawSegment(context, {left, quarter}, {right, quarter}, border, true);
    }
    // The border between the panes is doubled in the same way.
    for (double y : {rtVol_.y + 1, rtVol_.y}) {
        drawSegment(context, {rtVol_.x, y}, {rtVol_.x + rtVol_.width, y}, border, false);
    }
    const double half = rtVol_.y + rtVol_.height / 2;
    drawSegment(context, {rtVol_.x, half}, {rtVol_.x + rtLeftText_.width + rtVol_.width, half},
        border, true);
    const double midday = rtMin_.x + rtMin_.width / 2;
    drawSegment(context, {midday, rtMin_.y}, {midday, rtMin_.y + crossHeight()}, border, false);
}

Rect MinuteFullScreenView::initialFloatPanelFrame(int32_t) const
{
    // The panel covers the label strip beside the price pane, and its extra point of width takes
    // in the line at the strip's edge.
    return {rtLeftText_.x, rtLeftText_.y, rtLeftText_.width + 1, rtMin_.height};
}

void MinuteFullScreenView::level2AnswerArrived()
{
    // Starts at x 0 to include the label strip, and reaches down through the bottom strip. The
    // price pane is not marked for redrawing.
    setNeedsDisplayInRect(
        {0, rtVol_.y, rtVol_.width + rtLeftText_.width, rtVol_.height + rtBottomText_.height});
    setUserInteractionEnabled(true);
}

void MinuteFullScreenView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetShown({DataEngine::ShownRecord::SecurityStatic, DataEngine::ShownRecord::Quote,
        DataEngine::ShownRecord::MinuteTrend});
    Level2MinutePanes::clearSeries();
    engine.forgetShown({DataEngine::ShownRecord::UpDownCounts});
    // Comes after the records and series are dropped, so the cross is worked out from what is
    // left.
    updateCross();
    setNeedsDisplay();
}
