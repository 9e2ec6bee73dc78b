#include "Market/View/FuturesKLineView.h"

#include "Util/Gdip.h"

void FuturesKLineView::drawTopStripRule(GraphicsContext& context) const
{
    const Rect& strip = rtTopText();
    const double y = strip.y + strip.height;
    const Point points[] = {{strip.x, y}, {strip.x + strip.width, y}};
    Gdip::drawLine(&context, points, 2, namedColor("clrBorder"), 1);
}
