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
// a general stroker and scan converter. The shape is Cairo's default one: square ends, mitred
// corners and bevelled ones past the mitre limit, which for a line running on in the same
// horizontal direction is one outline without crossings: its two sides, its ends and its bevels.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class ThinLineRaster {
public:
    // False, adding nothing, for a line this shape does not fit: one that turns back or runs
    // straight up or down at a corner, or a piece shorter than its corners' slant.
    bool addPolyline(std::span<const Point> points);
    void discard() { edges_.clear(); }
    // Puts the lines added since the last call on the pixels in the colour and forgets them.
    void composite(const PixelTarget& target, const Color& color);

private:
    // A directed side of an outline; the outlines run so that their insides count one.
    struct Edge {
        Point from, to;
    };
    // What a pixel's edges leave in it: the area they cover in the pixel itself, and the width
    // they cover in every pixel below it in the column.
    struct Cell {
        float area = 0;
        float cover = 0;
    };
    // The pixels of the clip the added outlines may reach.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // One column of the box: its cells from row 0 on, and its touched rows.
    struct Column {
        Cell* cells;
        int& touchedTop;
        int& touchedBottom;
    };
    void addEdge(Point from, Point to);
    void accumulateEdge(const Edge& edge);
    static void accumulateInColumn(Column column, int boxTop, int boxBottom, double y0, double y1,
        double width, double halfRunTimesWidth);
    void paintColumn(int column, uint32_t source, uint32_t alpha);

    std::vector<Edge> edges_;
    double lowestX_ = 0, highestX_ = 0, lowestY_ = 0, highestY_ = 0;
    PixelTarget target_;
    Box box_;
    // Column by column over the box, each from row 0 (the box's rows are a pixel target's, a
    // picture's height at most); all zero between composites.
    std::vector<Cell> cells_;
    std::vector<int> touchedTop_, touchedBottom_;  // each box column's rows holding anything
};
