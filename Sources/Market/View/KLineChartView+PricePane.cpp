/*
 * Draws the price pane: candles over the window, then either the Bollinger lines or the moving
 * averages. candleScale fixes the range, AxisBand turns values into rows, and addCandle sorts the
 * shapes into rising and falling paths that drawKLine paints together. The paths in candles_ and
 * lines_ are members that the indicator pane fills as well, so they have to be painted before that
 * pane reuses them.
 */
#include "Market/View/KLineChartView.h"

#include "Market/View/AverageLines.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/Tech/CBOLL.h"
#include "Market/Tech/CMA.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Zero within a tolerance, so rounding left in a float still counts as no value.
bool bandMissing(float value)
{
    const double v = value;
    return v > -0.0000001 && v < 0.0000001;
}

// A bar with no band yet has all three lines at zero.
bool bandMissing(const BOLL_VALUE& band)
{
    return bandMissing(band.m_fMidVal) && bandMissing(band.m_fLowerVal) &&
        bandMissing(band.m_fUpperVal);
}

// With two digits 12.34 becomes 1234, and back with toPrice; zero digits leave the value as it is.
float scaledToPrice(float value, int digits, bool toPrice)
{
    for (int i = 0; i < digits; ++i)
        value = toPrice ? value / 10.0f : value * 10.0f;
    return value;
}

}  // namespace

Color KLineChartView::namedColor(const char* key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(Color::white());
}

KLineChartView::PriceScale KLineChartView::candleScale() const
{
    PriceScale scale{static_cast<float>(maxpricevalue), static_cast<float>(minpricevalue)};
    if (m_seltech != BOLL)
        return scale;
    const auto& boll = DataEngine::Instance().kline().m_boll;
    float bandMax = 0;
    float bandMin = 0;
    if (!boll || !boll->getMaxMinInfo(window_.drawn, m_offset, bandMax, bandMin))
        return scale;
    const int digits = DataEngine::Instance().getSecurityBit();
    // The bands can widen the range but not narrow it: prices from 1000 to 1234 with bands from
    // 9.90 to 12.80 at two digits give 990 to 1280. Without band values the price range stands.
    scale.max = std::max(scale.max, scaledToPrice(bandMax, digits, false));
    scale.min = std::min(scale.min, scaledToPrice(bandMin, digits, false));
    return scale;
}

void KLineChartView::drawKLine(GraphicsContext& context) const
{
    if (window_.empty())
        return;
    const auto& kline = DataEngine::Instance().kline();
    const KLineArray& bars = *kline.stk_kline;
    const PriceScale scale = candleScale();
    const int32_t top = static_cast<int32_t>(rtKLine_.y) + priceBandInset();
    const int32_t bottom = static_cast<int32_t>(rtKLine_.y + rtKLine_.height) - priceBandInset();
    const auto paneLeft = static_cast<int32_t>(rtKLine_.x);

    // The candles use whole-number limits, as the price labels do; the average and Bollinger lines
    // below keep the fractions.
    const AxisBand band{std::trunc(scale.max), std::trunc(scale.min), top, bottom};
    candles_.clear();
    for (int32_t k = 0; k < window_.drawn; ++k) {
        const KLineItem& bar = bars[static_cast<size_t>(window_.first + k)];
        addCandle(bar, window_.slotLeft(k, paneLeft, m_kItemWidth), band);
    }
    candles_.riseStroke.stroke(context, namedColor("clrRise"), false);
    candles_.fallFill.fill(context, namedColor("clrkfall"));
    candles_.fallStroke.stroke(context, namedColor("clrkfall"), false);
    drawBarMarks(context, band);

    if (m_seltech == BOLL) {
        drawBoll(context, {scale.max, scale.min, top, bottom});
    } else if (kline.m_ma) {
        addAverageSegments(lines_, kline.m_ma->m_maValue(), window_, paneLeft, m_kItemWidth,
            {scale.max, scale.min, top, bottom});
        strokeAverageLines(context, lines_);
    }
}

