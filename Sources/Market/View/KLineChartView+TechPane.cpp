/*
 * Draws the lower pane: the chosen indicator over the bars of the window, with scale labels to its
 * left. drawTech empties lines_, sets the rows of the pane and hands over by indicator; the range
 * comes from the calculator, or is fixed at 0 to 100 for KDJ and RSI. addLineSegments appends to
 * lines_ and strokeTechLines paints what was gathered, so clearing, adding and stroking must keep
 * that order. Volume and histogram bars go through candles_, which the price pane uses too and
 * which is therefore emptied first.
 */
#include "Market/View/KLineChartView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CDMA.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Market/Tech/CVolume.h"
#include "Market/Tech/CWR.h"
#include "Market/View/AverageLines.h"
#include "Market/CustomClasses/Gdip.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Line segments of up to four values per record, from each bar's predecessor in the window.
// Rows may be clamped into the band (the fixed 0 to 100 scale of KDJ).
template <size_t Lines, typename Calculator, typename Values>
void addLineSegments(std::array<SegmentPath, 4>& paths, const Calculator& calculator,
    const KLineWindow& window, int32_t paneLeft, int32_t pitch, const AxisBand& band, bool clamp,
    const Values& values)
{
    // J is 3K - 2D and can leave the scale: K 90 and D 70 give 130, which clamping puts on the top
    // row instead of above the pane.
    const auto rowOf = [&](float value) {
        const int32_t row = band.rowOf(value);
        return static_cast<double>(clamp ? std::clamp(row, band.top, band.bottom) : row);
    };
    // The first bar of the window serves as a starting point, so a window of one bar draws no
    // line, and none enters from the bar left of it.
    const auto* previous = calculator.getValue(window.first);
    for (int32_t k = 1; k < window.drawn; ++k) {
        const auto* current = calculator.getValue(window.first + k);
        if (previous != nullptr && current != nullptr) {
            const std::array<float, Lines> from = values(*previous);
            const std::array<float, Lines> to = values(*current);
            const double x = KLineWindow::centre(window.slotLeft(k, paneLeft, pitch), pitch);
            for (size_t line = 0; line < Lines; ++line)
                paths[line].addSegment({x - pitch, rowOf(from[line])}, {x, rowOf(to[line])});
        }
        // Set also when null, so a missing record breaks the line instead of being bridged.
        previous = current;
    }
}

// Equal limits pass, as for an indicator that stays flat; a NaN or infinite limit, or a maximum
// below the minimum, fails.
bool usableRange(float max, float min)
{
    return std::isfinite(max) && std::isfinite(min) && max >= min;
}

}  // namespace

void KLineChartView::strokeTechLines(GraphicsContext& context, size_t count) const
{
    static const char* const kColours[] = {"clrLine1", "clrLine2", "clrLine3"};
    for (size_t line = 0; line < count; ++line)
        lines_[line].stroke(context, namedColor(kColours[line]), true);
}

// The indicator of the lower pane over the window, with three scale labels beside it. An
// indicator that cannot cover the window, or has no values in it, leaves the pane empty.
void KLineChartView::drawTech(GraphicsContext& context) const
{
    if (window_.empty())
        return;
    const auto& kline = DataEngine::Instance().kline();
    // The rows stay one inside the pane's edges: from 300 with a height of 100 they run from 301
    // to 399. The two limits of 0 are filled in later, once a range is known.
    const AxisBand band{0, 0, static_cast<int32_t>(rtTech_.y + 1),
        static_cast<int32_t>(rtTech_.y + 1 + (rtTech_.height - 2))};
    for (SegmentPath& line : lines_)
        line.clear();
    switch (m_seltech) {
    case VOL:
    // The Bollinger lines belong to the price pane, so the lower pane shows volume for them.
    case BOLL: drawVolumePane(context, band); return;
    case MACD: drawMacdPane(context, band); return;
    case KDJ:
    case RSI: {
        const AxisBand fixed{100, 0, band.top, band.bottom};
        // Written before the calculator is tested, so the scale stands even without values.
        drawTechText(m_seltech, fixed.max, fixed.min);
        if (m_seltech == KDJ && kline.m_kdj) {
            addLineSegments<3>(lines_, *kline.m_kdj, window_, paneLeft(), m_kItemWidth, fixed, true,
                [](const KDJ_VALUE& v) {
                    return std::array{v.K, v.D, v.J};
                });
        } else if (m_seltech == RSI && kline.m_rsi) {
            addLineSegments<3>(lines_, *kline.m_rsi, window_, paneLeft(), m_kItemWidth, fixed,
                false, [](const RSI_VALUE& v) {
                    return std::array{v.dRSI1, v.dRSI2, v.dRSI3};
                });
        }
        strokeTechLines(context, 3);
        return;
    }
    case BIAS:
        drawLinePane<3>(context, kline.m_bias.get(), band, [](const BIAS_VALUE& v) {
            return std::array{v.dBIAS1, v.dBIAS2, v.dBIAS3};
        });
        return;
    case CCI:
        drawLinePane<1>(context, kline.m_cci.get(), band,
            [](const CCI_VALUE& v) { return std::array{v.dCCI}; });
        return;
    case WR:
        drawLinePane<2>(context, kline.m_wr.get(), band, [](const WR_VALUE& v) {
            return std::array{v.m_fWRVal1, v.m_fWRVal2};
        });
        return;
    case DMA:
        drawLinePane<2>(context, kline.m_dma.get(), band, [](const DMA_VALUE& v) {
            return std::array{v.m_fDDDVal, v.m_fAMAVal};
        });
        return;
    default: drawSeriesPane(context, band); return;
    }
}

