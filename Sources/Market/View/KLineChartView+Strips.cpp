/*
 * Writes the two text strips: the averages at the top, and at the bottom either the dates at the
 * window's ends or the values of the lower pane's indicator. stripsFollowCursor decides for both
 * whether the bar under the cursor is read, and its index is window_.first plus m_selpos. The
 * cursor code tells the strips of a change after it has set the panel's visibility, which that
 * decision depends on. techValues turns the chosen indicator's record into label and text pairs,
 * which drawBottomText joins into one line.
 */
#include "Market/View/KLineChartView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CBOLL.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CDMA.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Market/Tech/CWR.h"
#include "Market/View/AverageLines.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>

// Whether the strips read the bar under the cursor: while a bar is selected and its float
// panel, where it has one, is shown (a zoom hides the panel and the cross but keeps the slot).
bool KLineChartView::stripsFollowCursor() const
{
    return m_selpos != -1 && !(m_floatpanel && m_floatpanel->isHidden());
}

// The four averages of the newest bar, or of the bar under the cursor, in four cells.
void KLineChartView::drawTopText() const
{
    const auto& ma = DataEngine::Instance().kline().m_ma;
    if (!ma || ma->m_maValue().empty())
        return;
    const auto held = static_cast<int32_t>(ma->m_maValue().size());
    // The newest held bar, which is not the newest shown one while the chart is scrolled back.
    int32_t index = held - 1;
    if (stripsFollowCursor()) {
        // A selection beyond the held averages leaves the strip blank instead of showing another
        // bar's values.
        if (window_.first + m_selpos < 0 || window_.first + m_selpos >= held)
            return;
        index = std::clamp(window_.first + m_selpos, 0, held - 1);
    }
    // The cell width is cut to whole points: a legend 290 wide has four cells of 72.
    const Rect legend = legendRect();
    drawAverageLegend(ma->m_maValue()[static_cast<size_t>(index)], {legend.x, legend.y},
        static_cast<int32_t>(legend.width / 4), legend.height, m_topTextFont);
}

void drawAverageLegend(
    const MA_VALUE& averages, Point origin, double cellWidth, double height, int fontSize)
{
    static constexpr std::array<const char*, 4> kLabels = {"5:", "10:", "20:", "30:"};
    const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
    const std::array<std::string, 4> values = {averages.getMa1String(format),
        averages.getMa2String(format), averages.getMa3String(format),
        averages.getMa4String(format)};
    // Looked up at the first call and kept for the rest of the run; a colour not found is drawn
    // white.
    static const std::array<std::optional<Color>, 4> colours = {MA_VALUE::getMa1Color(),
        MA_VALUE::getMa2Color(), MA_VALUE::getMa3Color(), MA_VALUE::getMa4Color()};
    for (size_t k = 0; k < kLabels.size(); ++k) {
        Gdip::drawStringInRect2({.fontSize = fontSize, .verticallyCentred = true},
            std::string(kLabels[k]) + values[k],
            {origin.x + static_cast<double>(k) * cellWidth, origin.y, cellWidth, height},
            TextAlignment::Left, colours[k].value_or(Color::white()));
    }
}

Rect KLineChartView::legendRect() const
{
    return {rtTopText_.x + 15, rtTopText_.y, rtTopText_.width - 30,
        static_cast<double>(StandardFonts::GetSysFontHeight())};
}

