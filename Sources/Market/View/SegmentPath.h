#pragma once

#include "Graphics/GraphicsContext.h"

#include <vector>

// Many line segments stroked as one path in one colour: a segment that starts where the last
// one ended continues the line, any other starts a new piece. Charts collect a frame's lines
// and candles here so that each colour costs one stroke or fill, not one per bar. The buffers
// keep their room between frames.
class SegmentPath {
public:
    void clear() { steps_.clear(); }
    bool empty() const { return steps_.empty(); }

    void addSegment(Point from, Point to);
    void addRect(const Rect& rect);

    // Width 1 unless said.
    void stroke(
        GraphicsContext& context, const Color& color, bool antialias, double width = 1) const;
    void fill(GraphicsContext& context, const Color& color) const;

private:
    enum class Kind { Move, Line, Rect };
    struct Step {
        Kind kind;
        Point point;
        Size size;
    };
    void addTo(GraphicsContext& context) const;

    std::vector<Step> steps_;
};
