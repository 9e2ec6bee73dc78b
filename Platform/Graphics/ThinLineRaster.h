#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

// 32-bit premultiplied pixels (alpha in the high byte, native order) and the pixel rectangle
// drawing may touch, which lies inside them.
struct PixelTarget {
    uint8_t* data = nullptr;
    int stride = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

// Strokes polylines one pixel wide straight into the pixels, each pixel covered by the exact
// area it shares with the stroke: a chart's thin lines cost a few operations a pixel instead of
// a general stroker and scan converter. The shape is Cairo's default one: square ends, and
// mitred corners, which for a line running on in the same horizontal direction are exactly
// the pieces cut vertically where they meet, so the pieces' areas simply add up.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class ThinLineRaster {
public:
    // False, adding nothing, for a line this shape does not fit: one that turns back or runs
    // straight up or down at a corner, or a corner too sharp for a mitre.
    bool addPolyline(std::span<const Point> points);
    void discard() { pieces_.clear(); }
    // Puts the lines added since the last call on the pixels in the colour and forgets them.
    void composite(const PixelTarget& target, const Color& color);

private:
    struct Quad {
        Point corners[4];
    };
    // A straight side of a quad as y over x.
    struct Side {
        Point through;
        double slope = 0;
        double at(double x) const { return through.y + slope * (x - through.x); }
    };
    // The upper and the lower side over a stretch of x without corners.
    struct Outline {
        Side sides[2];
    };
    void rasterise(const Quad& quad);
    static Outline outlineBetween(const Quad& quad, double x);
    void coverSlice(int column, double left, double right, const Outline& outline);
    void cover(int column, int row, float amount);

    PixelTarget target_;
    int rowPixels_ = 0;
    std::vector<float> coverage_;    // a cell a pixel, zero but at the touched cells
    std::vector<uint32_t> touched_;  // cells given coverage, each once
    std::vector<Quad> pieces_;
};
