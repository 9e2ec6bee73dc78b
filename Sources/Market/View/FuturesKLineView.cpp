#include "Market/View/FuturesKLineView.h"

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
