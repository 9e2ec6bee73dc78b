/*
 * Turns the engine's Level-2 minute records into graphs and text rows inside a rectangle the chart
 * supplies. drawPane picks one series, draws its graph and then its texts, so the texts lie on
 * top. Minute i is placed by firstX and step, which hold the two ways charts lay out their
 * minutes; the texts follow the cursor copied in at construction. No series is kept here: each
 * draw reads the engine again, and empty data leaves the graph undrawn.
 */
#include "Market/View/Level2MinutePanes.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kTextSize = 13;

UIColor namedColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::white());
}

float textHeight()
{
    return float(StandardFonts::GetSysFontHeight2(kTextSize));
}

void drawText(const std::string& text, const Rect& rt, bool centred, const UIColor& clr)
{
    Gdip::drawStringInRect2(
        {.fontSize = kTextSize, .verticallyCentred = centred}, text, rt, TextAlignment::Left, clr);
}

// The values the engine really holds: its count, as far as the array reaches.
int heldCount(int32_t count, std::size_t stored)
{
    // A negative count must become 0 before the cast, which would otherwise make it huge. A count
    // of 5 with 3 values stored gives 3, and -1 gives 0, so loops up to the result stay inside the
    // array.
    return int(std::min<std::size_t>(std::size_t(std::max(count, 0)), stored));
}

int heldDDX()
{
    const auto& level2 = DataEngine::Instance().level2();
    return heldCount(level2.minddx_count, level2.minddx_ddx.size());
}

int heldDiffer()
{
    const auto& level2 = DataEngine::Instance().level2();
    return heldCount(level2.mindiffer_count, level2.mindiffer_value.size());
}

void drawBar(
    GraphicsContext* context, float x, float from, float to, const UIColor& clr, float width)
{
    const Point pts[2] = {{x, from}, {x, to}};
    Gdip::drawLine(context, pts, 2, clr, width);
}

void drawZeroLine(GraphicsContext* context, const Rect& rt, float y)
{
    const Point pts[2] = {{rt.x, y}, {rt.x + rt.width, y}};
    Gdip::drawDashLine(context, pts, 2, namedColor("clrBorder"), 1);
}

