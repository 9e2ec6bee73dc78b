#pragma once

#include "Graphics/Geometry.h"

// Frames stacked down a column of one x and width: each band starts where the one before ended,
// so a screen's layout reads as the heights of its parts from the top.
class ColumnLayout {
public:
    ColumnLayout(double x, double top, double width)
        : x_(x)
        , y_(top)
        , width_(width)
    {
    }

    // The next band, `height` tall.
    Rect take(double height)
    {
        const Rect band{x_, y_, width_, height};
        y_ += height;
        return band;
    }
    // The next band, down to `bottom`.
    Rect takeTo(double bottom) { return take(bottom - y_); }
    // Where the next band starts.
    double top() const { return y_; }

private:
    double x_, y_, width_;
};
