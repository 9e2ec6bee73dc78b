#pragma once

#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

#include <string_view>

// The strokes every time-share chart draws its grid, bars and cursor with.
namespace chart_strokes {

// A colour of the colour table; white when the table lacks the key.
inline UIColor namedColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::white());
}

inline void drawSegment(
    GraphicsContext* context, Point from, Point to, const UIColor& clr, float width)
{
    const Point pts[2] = {from, to};
    Gdip::drawLine(context, pts, 2, clr, width);
}

// Dash 2, gap 3, 1 wide.
inline void drawDashSegment(GraphicsContext* context, Point from, Point to, const UIColor& clr)
{
    const Point pts[2] = {from, to};
    Gdip::drawDashLine(context, pts, 2, clr, 1);
}

}  // namespace chart_strokes
