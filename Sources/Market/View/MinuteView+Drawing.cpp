/*
 * Draws the chart in layers from the shown trend and the ranges that reCalcData left: grid,
 * average line, price line, volume bars, labels and, for an index, the advance/decline bars.
 * Without a trend or a static record the pass ends after the grid. The curves and bars take their
 * x from MinuteSlots with the same slot count, which keeps a minute in one column across the
 * panes. The anchor of the news marker is worked out here too, from the same trend.
 */
#include "Market/View/MinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "Market/View/ChartStrokes.h"
#include "Market/View/MinuteCurve.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <algorithm>
#include <cstdio>

using namespace chart_strokes;

namespace {

// The advance/decline values run from -120 to 120; beyond that they stand one pixel past the
// half's edge.
constexpr float kZDJSLimit = 120;

// The up/down counts of the index shown; none while another index's are held.
const ZDJSItem* shownUpDownCounts()
{
    const DataEngine& engine = DataEngine::Instance();
    const ImportantIndexState& held = engine.importantIndexes();
    // The counts are matched by owner code, so after a switch of index the earlier one's bars are
    // not drawn under the new one.
    return held.upDownOwner.isOf(engine.security().stk_code) ? held.adjsItemList.get() : nullptr;
}

int drawnPointCount(const StkMinute& minute)
{
    // Points beyond the day's slots are left out: 245 points in 240 slots draw 240, so nothing
    // runs past the right edge.
    return std::min(int(minute.mins.size()), MinuteView::minutePointCount());
}

}  // namespace

void MinuteView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (!drawGridAndLines(context)) {
        return;
    }
    // The volume maximum is 0 until a range has been worked out, and getMaxMinVolValue never
    // yields less than 1. The price labels wait for this as well, so they do not show an unset
    // range.
    if (volmaxvalue_ > 0) {
        drawVolLine(context, rtVol_);
        drawLeftText(context, rtLeftText_);
    }
    // The advance/decline bars come last, over the labels in the middle half of the price pane.
    drawZDJSWhenHeld(context);
}

bool MinuteView::drawGridAndLines(GraphicsContext* context) const
{
    if (context == nullptr) {
        return false;
    }
    // The chart is always drawn whole, whatever part was asked for, so a partial redraw puts
    // back exactly what was there around the part it redraws.
    Rect rt = bounds();
    // A view 320 wide gives the grid 319, and drawAsix frames 318 of that, which keeps the right
    // border inside the view.
    rt.width -= 1;
    drawAsix(context, rt);
    const StkMinute* minute = shownTrend();
    if (minute == nullptr || minute->mins.empty() ||
        DataEngine::Instance().security().securitystaticlist == nullptr) {
        // False tells the caller to stop as well: the volume bars and labels need the same
        // records.
        return false;
    }
    drawAveLine(context, rtMin_);
    drawMinuteLine(context, rtMin_);
    return true;
}

bool MinuteView::holdsZDJS()
{
    const ZDJSItem* zdjs = shownUpDownCounts();
    return zdjs != nullptr && !zdjs->zdjsData.empty();
}

void MinuteView::drawZDJSWhenHeld(GraphicsContext* context) const
{
    if (holdsZDJS()) {
        // For a price pane 200 high this is the band from 50 to 150, centred on the previous close
        // line.
        drawZDJSLine(context,
            {rtMin_.x, rtMin_.y + float(rtMin_.height * 0.25), rtMin_.width,
                float(rtMin_.height * 0.5)});
    }
}

void MinuteView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = namedColor("clrBorder");
    Gdip::drawRect2(context, {rt.x, rt.y + 1, rt.width - 1, rt.height - 1}, border, 1);

    const double left = rtMin_.x;
    const double right = rtMin_.x + rtMin_.width;
    // The previous close: a doubled line across the middle of the price pane.
    const double middle = rtMin_.y + rtMin_.height / 2;
    drawSegment(context, {left, middle}, {right, middle}, border, 1);
    drawSegment(context, {left, middle + 1}, {right, middle + 1}, border, 1);
    // These are the heights at which drawLabels centres its second and fourth price, so the two
    // must change together.
    for (double quarter : {rtMin_.y + rtMin_.height / 4, rtMin_.y + rtMin_.height / 4 * 3}) {
        drawDashSegment(context, {left, quarter}, {right, quarter}, border);
    }
    // The separator runs past the right edge; the view clips it.
    const double separatorEnd = rtLeftText_.x + rtLeftText_.width + rtVol_.width;
    drawSegment(context, {rtLeftText_.x, rtVol_.y + 1}, {separatorEnd, rtVol_.y + 1}, border, 1);
    drawSegment(context, {rtLeftText_.x, rtVol_.y}, {separatorEnd, rtVol_.y}, border, 1);
    // Half the volume pane's height, where drawLabels centres the text for half the largest
    // volume.
    const double volumeHalf = rtVol_.y + rtVol_.height / 2;
    drawDashSegment(context, {rtVol_.x, volumeHalf},
        {rtVol_.x + rtLeftText_.width + rtVol_.width, volumeHalf}, border);
    const double midday = rtMin_.x + rtMin_.width / 2;
    drawSegment(context, {midday, rtMin_.y}, {midday, rtMin_.y + crossHeight()}, border, 1);
}

