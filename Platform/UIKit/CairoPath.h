#pragma once

#include "Graphics/Geometry.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

// A rectangle with rounded corners as a new sub-path (a plain rectangle for radius 0); the
// radius is held to half the shorter side, so a thin bar becomes a pill.
inline void addRoundedRect(cairo_t* cr, const Rect& rect, double radius)
{
    radius = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const double right = rect.maxX() - radius;
    const double bottom = rect.maxY() - radius;
    cairo_new_sub_path(cr);
    cairo_arc(cr, right, rect.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, right, bottom, radius, 0, M_PI / 2);
    cairo_arc(cr, rect.x + radius, bottom, radius, M_PI / 2, M_PI);
    cairo_arc(cr, rect.x + radius, rect.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
