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
// horizontal direction are exactly the pieces cut along the corners' bisectors (a bevel taking
// the tip off both), so the pieces' areas simply add up.
// Points are in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
class ThinLineRaster {
public:
    // False, adding nothing, for a line this shape does not fit: one that turns back or runs
    // straight up or down at a corner, or a piece shorter than its corners' slant.
    bool addPolyline(std::span<const Point> points);
    void discard() { pieces_.clear(); }
    // Puts the lines added since the last call on the pixels in the colour and forgets them.
    void composite(const PixelTarget& target, const Color& color);

private:
    // A convex outline: four corners, one more for each bevelled end.
    struct Piece {
        static constexpr size_t kMostCorners = 6;
        Point corners[kMostCorners];
        size_t count = 0;
    };
    // A straight side of a piece as y over x.
    struct Side {
        Point through;
        double slope = 0;
        double at(double x) const { return through.y + slope * (x - through.x); }
    };
    // The upper and the lower side over a stretch of x without corners.
    struct Outline {
        Side sides[2];
    };
    // The part of a piece over one pixel column, between two of its corners' x at most.
    struct Slice {
        int column = 0;
        uint32_t outline = 0;  // index into outlines_
        double left = 0, right = 0;
    };
    void slicePiece(const Piece& piece);
    static Outline outlineBetween(const Piece& piece, double x);
    void groupSlicesByColumn();
    void coverSlice(const Slice& slice);
    void paintColumn(int column, uint32_t source, uint32_t alpha);

    PixelTarget target_;
    std::vector<Piece> pieces_;
    std::vector<Outline> outlines_;
    std::vector<Slice> slices_;          // in the order the pieces were added
    std::vector<Slice> byColumn_;        // the same, column by column, each column's in that order
    std::vector<uint32_t> columnStart_;  // where each clip column's slices begin in byColumn_
    std::vector<float> column_;  // the painted column's coverage a row, zero outside touched rows
    int touchedTop_ = 0, touchedBottom_ = 0;
};
