/*
 * Arranges and draws the landscape K-line chart as a layer over whichever portrait parent the
 * template is given. The constructor fixes the candle width and the layout first, then lays an
 * image and the info strip over the top strip. After that the parent drives this code through
 * overridden hooks: topStripChanged passes the cursor and window on to the info strip, and
 * drawBottomText reads the engine's bars and fills the bottom strip from legendCells. The bars
 * belong to the engine and the window to the parent, so the two are checked against each other
 * before a bar is indexed.
 */
#include "Market/View/LandscapeKLineChart.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/KLineView.h"
#include "UIKit/UIImageView.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kTopStripHeight = 34;
constexpr double kRightMargin = 5;
constexpr int32_t kCandleWidth = 3;
constexpr int kBottomFontSize = 14;

// The strips and panes of a landscape chart of `frame`'s size: the panes share what the strips
// leave, seven tenths and three tenths, one point apart.
KLineChartView::Layout landscapeLayout(const Rect& frame)
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double width = frame.width;
    const double height = frame.height;
    KLineChartView::Layout layout;
    layout.top = {0, 0, width, kTopStripHeight};
    layout.bottom = {0, height - fontHeight, width - kRightMargin, fontHeight};
    layout.left = {
        0, layout.top.y, static_cast<float>(4.6 * StandardFonts::GetSysFontWidth()), height};
    // The last 1 is the gap between the panes. With a height of 300 and a font height of 15, panes
    // is 300 - 34 - 15 - 1 = 250: the price pane starts at y 35 and is 175 high, and the lower
    // pane starts at 211 and is 75 high.
    const double panes = height - layout.top.height - layout.bottom.height - 1;
    const double paneX = layout.left.x + layout.left.width;
    const double paneWidth = width - layout.left.width - kRightMargin;
    layout.price = {
        paneX, layout.top.y + layout.top.height + 1, paneWidth, static_cast<float>(0.7 * panes)};
    layout.tech = {paneX, layout.price.y + layout.price.height + 1, paneWidth,
        static_cast<float>(0.3 * panes)};
    return layout;
}

// A key the colour table has no entry for gives white, so drawing never has to deal with a missing
// colour.
Color named(const char* key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(Color::white());
}

}  // namespace

template <typename Chart>
LandscapeKLineChart<Chart>::LandscapeKLineChart(const Rect& frame, ViewBaseController* controller)
    : Chart(frame, controller)
{
    this->setWindow(0, kCandleWidth);
    this->setLayout(landscapeLayout(frame));
    // In the view's own coordinates, hence the origin 0, 0 whatever the origin of `frame`. The
    // background is added before the info strip so that the strip's text lies over the image.
    const Rect strip{0, 0, frame.width, kTopStripHeight};
    auto background = std::make_shared<UIImageView>(strip);
    background->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    this->addSubview(background);
    topView = std::make_shared<CustomTextInfoView>(strip);
    this->addSubview(topView);
}

// Unlike the portrait chart's, it leaves the touch handling as it is.
template <typename Chart> void LandscapeKLineChart<Chart>::reset(bool restoreTechAndCycle)
{
    // Has to be read before the parent's reset, which may change it; read afterwards, there would
    // be nothing left to restore.
    const bool interactive = this->isUserInteractionEnabled();
    Chart::reset(restoreTechAndCycle);
    this->setUserInteractionEnabled(interactive);
    // Comes after the parent's reset so that the landscape candle width is the one that remains.
    this->setWindow(0, kCandleWidth);
}

// Hands the info strip the cursor and the window (it may be made before the layout is set).
template <typename Chart> void LandscapeKLineChart<Chart>::topStripChanged()
{
    // topView is still null while the constructor runs setWindow and setLayout. A call arriving
    // from there must stop here, before it reaches the null pointer or infoStripFollowsTopStrip,
    // which is pure virtual in this class.
    if (!topView)
        return;
    if (infoStripFollowsTopStrip())
        topView->setFrame(this->rtTopText());
    topView->setIndexValue(this->selpos(), this->offset(), this->getNumCanDraw());
    topView->setNeedsDisplay();
}

// As wide as the label column and as tall as both panes and the point between them: panes of 175
// and 75 give 251.
template <typename Chart> Rect LandscapeKLineChart<Chart>::floatPanelFrame() const
{
    const Rect& left = this->rtLeftText();
    return {left.x, left.y, left.width, this->rtKLine().height + this->rtTech().height + 1};
}

