#pragma once

#include "Graphics/Geometry.h"

#include <cairo.h>

#include <cstddef>
#include <vector>

// The smoothed line of a time-share chart, as its view builds it: quadratic curves through the
// midpoints between its points, each point their control, ending in a line to the last point;
// in Cairo's cubic form. Tests of the painters that take such lines compare with Cairo's own.
inline void addSmoothedLine(cairo_t* cr, const std::vector<Point>& points)
{
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double x0 = 0, y0 = 0;
        cairo_get_current_point(cr, &x0, &y0);
        const Point control = points[i];
        const Point end{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
        cairo_curve_to(cr, x0 + 2.0 / 3 * (control.x - x0), y0 + 2.0 / 3 * (control.y - y0),
            end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y), end.x,
            end.y);
    }
    cairo_line_to(cr, points.back().x, points.back().y);
}
