#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/ThinLineRaster.h"

#include <cstdint>
#include <span>
#include <vector>

// Strokes one pixel wide made only of lines along the axes (candle outlines, wicks, grid and
// frame lines) in an opaque colour, as the pixel-row spans Cairo's rectilinear stroker would
// fill: each line a box half a pixel either side, a square corner where a line turns a right
// angle, nothing at ends (butt caps) or where it turns back. Without anti-aliasing a box edge
// on a half pixel goes to the pixel before, as Cairo rounds; with it every edge must fall on a
// whole pixel, else the stroke is left to Cairo.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class AxisBoxStroke {
public:
    // Adds a piece (its points in order, closed back to the first when said); false, adding
    // nothing more, for a line off the axes or a point that is not on a half pixel.
    bool addPiece(std::span<const Point> points, bool closed);
    // Adds the inside of a piece for a fill instead: false for anything but a rectangle along
    // the axes turning the same way as the rectangles before it (two turning opposite ways
    // would cancel where they overlap).
    bool addFilledPiece(std::span<const Point> points);
    void discard()
    {
        boxes_.clear();
        fillTurn_ = 0;
    }
    // False, drawing nothing, when an edge lies between pixels with anti-aliasing on.
    bool paint(const PixelTarget& target, uint32_t pixel, bool antialias);

private:
    // In half pixels, so that every edge is a whole number.
    struct Box {
        int left, top, right, bottom;
    };
    void addLine(Point from, Point to);
    void addCorner(Point at);
    // The distinct corners of a piece in order, the closing point dropped; false when a point
    // is not on a half pixel.
    static bool cornersOf(std::span<const Point> points, bool closed, std::vector<Point>& corners);

    std::vector<Box> boxes_;
    int fillTurn_ = 0;  // the sense of the filled rectangles so far, 0 before the first
};