std::string formatted(const char* format, double value)
{
    // snprintf stops at 47 characters and a terminator, so an extremely long value is cut short
    // rather than written past the buffer.
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void Level2MinutePanes::clearSeries()
{
    // The series are shared through the engine, so they are gone for every chart that draws them,
    // not just for the caller.
    DataEngine::Instance().forgetLevel2MinuteSeries();
}

float Level2MinutePanes::step(const Rect& rt) const
{
    // The 2 pixels taken off are one at each side, matching the pixel firstX adds. An inset width
    // of 484 over 241 minutes gives 482 / 241 = 2 a minute. pointCount is a divisor and must be
    // above 0.
    const float width = mapping_.inset ? float(rt.width - 2) : float(rt.width);
    return width / float(mapping_.pointCount);
}

float Level2MinutePanes::firstX(const Rect& rt) const
{
    return float(rt.x) + (mapping_.inset ? 1.0f : 0.0f);
}

void Level2MinutePanes::drawPane(Series series, GraphicsContext* context, const Rect& pane) const
{
    switch (series) {
    case Series::MinuteDDX: drawDDXPane(context, pane); break;
    case Series::OrderCountDifference: drawVolDiffPane(context, pane); break;
    case Series::BuySellVolume: drawBuySellPane(context, pane); break;
    }
}

void Level2MinutePanes::drawDDXPane(GraphicsContext* context, const Rect& pane) const
{
    // The graph gives up the top 2 points while the texts start at the pane's own top: the
    // minute's value in the left half, the accumulated one in the right.
    drawMinDDX(context, {pane.x, pane.y + 2, pane.width, pane.height - 2});
    const double half = pane.width * 0.5;
    drawMinDDXText({pane.x, pane.y, half, pane.height});
    drawMinDDXText2({pane.x + half, pane.y, half, pane.height});
}

void Level2MinutePanes::drawVolDiffPane(GraphicsContext* context, const Rect& pane) const
{
    // Here the text shares the graph's rectangle, so it sits 2 points lower than in the other
    // panes.
    const Rect graph{pane.x, pane.y + 2, pane.width, pane.height - 2};
    drawVolDiff(context, graph);
    drawVolDiffText(graph);
}

void Level2MinutePanes::drawBuySellPane(GraphicsContext* context, const Rect& pane) const
{
    drawBuySellVol(context, {pane.x, pane.y + 2, pane.width, pane.height - 2});
    drawBuySellText(pane);
}

void Level2MinutePanes::drawMinDDX(GraphicsContext* context, const Rect& rt) const
{
    const std::vector<float>& values = DataEngine::Instance().level2().minddx_ddx;
    const int count = heldDDX();
    if (count == 0) {
        return;
    }
    // Keeps one text row free above the bars.
    const float top = float(rt.y) + textHeight();
    const float bottom = float(rt.y + rt.height);
    // Because min starts at 0, values that are all positive leave it there. For 2 and 5, max is 5
    // and min 0, their product is 0, so span is 5 and the zero line falls at bottom - 1, giving
    // the bars the full height.
    float max = -9999.0f;
    float min = 0.0f;
    for (int i = 0; i < count; ++i) {
        max = std::max(max, values[i]);
        min = std::min(min, values[i]);
    }
    const float larger = std::max(std::fabs(max), std::fabs(min));
    const float span = max * min < 0 ? std::fabs(max) + std::fabs(min) : larger;
    // Each side scaled to its own extreme; with no value off zero the line lies at the bottom,
    // as for values that are all positive.
    const float zero = span > 0 ? (bottom - top) * larger / span + top - 1 : bottom - 1;
    // Also the bar's thickness, so neighbouring minutes touch.
    const float width = step(rt);
    const UIColor rise = namedColor("clrRise");
    const UIColor fall = namedColor("clrFall");
    drawZeroLine(context, rt, zero);
    for (int i = 0; i < count; ++i) {
        // Positive values use the range from top to zero - 2 and the rest that from zero to bottom
        // - 1. A value of exactly 0 takes the lower range but the rising colour.
        const float v = values[i];
        const float x = float(i) * width + firstX(rt);
        const float y = v > 0 ? Util::mappingAsixYValue(max, 0, v, top, zero - 2)
                              : Util::mappingAsixYValue(0, min, v, zero, bottom - 1);
        drawBar(context, x, zero, y, v >= 0 ? rise : fall, width);
    }
}

void Level2MinutePanes::drawVolDiff(GraphicsContext* context, const Rect& rt) const
{
    const std::vector<int32_t>& values = DataEngine::Instance().level2().mindiffer_value;
    const int count = heldDiffer();
    if (count == 0) {
        return;
    }
    const float top = float(rt.y);
    const float bottom = float(rt.y + rt.height);
    // Held in 64 bits because the product of two 32-bit extremes, or the sum of their magnitudes,
    // can overflow 32.
    int64_t max = -9999;
    int64_t min = 9999;
    for (int i = 0; i < count; ++i) {
        max = std::max<int64_t>(max, values[i]);
        min = std::min<int64_t>(min, values[i]);
    }
    // Zero only when all the values are 0, and then the line goes to the middle instead of
    // dividing by zero. With extremes 30 and -10 the span is 40: between top 100 and bottom 200
    // the line lies at 0.75 * 100 + 100 + 1 = 176.
    const int64_t span = std::llabs(max) + std::llabs(min);
    // The zero line divides the height in proportion to the two extremes.
    const float zero = span == 0 ? float(top + (bottom - top) * 0.5)
                                 : float(std::llabs(max)) / float(span) * (bottom - top) + top + 1;
    const float width = step(rt);
    // True only when the extremes have opposite signs; with a 0 or a single sign no bar is
    // shifted.
    const bool bothSides = max * min < 0;
    const UIColor rise = namedColor("clrRise");
    const UIColor fall = namedColor("clrFall");
    drawZeroLine(context, rt, zero);
    for (int i = 0; i < count; ++i) {
        const int32_t v = values[i];
        double x = float(i) * width + firstX(rt);
        // Thin bars would touch across the zero line: the rising ones move half a pixel.
        if (bothSides && v >= 0 && i > 0 && width <= 1.0f) {
            x += 0.5;
        }
        const float y = v >= 1
            ? Util::mappingAsixYValue(float(max), 0, float(std::llabs(v)), top, zero - 2)
            : Util::mappingAsixYValue(0, float(min), float(v), zero, bottom - 1);
        drawBar(context, float(x), zero, y, v >= 0 ? rise : fall, width);
    }
}

void Level2MinutePanes::drawBuySellVol(GraphicsContext* context, const Rect& rt) const
{
    const auto& rows = DataEngine::Instance().level2().level2minbuysellvollist;
    if (rows.empty()) {
        return;
    }
    // One maximum over buys and sells puts both lines on the same scale. A negative maximum is
    // turned positive as soon as it is met, so a first value of -5 leaves 5, and max is not
    // negative after that.
    int32_t max = -99999;
    for (const auto& row : rows) {
        for (int32_t value : {row->numbuy, row->numsell}) {
            if (value > max) {
                max = value;
            }
            if (max < 0) {
                max = max == INT32_MIN ? INT32_MAX : -max;
            }
        }
    }
    // The cap limits the points drawn, not the scale: of 300 rows with a cap of 241 the first 241
    // are drawn, yet max was taken over all 300.
    const int count = std::min(int(rows.size()), mapping_.buySellCap);
    const float top = float(rt.y) + textHeight();
    const float bottom = float(rt.y + rt.height - 1);
    std::vector<Point> buy(count);
    std::vector<Point> sell(count);
    float x = firstX(rt);
    const float width = step(rt);
    for (int i = 0; i < count; ++i) {
        // The cast to int drops the fraction, so 57.8 becomes 57 and the line's points lie on
        // whole rows.
        buy[i] = {x,
            double(
                int(Util::mappingAsixYValue(float(max), 0, float(rows[i]->numbuy), top, bottom)))};
        sell[i] = {x,
            double(
                int(Util::mappingAsixYValue(float(max), 0, float(rows[i]->numsell), top, bottom)))};
        x += width;
    }
    // Sell is drawn second and covers buy where the two lines coincide.
    Gdip::drawLine(context, buy.data(), count, namedColor("clrRise"), 1);
    Gdip::drawLine(context, sell.data(), count, namedColor("clrFall"), 1);
}

void Level2MinutePanes::drawBuySellText(const Rect& rt) const
{
    const auto& rows = DataEngine::Instance().level2().level2minbuysellvollist;
    if (rows.empty()) {
        return;
    }
    // The last index, not the count: with 10 rows it is 9. Minutes 0 to 8 pick their own row; -1
    // turns into 4294967295 in the unsigned comparison, fails it and falls back to row 9, as
    // minute 9 itself does.
    const int last = int(rows.size()) - 1;
    // Before the first touch, and with no minute or one past the rows, the newest row.
    const bool atCursor = cursor_.panelCreated && uint32_t(cursor_.selindex) < uint32_t(last);
    Level2MinBuySellVolItem& row = *rows[atCursor ? cursor_.selindex : last];
    const double half = int(rt.width / 2);
    const double height = textHeight();
    drawText(
        "总买 " + row.getNumBuyString(), {rt.x, rt.y, half, height}, true, namedColor("clrRise"));
    drawText("总卖 " + row.getNumSellString(), {rt.x + half, rt.y, half, height}, true,
        namedColor("clrFall"));
}

std::string Level2MinutePanes::getMinDDX() const
{
    const int count = heldDDX();
    // Without a cursor, or past the values held, this shows a zero and not the day's figure; the
    // day's figure appears in the accumulated text beside it.
    if (cursor_.selindex < 0 || cursor_.selindex >= count) {
        return "DDX:0.000";
    }
    return formatted("DDX:%.3f", DataEngine::Instance().level2().minddx_ddx[cursor_.selindex]);
}

void Level2MinutePanes::drawMinDDXText(const Rect& rt) const
{
    drawText(getMinDDX(), rt, false, namedColor("clrWhiteText"));
}

void Level2MinutePanes::drawMinDDXText2(const Rect& rt) const
{
    // Room for the label; the value starts where this ends, so the two must use the same width.
    const double labelWidth = 3.0 * StandardFonts::GetSysFontWidth(kTextSize);
    drawText("累积:", {rt.x, rt.y, labelWidth, rt.height}, false, namedColor("clrWhiteText"));
    DataEngine& engine = DataEngine::Instance();
    std::string value;
    // Adds up every minute to the cursor's, that one included: for 0.1, 0.2 and 0.3 with minute 1
    // selected the text is 0.300. With no usable minute the day's figure from the summary takes
    // its place.
    if (cursor_.selindex >= 0 && cursor_.selindex < heldDDX()) {
        float sum = 0;
        for (int i = 0; i <= cursor_.selindex; ++i) {
            sum += engine.level2().minddx_ddx[i];
        }
        value = formatted("%.3f", sum);
    } else {
        value = getCalc();
    }
    drawText(value, {rt.x + labelWidth, rt.y, rt.width - labelWidth, rt.height}, false,
        namedColor("clrText"));
}

std::string Level2MinutePanes::getCalc()
{
    const auto& capital = DataEngine::Instance().level2().capitalinfoitem;
    // The summary is a separate record from the minute series, so it can be absent while they are
    // held.
    return capital != nullptr ? capital->getDDXString() : std::string();
}

std::string Level2MinutePanes::getVolDiff() const
{
    DataEngine& engine = DataEngine::Instance();
    // Only -1 asks for the day's figure. Another minute without a held value gives an empty text,
    // so a cursor beyond the data does not show the day's total as if it were that minute's.
    if (cursor_.selindex == -1) {
        const auto& capital = engine.level2().capitalinfoitem;
        return capital != nullptr ? "单数差:" + capital->getDCString() : std::string();
    }
    if (cursor_.selindex < 0 || cursor_.selindex >= heldDiffer()) {
        return {};
    }
    return "单数差:" + std::to_string(engine.level2().mindiffer_value[cursor_.selindex]);
}

void Level2MinutePanes::drawVolDiffText(const Rect& rt) const
{
    drawText(getVolDiff(), rt, false, namedColor("clrWhiteText"));
}
