/*
 * Draws the fixed parts of the chart: the border, the pane edges, the dashed grid and the price
 * labels in the left column. drawAsix works from the layout rectangles, while drawLeftText takes
 * its range from candleScale, the range the candles are drawn with, so that labels and candles
 * agree when Bollinger bands widen it. Labels pass through drawAxisLabel, which shrinks the font
 * to fit the column.
 */
#include "Market/View/KLineChartView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/Tech/CBOLL.h"
#include "Graphics/TextLayout.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

void line(GraphicsContext& context, Point from, Point to, const Color& colour)
{
    const Point points[] = {from, to};
    Gdip::drawLine(&context, points, 2, colour, 1);
}

void dashedLine(GraphicsContext& context, Point from, Point to, const Color& colour)
{
    const Point points[] = {from, to};
    Gdip::drawDashLine(&context, points, 2, colour, 1);
}

}  // namespace

// The frame, the edges of the panes, four dashed lines across the price pane and one across the
// middle of the indicator pane. Drawn also while no bars are held.
void KLineChartView::drawAsix(GraphicsContext& context, const Rect& rect) const
{
    const Color border = namedColor("clrBorder");
    Gdip::drawRect(&context, frameOutline(rect), border);
    drawTopStripRule(context);
    const double priceRight = rtKLine_.x + rtKLine_.width;
    if (drawsPriceTopEdge())
        line(context, {rtLeftText_.x, rtKLine_.y}, {priceRight, rtKLine_.y}, border);
    const double priceBottom = rtKLine_.y + rtKLine_.height;
    line(context, {priceBottomEdgeLeft(), priceBottom}, {priceRight, priceBottom}, border);
    // Cut to whole points: a pane 203 high gives steps of 40, lines at 40, 80, 120 and 160, and a
    // last gap of 43.
    const auto gridStep = static_cast<int32_t>(rtKLine_.height / 5);
    for (int i = 1; i <= 4; ++i) {
        const double y = rtKLine_.y + i * gridStep;
        dashedLine(context, {rtKLine_.x, y}, {priceRight, y}, border);
    }
    const double techBottom = rtTech_.y + rtTech_.height;
    line(context, {rtLeftText_.x, techBottom}, {rtTech_.x + rtTech_.width, techBottom}, border);
    if (drawsTechMidline()) {
        const double middle = rtTech_.y + rtTech_.height / 2;
        dashedLine(context, {rtTech_.x, middle}, {rtTech_.x + rtTech_.width, middle}, border);
    }
    const double separator = rtLeftText_.x + rtLeftText_.width;
    line(context, {separator, rtLeftText_.y}, {separator, rtBottomText_.y}, border);
}

Rect KLineChartView::frameOutline(const Rect& bounds) const
{
    // The outline leaves out the top and bottom strips, and is one narrower so that its right edge
    // falls inside the bounds.
    return {bounds.x, bounds.y + rtTopText_.height, bounds.width - 1,
        bounds.height - rtTopText_.height - rtBottomText_.height};
}

// Six prices down the price pane: its top, four steps of a fifth and its bottom. The first and
// last sit inside the pane's edges, the others centred on the grid lines.
void KLineChartView::drawLeftText() const
{
    const PriceScale scale = candleScale();
    const auto top = static_cast<int32_t>(scale.max);
    const auto bottom = static_cast<int32_t>(scale.min);
    const int32_t step = (top - bottom) / 5;
    const int height = StandardFonts::GetSysFontHeight();
    const int width = Util::GetLenCount(DataEngine::Instance().getSecurityType());
    const int digits = DataEngine::Instance().getSecurityBit();
    for (int k = 0; k <= 5; ++k) {
        // The last label takes the bottom itself, since the whole-number step loses the remainder:
        // 1234 to 1000 steps by 46, and five steps would end at 1004.
        const int32_t price = k == 5 ? bottom : top - k * step;
        double y = rtKLine_.y + k * (rtKLine_.height / 5) - height / 2;
        if (k == 0)
            y = rtKLine_.y;
        else if (k == 5)
            y = rtKLine_.y + rtKLine_.height - height;
        drawAxisLabel(Util::FormatPrice(price, width, digits), y, height);
    }
}

void KLineChartView::drawAxisLabel(const std::string& text, double y, double height) const
{
    constexpr double kGapBeforePanes = 2;
    constexpr double kSmallestFontSize = 9;
    const double room = rtLeftText_.width - kGapBeforePanes;
    // A column narrower than the gap would give a negative room, so the fit gets 0 at least. The
    // size found is then cut down to a whole number, and that cut cannot make the text wider.
    const double size = TextLayout::fittingFontSize(
        text, StandardFonts::GetSysFont2(fontsize), std::max(room, 0.0), kSmallestFontSize);
    Gdip::drawStringInRect2({.fontSize = static_cast<int>(size), .verticallyCentred = true}, text,
        {rtLeftText_.x, y, room, height}, TextAlignment::Right, namedColor("clrRise"));
}
