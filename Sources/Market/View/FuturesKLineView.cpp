#include "Market/View/FuturesKLineView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Util/Gdip.h"
#include "Util/Util.h"

void FuturesKLineView::drawTopStripRule(GraphicsContext& context) const
{
    const Rect& strip = rtTopText();
    const double y = strip.y + strip.height;
    const Point points[] = {{strip.x, y}, {strip.x + strip.width, y}};
    Gdip::drawLine(&context, points, 2, namedColor("clrBorder"), 1);
}

void FuturesKLineView::drawVolumeUnitAbove(const std::string& unit) const
{
    const double height = Util::GetSysFontHeight();
    Gdip::drawStringInRect2({.fontSize = fontsize, .verticallyCentred = true}, unit,
                            {rtLeftText().x, rtTech().y - height, rtLeftText().width, height},
                            TextAlignment::Right, namedColor("clrRise"));
}

void FuturesKLineView::drawTopText() const
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& ma = engine.kline.m_ma;
    if (cursorHeld() && ma) {
        KLineChartView::drawTopText();
        return;
    }
    const auto& quote = engine.security.securitydynamiclist;
    if (!quote)
        return;
    const Rect legend = legendRect();
    const double third = static_cast<int32_t>(legend.width / 3);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    Gdip::drawStringInRect2(style, quote->getNewPriceString(), {legend.x, legend.y, third, legend.height},
                            TextAlignment::Left, quote->getNewPriceColor());
    Gdip::drawStringInRect2(style, quote->getZFString(), {legend.x + third, legend.y, third, legend.height},
                            TextAlignment::Center, quote->getZFColor());
    Gdip::drawStringInRect2(style, quote->getZDString(), {legend.x + 2 * third, legend.y, third, legend.height},
                            TextAlignment::Right, quote->getZDColor());
}