// The dates of the oldest and the newest drawn bar, at the two ends of the strip; while the
// float panel shows a bar, that bar's values of the lower pane's indicator, centred instead.
void KLineChartView::drawBottomText() const
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    // Nothing is written for two bars or fewer. An empty window has no last bar: with 0 drawn, the
    // index below would fall one before the first.
    if (!bars || bars->size() <= 2 || window_.empty())
        return;
    const auto held = static_cast<int32_t>(bars->size());
    const int32_t last = window_.first + window_.drawn - 1;
    if (window_.first < 0 || last >= held)
        return;
    const KLineItem& oldest = (*bars)[static_cast<size_t>(window_.first)];
    const KLineItem& newest = (*bars)[static_cast<size_t>(last)];
    const Rect strip = bottomStripRect();
    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    // A chart without a panel keeps its dates even while a bar is selected, unlike the averages
    // above, which follow the cursor without one.
    if (m_floatpanel && stripsFollowCursor()) {
        const int32_t selected = std::max(window_.first + m_selpos, 0);
        if (selected >= held)
            return;
        std::string legend;
        // An indicator with no record gives an empty list, and the strip is then empty rather than
        // back to the dates.
        for (const TechValue& value : techValues(static_cast<size_t>(selected))) {
            if (!legend.empty())
                legend += ' ';
            legend += value.text();
        }
        Gdip::drawStringInRect2(style, legend, strip, TextAlignment::Center, newest.getDateColor());
        return;
    }
    Gdip::drawStringInRect2(
        style, oldest.getDateString(), strip, TextAlignment::Left, oldest.getDateColor());
    Gdip::drawStringInRect2(
        style, newest.getDateString(), strip, TextAlignment::Right, newest.getDateColor());
}

auto KLineChartView::techValues(size_t index) const -> std::vector<TechValue>
{
    const auto& kline = DataEngine::Instance().kline();
    // The calculators have different record types, so the lambda is generic; a missing calculator
    // gives a null of the matching pointer type, which the cases test like a missing record.
    const auto recordOf = [index](const auto& calculator) {
        return calculator ? calculator->getValue(static_cast<int32_t>(index)) : nullptr;
    };
    switch (m_seltech) {
    // Reads the series without a test, so the index must be below the number of held bars, as
    // drawBottomText ensures.
    case VOL: return {{"VOL", volumeText((*kline.stk_kline)[index])}};
    case MACD:
        if (const auto* v = recordOf(kline.m_macd))
            return {{"DIFF", v->getDifString()}, {"DEA", v->getDeaString()}};
        break;
    case KDJ:
        if (const auto* v = recordOf(kline.m_kdj))
            return {{"K", v->getKString()}, {"D", v->getDString()}, {"J", v->getJString()}};
        break;
    case RSI:
        if (const auto* v = recordOf(kline.m_rsi))
            return {{"RSI1", v->getRsi1String()}, {"RSI2", v->getRsi2String()},
                {thirdRsiLabel(), v->getRsi3String()}};
        break;
    case BIAS:
        if (const auto* v = recordOf(kline.m_bias))
            return {{"BIAS1", v->getBias1String()}, {"BIAS2", v->getBias2String()},
                {"BIAS3", v->getBias3String()}};
        break;
    case CCI:
        if (const auto* v = recordOf(kline.m_cci))
            return {{"CCI", v->getCCIString()}};
        break;
    case WR:
        if (const auto* v = recordOf(kline.m_wr))
            return {{"W&R1", v->getStrWRVal1()}, {"W&R2", v->getStrWRVal2()}};
        break;
    case BOLL:
        if (const auto* v = recordOf(kline.m_boll)) {
            const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
            return {{"MID", v->getStrMidVal(format)}, {"UPP", v->getStrUpperVal(format)},
                {"LOW", v->getStrLowerVal(format)}};
        }
        break;
    case DMA:
        if (const auto* v = recordOf(kline.m_dma))
            return {{"DDD", v->getStrDDDVal()}, {"AMA", v->getStrAMAVal()}};
        break;
    default: break;
    }
    // Reached by an indicator without a record and by one with no case here.
    return {};
}

Rect KLineChartView::bottomStripRect() const
{
    // Half as high again as a text line: a font 14 high gives 21.
    return {rtBottomText_.x, rtBottomText_.y, rtBottomText_.width,
        1.5 * StandardFonts::GetSysFontHeight()};
}
