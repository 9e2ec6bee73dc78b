#pragma once

#include <cairo.h>

#include <cmath>

// How a context's user space lands on the pixels of what it draws into (the group's surface
// inside a group): its transform to points, then the surface's pixels a point and its offset.
// The shortcuts that put pixels down themselves, and the compositor's cover tests, hold only
// where this grid keeps whole points on whole pixels; each asks for what it needs of it.
struct DeviceGrid {
    cairo_matrix_t matrix;
    double scaleX = 1, scaleY = 1;    // pixels a point
    double offsetX = 0, offsetY = 0;  // the surface's device offset, in pixels

    static DeviceGrid of(cairo_t* cr);

    // Whether user space reaches points only shifted: not scaled, turned or sheared.
    bool onlyShifts() const
    {
        return matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0;
    }
    // Whether the shift is a whole number of points.
    bool shiftsByWholePoints() const
    {
        return isWholeNumber(matrix.x0) && isWholeNumber(matrix.y0);
    }
    // Whether a whole point is a whole number of pixels.
    bool wholeScale() const { return isWholeNumber(scaleX) && isWholeNumber(scaleY); }
    // Whether the surface's offset is a whole number of points.
    bool offsetByWholePoints() const
    {
        return isWholeNumber(offsetX / scaleX) && isWholeNumber(offsetY / scaleY);
    }

    static bool isWholeNumber(double value) { return value == std::floor(value); }
};
