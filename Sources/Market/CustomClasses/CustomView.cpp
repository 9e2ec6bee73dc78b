/*
 * Strokes a one-point border into the current graphics context and draws nothing when there is
 * none.
 */
#include "Market/CustomClasses/CustomView.h"

#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

void CustomView::drawRect(const Rect& rect)
{
    drawBorder(GraphicsContext::current(), rect);
}

void CustomView::drawBorder(GraphicsContext* context, const Rect& rect)
{
    if (context == nullptr) {
        return;
    }
    const UIColor border =
        ColorConstant::Instance().getColorWith("clrBorder").value_or(UIColor::white());
    // A 100 by 50 rectangle at the origin gives {0, 1, 99, 49}.
    Gdip::drawRect2(context, {rect.x, rect.y + 1, rect.width - 1, rect.height - 1}, border, 1);
}