// The path for indicators scaled by their own values. The lambda picks as many floats from a
// record as Lines says, and that number also sets how many paths are stroked. The band is a copy,
// so the limits written into it do not reach the caller.
template <size_t Lines, typename Calculator, typename Values>
void KLineChartView::drawLinePane(GraphicsContext& context, const Calculator* calculator,
    AxisBand band, const Values& values) const
{
    // The tests run left to right: getMaxMinInfo needs a calculator and fills the limits that
    // usableRange then judges. The labels come after them, so a failed test leaves no scale
    // behind.
    if (calculator == nullptr ||
        !calculator->getMaxMinInfo(window_.drawn, m_offset, band.max, band.min) ||
        !usableRange(band.max, band.min))
        return;
    drawTechText(m_seltech, band.max, band.min);
    addLineSegments<Lines>(
        lines_, *calculator, window_, paneLeft(), m_kItemWidth, band, false, values);
    strokeTechLines(context, Lines);
}

// A histogram of twice the DIF less the DEA from the zero row, then the two lines.
void KLineChartView::drawMacdPane(GraphicsContext& context, AxisBand band) const
{
    const auto& macd = DataEngine::Instance().kline().m_macd;
    if (!macd || !macd->getMaxMinInfo(window_.drawn, m_offset, band.max, band.min) ||
        !usableRange(band.max, band.min))
        return;
    drawTechText(MACD, band.max, band.min);
    candles_.clear();
    const double zero = band.rowOf(0);
    for (int32_t k = 0; k < window_.drawn; ++k) {
        const MACD_VALUE* value = macd->getValue(window_.first + k);
        if (value == nullptr)
            continue;
        const double x =
            KLineWindow::centre(window_.slotLeft(k, paneLeft(), m_kItemWidth), m_kItemWidth);
        // DIF 0.5 and DEA 0.3 give a bar up to 0.4; a difference of 0 counts as falling and has no
        // length.
        const double bar = band.rowOf(2 * value->dDIF - 2 * value->dDEA);
        SegmentPath& path =
            value->dDIF - value->dDEA > 0 ? candles_.riseStroke : candles_.fallStroke;
        path.addSegment({x, zero}, {x, bar});
    }
    candles_.riseStroke.stroke(context, namedColor("clrRise"), true);
    candles_.fallStroke.stroke(context, namedColor("clrkfall"), true);
    addLineSegments<2>(
        lines_, *macd, window_, paneLeft(), m_kItemWidth, band, false, [](const MACD_VALUE& v) {
            return std::array{v.dDIF, v.dDEA};
        });
    strokeTechLines(context, 2);
}