void MinuteView::drawPriceCurve(GraphicsContext* context, const Rect& rt,
    int32_t StkMinuteItem::*value, const UIColor& clr) const
{
    const StkMinute* minute = shownTrend();
    if (minute == nullptr) {
        return;
    }
    // The value pointer picks the field, so the price and the average share one range and one set
    // of slots and stay comparable on screen. linePoints_ is scratch space shared by both lines;
    // its contents do not outlast a call.
    drawMinuteCurve(
        context, MinuteSlots(rt, minutePointCount(), MinuteSlots::Edge::OnePixelIn),
        drawnPointCount(*minute), {prciemaxvalue_, priceminvalue_}, VerticalSpan::belowTop(rt),
        [&](int i) { return minute->mins[size_t(i)].*value; }, clr, linePoints_);
}

void MinuteView::drawMinuteLine(GraphicsContext* context, const Rect& rt) const
{
    drawPriceCurve(context, rt, &StkMinuteItem::price, namedColor("clrPriceLine"));
}

void MinuteView::drawAveLine(GraphicsContext* context, const Rect& rt) const
{
    drawPriceCurve(context, rt, &StkMinuteItem::ave, namedColor("clrPriceAve"));
}

void MinuteView::drawVolLine(GraphicsContext* context, const Rect& rt) const
{
    const StkMinute* minute = shownTrend();
    if (minute == nullptr) {
        return;
    }
    // A negative smallest volume is raised to 0 for the scale.
    const float min = float(std::max(volminvalue_, 0));
    const float max = float(volmaxvalue_);
    const float top = float(rt.y + 1);
    const float bottom = float(rt.y + rt.height - 2);
    // The base lies one pixel below the bottom of the scale. In a pane at 210 that is 90 high, the
    // bottom is 298 and the base 299, so a bar that maps to the bottom still shows one pixel.
    const int base = int(rt.y + rt.height - 1);
    const UIColor clr = namedColor("clrPriceAve");
    const int count = drawnPointCount(*minute);
    MinuteSlots slots(rt, minutePointCount(), MinuteSlots::Edge::OnePixelIn);
    for (int i = 0; i < count; ++i) {
        const float x = slots.next();
        const int y =
            int(Util::mappingAsixYValue(max, min, float(minute->mins[i].xs), top, bottom));
        // A bar whose top falls on the base has no length and is skipped.
        if (y != base) {
            drawSegment(context, {x, double(y)}, {x, double(base)}, clr, 1);
        }
    }
}

void MinuteView::drawLeftText(GraphicsContext*, const Rect& rt) const
{
    const StkMinute* minute = shownTrend();
    const int held = minute != nullptr ? int(minute->mins.size()) : 0;
    drawLabels(rt,
        {.column = sideColumn(rt.width, held, minutePointCount()),
            .topReadsMax = true,
            .volumeTexts = true});
}

