#pragma once

#include "Graphics/Geometry.h"

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty. A view's transform is applied
// about its centre; the landscape pages turn by multiples of a right angle, arrows by pi.
struct CGAffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static CGAffineTransform identity() { return {}; }
    // Angles in radians, positive turning +x toward +y (clockwise on the screen). Sines and
    // cosines of multiples of a right angle come out exact, so turned views stay on whole points.
    static CGAffineTransform makeRotation(double angle);
    static CGAffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static CGAffineTransform makeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    bool isIdentity() const { return *this == CGAffineTransform{}; }
    // This map followed by the other one.
    CGAffineTransform concat(const CGAffineTransform& then) const;
    // The identity when the map is not invertible.
    CGAffineTransform invert() const;
    Point apply(Point point) const
    {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The smallest upright rectangle holding the mapped corners.
    Rect apply(const Rect& rect) const;

    bool operator==(const CGAffineTransform&) const = default;
};