// Volume bars from zero, rising ones outlined and falling or flat ones filled, under the four
// volume averages.
void KLineChartView::drawVolumePane(GraphicsContext& context, AxisBand band) const
{
    const auto& kline = DataEngine::Instance().kline();
    int32_t max = 0;
    int32_t min = 0;
    if (!kline.m_vol || !kline.m_vol->getMaxMinInfo(window_.drawn, m_offset, max, min))
        return;
    if (m_seltech == VOL)
        drawVolumeText(VolumeScale::of(max, min));
    else
        drawTechText(m_seltech, static_cast<float>(max), static_cast<float>(min));
    const KLineArray& bars = *kline.stk_kline;
    // Bars are measured from 0 and not from the smallest volume, so their heights compare as the
    // volumes do.
    const AxisBand volumes{
        static_cast<float>(static_cast<uint32_t>(max)), 0, band.top, band.bottom};
    candles_.clear();
    for (int32_t k = 0; k < window_.drawn; ++k) {
        const KLineItem& bar = bars[static_cast<size_t>(window_.first + k)];
        // Compared with the close before it: a close of 1010 after 1000 rises, even if the bar
        // opened at 1020 and its candle falls. The first drawn bar is compared with its own open.
        const int32_t reference =
            k > 0 ? bars[static_cast<size_t>(window_.first + k - 1)].close : bar.open;
        const int32_t y = volumes.rowOf(static_cast<float>(bar.vol));
        // The same sum as in addCandle, so a volume bar stands under its candle.
        const int32_t left =
            KLineWindow::centre(window_.slotLeft(k, paneLeft(), m_kItemWidth), m_kItemWidth) -
            m_ksize / 2 - 1;
        if (bar.close > reference) {
            // A volume that falls on the bottom row would give an outline of height -1, so it is
            // left out.
            if (y < band.bottom)
                candles_.riseStroke.addRect(
                    {left + 0.5, y + 0.5, m_ksize - 1.0, band.bottom - y - 1.0});
        } else {
            candles_.fallFill.addRect({static_cast<double>(left), static_cast<double>(y),
                m_ksize + 1.0, static_cast<double>(band.bottom - y)});
        }
    }
    candles_.riseStroke.stroke(context, namedColor("clrRise"), false);
    candles_.fallFill.fill(context, namedColor("clrkfall"));
    if (kline.m_vol) {
        addAverageSegments(lines_, kline.m_vol->m_VolValue(), window_, paneLeft(), m_kItemWidth,
            {static_cast<float>(max), static_cast<float>(min), band.top, band.bottom});
        strokeAverageLines(context, lines_);
    }
}

void KLineChartView::drawTechLabel(TechRow row, const std::string& text) const
{
    const int height = StandardFonts::GetSysFontHeight();
    // A pane from 300, 100 high, with a font 14 high has its labels at 300, 343 and 386, so the
    // outer two stay inside the pane.
    double y = rtTech_.y;
    if (row == TechRow::Middle)
        y = rtTech_.y + rtTech_.height / 2 - height / 2;
    else if (row == TechRow::Bottom)
        y = rtTech_.y + rtTech_.height - height;
    drawAxisLabel(text, y, height);
}

// The top, the middle and the bottom of the range.
void KLineChartView::drawTechText(int32_t tech, float max, float min) const
{
    const int width = techLabelWidth();
    // For these three the middle is labelled 0 whatever the limits: 3 and -1 would otherwise give
    // 1.
    const bool zeroMiddle = tech == DDX || tech == DDY || tech == DDZ;
    drawTechLabel(TechRow::Top, Util::FormatDStr2(max, width, 2));
    drawTechLabel(TechRow::Middle, Util::FormatDStr2(zeroMiddle ? 0 : (max + min) / 2, width, 2));
    drawTechLabel(TechRow::Bottom, Util::FormatDStr2(min, width, 2));
}

// Volumes are whole numbers cut to eight digits; the unit they were divided by stands a quarter
// of the pane above its bottom, in place of the 0.
void KLineChartView::drawVolumeText(const VolumeScale& scale) const
{
    drawTechLabel(TechRow::Top, std::to_string(scale.top));
    drawTechLabel(TechRow::Middle, std::to_string(volumeMiddleLabel(scale)));
    // A unit of 1 means nothing was divided, so there is no unit to write and the bottom can read
    // 0.
    if (scale.unit == 1) {
        drawTechLabel(TechRow::Bottom, "0");
        return;
    }
    const int height = StandardFonts::GetSysFontHeight();
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    std::string unit = "X";
    unit += std::to_string(scale.unit);
    drawVolumeUnitAbove(unit);
    // Two characters count as one font width, rounded up: X100 takes two widths, and so does X10.
    const double unitWidth = StandardFonts::GetSysFontWidth() * std::ceil(unit.size() / 2.0);
    Gdip::drawStringInRect2(style, unit,
        {rtLeftText_.x + (rtLeftText_.width - unitWidth) / 2,
            rtTech_.y + rtTech_.height - rtTech_.height / 4 - height / 2, unitWidth,
            static_cast<double>(height)},
        TextAlignment::Right, namedColor("clrRise"));
}

KLineChartView::VolumeScale KLineChartView::VolumeScale::of(int32_t max, int32_t min)
{
    constexpr size_t kDigits = 8;
    VolumeScale scale;
    scale.top = max;
    scale.bottom = min;
    const size_t length = std::to_string(scale.top).size();
    // 1234567890 has ten digits, so the unit grows to 100 and the top becomes 12345678; eight
    // digits or fewer are left alone. The unit has to start at 1 for this and for the test in
    // drawVolumeText.
    if (length > kDigits) {
        for (size_t i = kDigits; i < length; ++i)
            scale.unit *= 10;
        scale.top /= scale.unit;
        scale.bottom /= scale.unit;
    }
    return scale;
}