void MinuteView::drawLabels(const Rect& rt, const LabelPlacement& placement) const
{
    const StkMinute* minute = shownTrend();
    // Whole-number division drops the remainder. With a close of 1000 and a range of 993 to 1007
    // the quarter is 3, and the labels read 1007, 1003, 1000, 997 and 993. When topReadsMax is
    // off, a security other than an index reads 1006 at the top instead.
    const int32_t quarter = (prciemaxvalue_ - priceminvalue_) / 4;
    // Without a previous close the middle is counted down from the maximum by two quarters.
    const int32_t middle = minute != nullptr && minute->closeprice > 0
        ? minute->closeprice
        : prciemaxvalue_ - 2 * quarter;
    const int type = DataEngine::Instance().getSecurityType();
    const int len = Util::GetLenCount(type);
    const int dig = DataEngine::Instance().getSecurityBit();
    auto price = [&](int32_t value) {
        return type == 0 ? Util::FormatIntPrice(value, len, dig)
                         : Util::FormatPrice(value, len, dig);
    };
    const int fontHeight = StandardFonts::GetSysFontHeight();
    const int halfHeight = fontHeight / 2;

    struct Label {
        std::string text;
        double top;
        const char* colour;
    };
    // The middle three labels are centred on their grid lines. The outer two are kept inside the
    // pane: the first hangs from the top and the last stands on the bottom edge.
    std::vector<Label> labels = {
        {price(placement.topReadsMax || type == 0 ? prciemaxvalue_ : middle + 2 * quarter),
            rt.y + kTopLabelDrop, "clrRise"},
        {price(middle + quarter), float(rtMin_.y + rtMin_.height * 0.25) - halfHeight, "clrRise"},
        {price(middle), float(rtMin_.y + rtMin_.height * 0.5) - halfHeight, "clrPlane"},
        {price(middle - quarter), float(rtMin_.y + rtMin_.height * 0.75) - halfHeight, "clrFall"},
        {price(priceminvalue_), rtMin_.y + rtMin_.height - fontHeight, "clrFall"},
    };
    if (placement.volumeTexts) {
        labels.push_back({std::to_string(volmaxvalue_), rtVol_.y, "clrVol"});
        // An odd maximum is rounded down: 2501 reads 1250.
        labels.push_back({std::to_string(volmaxvalue_ / 2),
            float(rtVol_.y + rtVol_.height * 0.5 - fontHeight * 0.5), "clrVol"});
    }
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const LabelColumn& column = placement.column;
    for (const Label& label : labels) {
        Gdip::drawStringInRect2(style, label.text,
            {column.x, label.top, column.width, double(fontHeight)}, column.alignment,
            namedColor(label.colour));
    }
}

void MinuteView::drawZDJSLine(GraphicsContext* context, const Rect& rt) const
{
    const ZDJSItem* zdjs = shownUpDownCounts();
    if (zdjs == nullptr) {
        return;
    }
    // Bars grow from this line, up for a positive value and down for a negative one.
    const float middle = float(rt.y + rt.height * 0.5);
    const UIColor rise = namedColor("clrRise");
    const UIColor fall = namedColor("clrkfall");
    const int count = std::min(int(zdjs->zdjsData.size()), minutePointCount());
    MinuteSlots slots(rt, minutePointCount(), MinuteSlots::Edge::OnePixelIn);
    for (int i = 0; i < count; ++i) {
        // The slot is taken before the test for zero; skipping it for a zero value would shift the
        // later bars to the left.
        const float x = slots.next();
        const int32_t value = zdjs->zdjsData[i];
        if (value == 0) {
            continue;
        }
        const bool up = value > 0;
        // Each half has a scale of its own from 0 to the limit, so 60 reaches half way up and -60
        // half way down, whatever the day's largest value is.
        const float y = up
            ? Util::mappingAsixYValue(kZDJSLimit, 0, float(value), float(rt.y + 1), middle)
            : Util::mappingAsixYValue(
                  0, -kZDJSLimit, float(value), middle, float(rt.y + rt.height - 1));
        drawSegment(context, {x, middle}, {x, double(int(y))}, up ? rise : fall, 0.8f);
    }
}

Point MinuteView::reCalcInfoMineBtnPos(const Rect& rt) const
{
    const DataEngine& engine = DataEngine::Instance();
    const StkMinute* minute = shownTrend();
    const int32_t markTime = engine.infoMineTimeOf(engine.security().stk_code);
    // A mark time of 0 means that there is no mark for this security.
    if (minute == nullptr || !ScreenNavigator::active().memory().list_infoMine ||
        engine.security().securitystaticlist == nullptr || markTime == 0) {
        return {0, 0};
    }
    const int count = drawnPointCount(*minute);
    // The code after the loop reads the point at i, which needs at least one point.
    if (count == 0) {
        return {0, 0};
    }
    // The step uses the full width without the one-pixel inset of the lines, so the anchor can
    // stand up to a pixel away from the drawn point.
    const float step = float(rt.width) / float(minutePointCount());
    float x = float(rt.x);
    float previousX = x;
    int i = 0;
    // Stopping at count - 1 keeps i on a real point. With points at times 10, 11 and 12, a mark at
    // 11 stops at i = 1 and anchors at point 0. A mark at 20 ends on the last point and anchors
    // there, and one at 5 stays at the left edge.
    for (; i < count - 1 && minute->mins[i].time < markTime; ++i) {
        previousX = x;
        x += step;
    }
    // Stopped at a point at or after the mark: the anchor is the point before it.
    const bool reachedMark = minute->mins[i].time >= markTime;
    const float anchorX = reachedMark && i > 0 ? previousX : x;
    // Two pixels below the middle of the rectangle.
    return {anchorX, float(rt.y + rt.height * 0.5 + 2)};
}
