/*
 * Makes, chains, inverts and applies affine maps held as six numbers. The operations return new
 * values and leave the map they are called on unchanged.
 */
#include "UIKit/CGAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds away the last bits of error so that quarter turns give exact 0, 1 and -1.
double snapped(double value)
{
    // The cosine of a quarter turn comes out near 6e-17 and becomes 0; a value further than 1e-12
    // from a whole number passes unchanged.
    const double nearest = std::round(value);
    return std::fabs(value - nearest) < 1e-12 ? nearest : value;
}

}  // namespace

CGAffineTransform CGAffineTransform::makeRotation(double angle)
{
    const double cosine = snapped(std::cos(angle));
    const double sine = snapped(std::sin(angle));
    return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransform::concat(const CGAffineTransform& then) const
{
    // Order matters: moving by 10 and then doubling gives tx = 20, doubling and then moving gives
    // tx = 10.
    return {a * then.a + b * then.c, a * then.b + b * then.d, c * then.a + d * then.c,
        c * then.b + d * then.d, tx * then.a + ty * then.c + then.tx,
        tx * then.b + ty * then.d + then.ty};
}

CGAffineTransform CGAffineTransform::invert() const
{
    const double determinant = a * d - b * c;
    // A scale of 0 along one axis lands here, and dividing by its determinant would give
    // infinities or NaN.
    if (determinant == 0 || !std::isfinite(determinant)) {
        return identity();
    }
    return {d / determinant, -b / determinant, -c / determinant, a / determinant,
        (c * ty - d * tx) / determinant, (b * tx - a * ty) / determinant};
}

Rect CGAffineTransform::apply(const Rect& rect) const
{
    // A turn changes which corner is leftmost or topmost, so all four are mapped: {0, 0, 10, 20}
    // after a quarter turn becomes {-20, 0, 20, 10}.
    const Point corners[] = {apply(Point{rect.x, rect.y}), apply(Point{rect.maxX(), rect.y}),
        apply(Point{rect.x, rect.maxY()}), apply(Point{rect.maxX(), rect.maxY()})};
    double minX = corners[0].x;
    double maxX = corners[0].x;
    double minY = corners[0].y;
    double maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
