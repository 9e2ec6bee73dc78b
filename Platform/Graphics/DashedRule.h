#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/ThinLineRaster.h"

#include <cstdint>
#include <span>

// A single dashed horizontal line one pixel wide in an opaque colour (a chart's grid rule),
// painted as Cairo's rectilinear stroker, box scan converter and span renderer paint it: the
// ends and the dashes taken in Cairo's fixed point (1/256 pixel), the dashes walked from the
// line's start, each dash a box half a pixel above and below the line with butt ends, each
// pixel covered by the box's exact area in those units and blended with Cairo's rounding. A
// rule starting between pixels thus costs a few operations a dash instead of the general
// stroker. Solid and upright lines are left to Cairo, which blends long runs of one coverage
// and the like rows of a short upright line faster.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class DashedRule {
public:
    // The dashes are the on and off lengths in turn, starting on at the line's start. False,
    // painting nothing, for a line not horizontal or too far off, or for a pattern this
    // painter does not take (none, an odd count, a length not finite, a dash under half a
    // pixel or a gap under a pixel and a half).
    static bool paint(const PixelTarget& target, Point from, Point to,
        std::span<const double> dashes, uint32_t pixel);
};
