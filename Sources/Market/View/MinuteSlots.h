#pragma once

#include "Graphics/Geometry.h"

// How a time-share chart lays the day's n minute slots along a rectangle, for the lines, the
// bars and the cursor alike: point 0 at the left edge, each next one step of width / n further,
// accumulated in single precision as drawn. The stock charts keep a pixel clear at either side.
class MinuteSlots {
public:
    enum class Edge { Flush, OnePixelIn };

    MinuteSlots(const Rect& rt, int count, Edge edge)
        : x_(float(edge == Edge::OnePixelIn ? rt.x + 1 : rt.x))
        , step_(float(edge == Edge::OnePixelIn ? rt.width - 2 : rt.width) / float(count))
    {
    }

    float next()
    {
        const float x = x_;
        x_ += step_;
        return x;
    }

private:
    float x_;
    float step_;
};
