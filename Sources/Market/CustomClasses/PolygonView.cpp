/*
 * Draws a tile in layers: the gradient fill, then four border lines, then the red outline if
 * highlighted, so later layers cover earlier ones. A new view has the Triangle type and shows
 * nothing until its type is set to Trapezoid. The corner points come from the rect's width and
 * height alone, without its origin.
 */
#include "Market/CustomClasses/PolygonView.h"

#include "Market/CustomClasses/Gdip.h"

#include <array>

namespace {

constexpr UIColor kHighlightColor{1, 0, 0, 1};
constexpr float kHighlightWidth = 1.5f;

struct Border {
    Point from;
    Point to;
    // Refers to the view's own colour, so a Border must not outlive the drawing that builds it.
    const UIColor& color;
    float width;
};

}  // namespace

PolygonView::PolygonView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
}

void PolygonView::setBorderColor(
    const UIColor& top, const UIColor& bottom, const UIColor& left, const UIColor& right)
{
    topBorderClr_ = top;
    bottomBorderClr_ = bottom;
    lefBorderClr_ = left;
    rightBorderClr_ = right;
}

void PolygonView::setFillColor(const UIColor& top, const UIColor& bottom)
{
    fillClr1_ = top;
    fillClr2_ = bottom;
}

void PolygonView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    if (polygonType_ == PolygonType::Trapezoid) {
        drawTrapeZoidal(context, rect);
    }
}

// The slanted sides run from the top corners, half the height in from each side, down to the
// bottom corners; the fill stays a point inside the border lines so they are drawn whole.
void PolygonView::drawTrapeZoidal(GraphicsContext* context, const Rect& rect) const
{
    const double w = rect.width;
    const double h = rect.height;
    // Cut to whole points: a 100 by 41 rect gives 20, so the top border runs from x 20 to 80. The
    // width must exceed twice this, or the top corners meet or cross.
    const int d = int(h * 0.5);
    const std::array<Point, 13> outline{{
        {1.0 + d, 2},
        {w * 0.5, 2},
        {w - 1 - d - 1, 2},
        {w - 1 - d, 2},
        {w - 1 - d + 1, 3},
        {(w - 1) - d * 0.5, h * 0.5},
        {w - 2, h - 4},
        {w - 1, h - 3},
        {w * 0.5, h - 3},
        {1, h - 3},
        {2, h - 4},
        {1 + d * 0.5, h * 0.5},
        {1.0 + d, 2},
    }};
    const std::array<UIColor, 2> fill{fillClr1_, fillClr2_};
    Gdip::fillGradientPolygon(
        context, rect, outline.data(), int(outline.size()), fill.data(), int(fill.size()));

    const Border borders[] = {
        {{double(d), 1}, {w - d, 1}, topBorderClr_, 2},
        {{w - d, 2}, {w, h}, rightBorderClr_, 1},
        {{double(d), 2}, {0, h}, lefBorderClr_, 1},
        {{0, h - 3}, {w, h - 3}, bottomBorderClr_, 3},
    };
    // Array order is drawing order: the bottom line, last, covers the slanted sides where they
    // cross it.
    for (const Border& border : borders) {
        const Point line[] = {border.from, border.to};
        Gdip::drawLine(context, line, 2, border.color, border.width);
    }

    if (isHighlight_) {
        // The fifth point repeats the first to close the outline.
        const Point highlight[] = {
            {1.0 + d, 1}, {w - d, 1}, {w - 1, h - 1}, {1, h - 1}, {1.0 + d, 1}};
        Gdip::drawLine(context, highlight, 5, kHighlightColor, kHighlightWidth);
    }
}
