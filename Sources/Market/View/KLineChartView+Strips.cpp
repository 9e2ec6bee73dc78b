#include "Market/View/KLineChartView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/Tech/CMA.h"
#include "Market/View/AverageLines.h"
#include "Util/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>

// The four averages of the newest bar, or of the bar under the cursor, in four cells.
void KLineChartView::drawTopText() const
{
    const auto& ma = DataEngine::Instance().kline.m_ma;
    if (!ma || ma->m_maValue().empty())
        return;
    const auto held = static_cast<int32_t>(ma->m_maValue().size());
    int32_t index = held - 1;
    if (m_selpos != -1) {
        if (window_.first + m_selpos < 0 || window_.first + m_selpos >= held)
            return;
        index = std::clamp(window_.first + m_selpos, 0, held - 1);
    }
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
        static_cast<double>(Util::GetSysFontHeight())};
}

// The dates of the oldest and the newest drawn bar, at the two ends of the strip.
void KLineChartView::drawBottomText() const
{
    const auto& bars = DataEngine::Instance().kline.stk_kline;
    if (!bars || bars->size() <= 2 || window_.empty())
        return;
    const int32_t last = window_.first + window_.drawn - 1;
    if (window_.first < 0 || last >= static_cast<int32_t>(bars->size()))
        return;
    const KLineItem& oldest = (*bars)[static_cast<size_t>(window_.first)];
    const KLineItem& newest = (*bars)[static_cast<size_t>(last)];
    const Rect strip = bottomStripRect();
    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    Gdip::drawStringInRect2(
        style, oldest.getDateString(), strip, TextAlignment::Left, oldest.getDateColor());
    Gdip::drawStringInRect2(
        style, newest.getDateString(), strip, TextAlignment::Right, newest.getDateColor());
}

Rect KLineChartView::bottomStripRect() const
{
    return {rtBottomText_.x, rtBottomText_.y, rtBottomText_.width, 1.5 * Util::GetSysFontHeight()};
}
