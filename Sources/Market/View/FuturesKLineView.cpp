/*
 * Fills in what the shared K-line chart leaves to its futures variant: the text strip, the rule
 * under it, the volume unit, the float panel's rows and the requests for older bars. Data is read
 * from the engine at each call and nothing is kept here. The requests go out only for as many bars
 * as olderBarsAllowed grants.
 */
#include "Market/View/FuturesKLineView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

void FuturesKLineView::drawTopStripRule(GraphicsContext& context) const
{
    const Rect& strip = rtTopText();
    const double y = strip.y + strip.height;
    const Point points[] = {{strip.x, y}, {strip.x + strip.width, y}};
    Gdip::drawLine(&context, points, 2, namedColor("clrBorder"), 1);
}

// The text box ends exactly at the top of the lower pane, so it covers the last line height of the
// label column above it.
void FuturesKLineView::drawVolumeUnitAbove(const std::string& unit) const
{
    const double height = StandardFonts::GetSysFontHeight();
    Gdip::drawStringInRect2({.fontSize = fontsize, .verticallyCentred = true}, unit,
        {rtLeftText().x, rtTech().y - height, rtLeftText().width, height}, TextAlignment::Right,
        namedColor("clrRise"));
}

void FuturesKLineView::drawTopText() const
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& ma = engine.kline().m_ma;
    // A held cursor without averages falls through to the quote, so the strip does not go blank
    // for want of them.
    if (cursorHeld() && ma) {
        KLineChartView::drawTopText();
        return;
    }
    SecurityDynamic* quote = engine.dynamicOf(engine.futuresProducts().productCode);
    if (quote == nullptr)
        return;
    const Rect legend = legendRect();
    // Cut to whole pixels: a legend 200 wide gives cells of 66, and the three together never
    // exceed the legend.
    const double third = static_cast<int32_t>(legend.width / 3);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    Gdip::drawStringInRect2(style, quote->getNewPriceString(),
        {legend.x, legend.y, third, legend.height}, TextAlignment::Left, quote->getNewPriceColor());
    Gdip::drawStringInRect2(style, quote->getZFString(),
        {legend.x + third, legend.y, third, legend.height}, TextAlignment::Center,
        quote->getZFColor());
    Gdip::drawStringInRect2(style, quote->getZDString(),
        {legend.x + 2 * third, legend.y, third, legend.height}, TextAlignment::Right,
        quote->getZDColor());
}

void FuturesKLineView::askOlderForZoom(int32_t count)
{
    if (const int32_t bars = olderBarsAllowed(count); bars > 0)
        DataEngine::Instance().requestFuturesMargKLine(0, bars);
}

// One screen of older bars while fewer are held than the window wants.
void FuturesKLineView::askOlderForStepBack(const StepBack& step)
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    const int32_t held = bars ? static_cast<int32_t>(bars->size()) : 0;
    // With 120 bars held, 150 needed and 60 drawn, the request is for what olderBarsAllowed(60)
    // grants. With no history held is 0, so any positive need goes on to ask.
    if (held >= step.need)
        return;
    if (const int32_t count = olderBarsAllowed(step.drawn); count > 0)
        DataEngine::Instance().requestFuturesMargKLine(0, count);
}

std::vector<const char*> FuturesKLineView::floatPanelTitles() const
{
    // Time, open, high, low, close, volume, position and its increase. The order is tied to the
    // row numbers in fillFloatPanel; change both together.
    return {"时", "开", "高", "低", "收", "量", "持", "增"};
}

// The caller must pass the index of a held bar: neither the history pointer nor the index is
// checked here.
void FuturesKLineView::fillFloatPanel(FloatPanel& panel, size_t barIndex)
{
    const KLineItem& bar = (*DataEngine::Instance().kline().stk_kline)[barIndex];
    panel.modifyitem(0, bar.getDateString(), bar.getDateColor());
    panel.modifyitem(1, bar.getSecurityOpenString(), bar.getSecurityOpenColor());
    panel.modifyitem(2, bar.getSecurityHighString(), bar.getSecurityHighColor());
    panel.modifyitem(3, bar.getSecurityLowString(), bar.getSecurityLowColor());
    panel.modifyitem(4, bar.getSecurityCloseString(), bar.getSecurityCloseColor());
    panel.modifyitem(5, bar.getSecurityVolString(), bar.getSecurityVolColor());
    panel.modifyitem(6, bar.getSecurityPositionString(), bar.getSecurityPositionColor());
    panel.modifyitem(7, bar.getSecurityIncStockString(), bar.getSecurityIncStockColor());
}

std::string FuturesKLineView::volumeText(const KLineItem& bar) const
{
    // The same text as row 5 of the float panel, so the two volume readings agree.
    return bar.getSecurityVolString();
}