// The dates at both ends, then the cycle and the indicator's values of the cursor's bar while
// the float panel shows it, else of the newest bar.
template <typename Chart> void LandscapeKLineChart<Chart>::drawBottomText() const
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    const KLineWindow& window = this->window();
    if (!bars || bars->size() <= 2 || window.empty())
        return;
    const auto held = static_cast<int32_t>(bars->size());
    // With first 40 and drawn 60 the last bar is 99, so at least 100 bars must be held. A window
    // reaching outside the bars draws nothing, since both of its ends index the vector below.
    const int32_t last = window.first + window.drawn - 1;
    if (window.first < 0 || last >= held)
        return;
    const Rect& strip = this->rtBottomText();
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double labels = this->rtLeftText().width;
    // Both dates are drawn into this one full-width rectangle, one aligned left and one right. The
    // legend starts after a label column and leaves 0.8 of a column free at the right: a strip of
    // 400 with labels of 50 gives x 50 and width 310.
    const Rect dates{strip.x, strip.y, strip.width, fontHeight};
    const Rect legend{strip.x + labels, strip.y, strip.width - 1.8 * labels, fontHeight};
    const int cycleWidth = 4 * StandardFonts::GetSysFontWidth();
    // A third of what the cycle name leaves, cut to a whole number: (310 - 40) / 3 = 90.
    const auto valueWidth = static_cast<int32_t>((legend.width - cycleWidth) / 3);
    const Gdip::TextStyle style{
        .bold = true, .fontSize = kBottomFontSize, .verticallyCentred = true};
    const KLineItem& oldest = (*bars)[static_cast<size_t>(window.first)];
    const KLineItem& newest = (*bars)[static_cast<size_t>(last)];
    Gdip::drawStringInRect2(
        style, oldest.getDateString(), dates, TextAlignment::Left, oldest.getDateColor());
    Gdip::drawStringInRect2(
        style, newest.getDateString(), dates, TextAlignment::Right, newest.getDateColor());
    Gdip::drawStringInRect2(style, this->getCycleName(),
        {legend.x, legend.y, static_cast<double>(cycleWidth), legend.height}, TextAlignment::Left,
        newest.getDateColor());
    // The cursor counts from the first drawn bar, -1 meaning none: first 40 and cursor 5 select
    // bar 45. A cursor outside the held bars ends the method here, with the dates and the cycle
    // already drawn.
    const int32_t cursor = this->selpos();
    const int32_t selected = window.first + cursor;
    if (cursor != -1 && (selected < 0 || selected >= held))
        return;
    const bool followsCursor = cursor != -1 && this->getFloatPannelStatus();
    // `held - 1` is the newest bar held, which is not the last one drawn when the window is
    // scrolled back.
    const auto shown = static_cast<size_t>(followsCursor ? selected : held - 1);
    const std::vector<LegendCell> cells = legendCells(shown, newest.getDateColor());
    for (size_t k = 0; k < cells.size(); ++k) {
        const Rect cell{legend.x + cycleWidth + static_cast<double>(k) * valueWidth, legend.y,
            static_cast<double>(valueWidth), legend.height};
        Gdip::drawStringInRect2(style, cells[k].text, cell, TextAlignment::Left, cells[k].colour);
    }
}

// The volume in its colour; the other indicators' values, each line's in its colour.
template <typename Chart>
auto LandscapeKLineChart<Chart>::legendCells(size_t index, const Color&) const
    -> std::vector<LegendCell>
{
    static const char* const kColours[] = {"clrLine1", "clrLine2", "clrLine3"};
    const std::vector<KLineChartView::TechValue> values = this->techValues(index);
    // The subclass picks the volume's colour from the bar itself, so `index` must lie within the
    // engine's bars; drawBottomText has checked that.
    if (this->m_seltech == KLineChartView::VOL && !values.empty())
        return {{values.front().text(),
            volumeColour((*DataEngine::Instance().kline().stk_kline)[index])}};
    std::vector<LegendCell> cells;
    // The number of cells made so far picks the colour, and the cap at index 2 gives a fourth or
    // later value the third colour.
    for (const auto& value : values)
        cells.push_back(
            {value.text(), named(kColours[std::min(cells.size(), std::size(kColours) - 1)])});
    return cells;
}

// The member definitions live in this source file, so the template must be instantiated here for
// each parent in use; a further parent needs its own line or its users will not link.
template class LandscapeKLineChart<KLineView>;
template class LandscapeKLineChart<FuturesKLineView>;
