#pragma once

#include "Graphics/Geometry.h"

// The names the drawing and layout code uses for the graphics layer's geometry.
using CGPoint = Point;
using CGSize = Size;
using CGRect = Rect;

// The common part of two rectangles; an empty rectangle (zero size) when they do not meet.
inline Rect CGRectIntersection(const Rect& a, const Rect& b)
{
    return a.intersectedWith(b);
}

inline bool CGRectIsEmpty(const Rect& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect CGRectUnion(const Rect& a, const Rect& b)
{
    if (CGRectIsEmpty(a)) {
        return b;
    }
    if (CGRectIsEmpty(b)) {
        return a;
    }
    const double x = a.x < b.x ? a.x : b.x;
    const double y = a.y < b.y ? a.y : b.y;
    const double right = a.maxX() > b.maxX() ? a.maxX() : b.maxX();
    const double bottom = a.maxY() > b.maxY() ? a.maxY() : b.maxY();
    return {x, y, right - x, bottom - y};
}

inline bool CGRectIntersectsRect(const Rect& a, const Rect& b)
{
    return !CGRectIsEmpty(CGRectIntersection(a, b));
}

inline Rect CGRectInset(const Rect& rect, double dx, double dy)
{
    return {rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy};
}

// Distances in from each edge of a rectangle.
struct UIEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};
