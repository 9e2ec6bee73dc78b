#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/PixelTarget.h"

#include <cstdint>
#include <span>

// A single thin line along an axis in an opaque colour, solid or dashed (a chart's grid rule, a
// volume or advance/decline bar), painted as Cairo's rectilinear stroker, box scan converter and
// span renderer paint it: the ends, the half width and the dashes taken in Cairo's fixed point
// (1/256 pixel), the dashes walked from the line's start, each dash a box the half width either
// side of the line with butt ends, each pixel covered by the box's exact area in those units and
// blended with Cairo's rounding. A line between pixels thus costs a few operations a dash
// instead of the general stroker's set-up, which dominates a short line.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class AxisRule {
public:
    static constexpr double kWidest = 2;
    // Cairo strokes nothing this thin or thinner (half its tolerance, which no context changes
    // from the default 0.1), where this painter's boxes would still cover a little.
    static constexpr double kNarrowest = 0.05;

    // The dashes are the on and off lengths in turn, starting on at the line's start; none for
    // a solid line. False, painting nothing, for a line along neither axis or too far off, a
    // width outside (0, kWidest], or a pattern this painter does not take (an odd count, a
    // length not finite, a dash under half a pixel or a gap under a pixel and a half).
    static bool paint(const PixelTarget& target, Point from, Point to, double width,
        std::span<const double> dashes, uint32_t pixel);
};
