#include "Util/Util.h"

#include <cmath>

// A flat range (max equal to min) has no scale: everything sits on the minimum's edge. Values
// outside the range, and values that are not numbers, land one pixel outside the drawing area
// so that they are clipped rather than drawn on the edge.
float Util::mappingAsixYValue(float max, float min, float v, float top, float bottom)
{
    if (max == min)
        return bottom;
    if (v >= min && v <= max) {
        const float span = bottom - top;
        return std::trunc((span - (v - min) / (max - min) * span) + top);
    }
    return v < min ? bottom + 1 : top - 1;
}

float Util::mappingAsixXValue(float max, float min, float v, float left, float right)
{
    return mappingAsixYValue(max, min, v, left, right);
}