// Rising bodies are outlines `m_ksize` wide, falling ones filled `m_ksize` + 1 wide; a body whose
// open and close fall on one row is a cross line. Every line lies on whole pixels.
void KLineChartView::addCandle(const KLineItem& bar, int32_t x, const AxisBand& band) const
{
    // A record without prices leaves its slot blank instead of giving a cross line at price 0.
    if (bar.open == 0 && bar.high == 0 && bar.low == 0)
        return;
    const Prices p = pricesOf(bar);
    const int32_t yO = band.rowOf(static_cast<float>(p.open));
    const int32_t yH = band.rowOf(static_cast<float>(p.high));
    const int32_t yL = band.rowOf(static_cast<float>(p.low));
    const int32_t yC = band.rowOf(static_cast<float>(p.close));
    // With m_ksize 7 and the centre at 20 the body starts at 16 and the wick stands at 19.5, the
    // middle of the seven columns 16 to 22.
    const int32_t left = KLineWindow::centre(x, m_kItemWidth) - m_ksize / 2 - 1;
    const double wick = left + m_ksize / 2 + 0.5;
    const int32_t bodyTop = std::min(yO, yC);
    const int32_t bodyBottom = std::max(yO, yC);

    bool rising;
    if (yO == yC) {
        rising = crossRises(bar, p);
        SegmentPath& path = rising ? candles_.riseStroke : candles_.fallStroke;
        path.addSegment({static_cast<double>(left), yO + 0.5}, {left + m_ksize + 1.0, yC + 0.5});
    } else {
        rising = p.close >= p.open;
        // The halves centre a one-pixel line on its row: a body from 100 to 110 gives an outline
        // from 100.5 to 109.5, which covers the rows 100 to 109, the same as the fill of a falling
        // body.
        if (rising)
            candles_.riseStroke.addRect(
                {left + 0.5, bodyTop + 0.5, m_ksize - 1.0, bodyBottom - bodyTop - 1.0});
        else
            candles_.fallFill.addRect({static_cast<double>(left), static_cast<double>(bodyTop),
                m_ksize + 1.0, static_cast<double>(bodyBottom - bodyTop)});
    }
    SegmentPath& wicks = rising ? candles_.riseStroke : candles_.fallStroke;
    // Drawn where the high or the low leaves the body's rows, so a wick does not run through an
    // outlined body.
    if (yH < bodyTop)
        wicks.addSegment({wick, static_cast<double>(yH)}, {wick, static_cast<double>(bodyTop)});
    if (yL > bodyBottom)
        wicks.addSegment({wick, bodyBottom + 1.0}, {wick, yL + 1.0});
}

// A bar that opens and closes at one price takes its colour from the bar before.
bool KLineChartView::crossRises(const KLineItem& bar, const Prices& p) const
{
    if (p.open > p.close)
        return false;
    if (p.open < p.close)
        return true;
    // A bar with no predecessor counts as falling.
    if (bar.preKItem == nullptr)
        return false;
    const Prices before = pricesOf(*bar.preKItem);
    // Equal closes pass the question to the earlier bar's own open and close, where equal prices
    // count as rising; no bar further back is read.
    if (p.close != before.close)
        return p.close > before.close;
    return before.open <= before.close;
}

// The bands are in price units, the candle scale in scaled prices.
void KLineChartView::drawBoll(GraphicsContext& context, const AxisBand& candles) const
{
    const auto& boll = DataEngine::Instance().kline().m_boll;
    if (!boll)
        return;
    const int digits = DataEngine::Instance().getSecurityBit();
    const AxisBand axis{scaledToPrice(candles.max, digits, true),
        scaledToPrice(candles.min, digits, true), candles.top, candles.bottom};
    for (SegmentPath& line : lines_)
        line.clear();
    const BOLL_VALUE* previous = nullptr;
    const auto paneLeft = static_cast<int32_t>(rtKLine_.x);
    for (int32_t k = 0; k < window_.drawn; ++k) {
        const BOLL_VALUE* record = boll->getValue(window_.first + k);
        const int32_t x = window_.slotLeft(k, paneLeft, m_kItemWidth);
        const int32_t centre = KLineWindow::centre(x, m_kItemWidth);
        // The first drawn bar has no previous record, so the lines start at the second.
        if (record != nullptr && !bandMissing(*record) && previous != nullptr) {
            // The first band after bars without one starts with a stub at its own bar.
            const bool fresh = bandMissing(previous->m_fMidVal);
            const BOLL_VALUE& from = fresh ? *record : *previous;
            // A stub runs from the slot's middle to the bar's centre; otherwise the segment begins
            // one pitch back, at the earlier bar's centre.
            const double fromX = fresh ? x + m_kItemWidth / 2 : centre - m_kItemWidth;
            const std::array<std::pair<float, float>, 3> values = {{
                {from.m_fMidVal, record->m_fMidVal},
                {from.m_fUpperVal, record->m_fUpperVal},
                {from.m_fLowerVal, record->m_fLowerVal},
            }};
            for (size_t line = 0; line < values.size(); ++line)
                lines_[line].addSegment(
                    {fromX, static_cast<double>(axis.rowOf(values[line].first))},
                    {static_cast<double>(centre),
                        static_cast<double>(axis.rowOf(values[line].second))});
        }
        // Kept even when null or without a band, so a line does not bridge a gap.
        previous = record;
    }
    static const char* const kColours[] = {"clrLine1", "clrLine2", "clrLine3"};
    for (size_t line = 0; line < 3; ++line)
        lines_[line].stroke(context, namedColor(kColours[line]), true);
}
