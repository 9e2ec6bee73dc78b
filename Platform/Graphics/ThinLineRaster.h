#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"
#include "Graphics/LineCoverage.h"
#include "Graphics/PixelTarget.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Strokes thin polylines (up to kWidest pixels wide) straight into the pixels, each pixel
// covered by the exact area it shares with the stroke: a chart's thin lines and flattened curves
// cost a few operations a pixel instead of a general stroker and scan converter. The shape is
// Cairo's default one: square ends, mitred corners and bevelled ones past the mitre limit,
// which for a line running on in the same horizontal direction is one outline: its two sides,
// its ends and its bevels.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1). The coverage of the
// last few composites is kept with their outlines: a frame that puts the same lines on in the
// same box again (a chart shown anew) only blends them.
class ThinLineRaster {
public:
    static constexpr double kWidest = 2;
    // Cairo's default: a corner is mitred while 1 / sin(half its angle) stays within it, else
    // bevelled.
    static constexpr double kMiterLimit = 10;

    // False, adding nothing, for a line this shape does not fit: one that turns back or runs
    // straight up or down at a corner, a piece so much shorter than its corners' slant that
    // its inner side folds back by more than half the width, or a width outside (0, kWidest].
    bool addPolyline(std::span<const Point> points, double width);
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
        bool operator==(const Box&) const = default;
    };
    // A composite's outlines, the box they were put on in and the coverage they left.
    struct Kept {
        std::vector<Edge> edges;
        Box box;
        LineCoverage coverage;
        uint64_t lastUse = 0;
    };
    // A few charts' lines; an outline of more edges (a long minute line) or a coverage of more
    // pixels is not kept.
    static constexpr size_t kKeptComposites = 16;
    static constexpr size_t kMostKeptEdges = 2048;
    static constexpr size_t kMostKeptPixels = 65536;
    // One column of the box: its cells from row 0 on, and its touched rows.
    struct Column {
        Cell* cells;
        int& touchedTop;
        int& touchedBottom;
    };
    void addEdge(Point from, Point to);
    // The kept composite of the edges added in the box, or the least recently used one.
    Kept& keptFor(bool& found);
    void accumulateEdge(const Edge& edge);
    static void accumulateInColumn(Column column, int boxTop, int boxBottom, double y0, double y1,
        double width, double halfRunTimesWidth);
    void resolveColumn(int column, LineCoverage& coverage);

    std::vector<Edge> edges_;
    double lowestX_ = 0, highestX_ = 0, lowestY_ = 0, highestY_ = 0;
    Box box_;
    std::array<Kept, kKeptComposites> kept_;
    uint64_t uses_ = 0;
    LineCoverage fresh_;  // the coverage being worked out
    // Column by column over the box, each from row 0 (the box's rows are a pixel target's, a
    // picture's height at most); all zero between composites.
    std::vector<Cell> cells_;
    std::vector<int> touchedTop_, touchedBottom_;  // each box column's rows holding anything
};
