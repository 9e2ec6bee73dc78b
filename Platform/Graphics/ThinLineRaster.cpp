#include "Graphics/ThinLineRaster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Cairo's default: a corner is mitred while 1 / sin(half its angle) stays within 10, else bevelled.
constexpr double kMiterLimit = 10;

// The length of [0, 1] lying below u, and its integral.
double below(double u)
{
    return std::clamp(u, 0.0, 1.0);
}
double belowIntegral(double u)
{
    if (u <= 0)
        return 0;
    return u < 1 ? u * u / 2 : u - 0.5;
}

// How much of a pixel row lies above an edge that runs straight across a slice from y0 to y1,
// on average over the slice; a row's share is the mean of below(y - row) as y slides along the
// edge. Rows clear of the edge's span are wholly above it (share 1) or wholly below (share 0):
// only the rows from floor(low) up to ceil(high) are crossed and need working out.
class EdgeShare {
public:
    EdgeShare(double y0, double y1)
        : y0_(y0)
        , y1_(y1)
        , low_(std::min(y0, y1))
        , high_(std::max(y0, y1))
        , inverseRise_(std::fabs(y1 - y0) < 1e-9 ? 0 : 1 / (y1 - y0))
    {
    }
    double low() const { return low_; }
    double high() const { return high_; }
    double ofCrossedRow(int row) const
    {
        if (inverseRise_ == 0)
            return below(y0_ - row);
        return (belowIntegral(y1_ - row) - belowIntegral(y0_ - row)) * inverseRise_;
    }

private:
    double y0_, y1_, low_, high_, inverseRise_;
};

// Whole pixels at or below and at or above a coordinate, which is first kept within a billion
// pixels either way: the library's floor and ceil cost several times more on plain x86-64.
int floorKept(double v)
{
    const double kept = std::clamp(v, -1e9, 1e9);
    const int truncated = int(kept);
    return truncated - (kept < truncated ? 1 : 0);
}
int ceilKept(double v)
{
    const double kept = std::clamp(v, -1e9, 1e9);
    const int truncated = int(kept);
    return truncated + (kept > truncated ? 1 : 0);
}

uint32_t multiplyUnit8(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Each of a pixel's four bytes times weight / 255, two bytes at a time.
uint32_t scalePixel(uint32_t pixel, uint32_t weight)
{
    uint32_t evens = (pixel & 0x00ff00ffu) * weight + 0x00800080u;
    evens = ((evens + ((evens >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t odds = ((pixel >> 8) & 0x00ff00ffu) * weight + 0x00800080u;
    odds = (odds + ((odds >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return evens | odds;
}

// Byte by byte, at most 255.
uint32_t addSaturated(uint32_t a, uint32_t b)
{
    const auto add = [](uint32_t x, uint32_t y) {
        uint32_t t = x + y;
        t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
        return t & 0x00ff00ffu;
    };
    return add(a & 0x00ff00ffu, b & 0x00ff00ffu) |
        add((a >> 8) & 0x00ff00ffu, (b >> 8) & 0x00ff00ffu) << 8;
}

uint32_t unit8(float value)
{
    return uint32_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

// Each piece is a convex outline between the line's two sides, half a pixel off the centre. Its
// ends are square to it at the polyline's ends; at a corner both pieces end on the corner's
// bisector, where the sides of the one meet the sides of the other: the mitre's tip outside, the
// sides' crossing inside. A corner too sharp for a mitre is bevelled: the straight cut between
// the two pieces' outer side ends crosses the bisector at right angles, and takes the tip off
// both pieces there.
bool ThinLineRaster::addPolyline(std::span<const Point> points)
{
    const size_t before = pieces_.size();
    // The unit normal of each piece with length; pieces without length leave no mark in Cairo.
    struct Leg {
        Point from, to, normal;
    };
    thread_local std::vector<Leg> legs;
    legs.clear();
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        const double length = std::hypot(dx, dy);
        if (!std::isfinite(length))
            return false;  // left to Cairo, which knows what to make of it
        if (length > 0)
            legs.push_back({points[i - 1], points[i], {-dy / length, dx / length}});
    }
    // Where a piece ends, as offsets from its end point: its left and its right side's ends, and
    // on a bevel the point where the bevel crosses the bisector, which lies between them.
    struct End {
        Point left, right, bevel;
        bool bevelled = false;
    };
    const auto squareEnd = [](const Leg& leg) {
        const Point half{leg.normal.x / 2, leg.normal.y / 2};
        return End{half, {-half.x, -half.y}, {}, false};
    };
    // The end of `in` where it turns into `out` and the start of `out`, which differ only on
    // the bevelled side, each side's end on that piece's own edge; false when the line turns
    // back (the direction's horizontal sense flips).
    const auto turn = [](const Leg& in, const Leg& out, End& inEnd, End& outStart) {
        if ((in.to.x - in.from.x) * (out.to.x - out.from.x) <= 0)
            return false;
        const double inDotOut = in.normal.x * out.normal.x + in.normal.y * out.normal.y;
        const Point sum{in.normal.x + out.normal.x, in.normal.y + out.normal.y};
        const double scale = 0.5 / (1 + inDotOut);
        inEnd = {{sum.x * scale, sum.y * scale}, {-sum.x * scale, -sum.y * scale}, {}, false};
        outStart = inEnd;
        if (kMiterLimit * kMiterLimit * (1 + inDotOut) >= 2)
            return true;
        // The outer side is the left one when the line turns right (toward -normal).
        const bool leftOuter =
            in.normal.x * (out.to.x - out.from.x) + in.normal.y * (out.to.y - out.from.y) < 0;
        const double outer = leftOuter ? 0.5 : -0.5;
        const Point bevel{outer * sum.x / 2, outer * sum.y / 2};
        inEnd.bevel = outStart.bevel = bevel;
        inEnd.bevelled = outStart.bevelled = true;
        (leftOuter ? inEnd.left : inEnd.right) = {outer * in.normal.x, outer * in.normal.y};
        (leftOuter ? outStart.left : outStart.right) = {outer * out.normal.x, outer * out.normal.y};
        return true;
    };
    const auto at = [](Point base, Point offset) {
        return Point{base.x + offset.x, base.y + offset.y};
    };
    End start{};
    End end{};
    End nextStart{};
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        if (i == 0)
            start = squareEnd(leg);
        if (i + 1 == legs.size()) {
            end = squareEnd(leg);
        } else if (!turn(leg, legs[i + 1], end, nextStart)) {
            pieces_.resize(before);
            return false;
        }
        const Point startLeft = at(leg.from, start.left), startRight = at(leg.from, start.right);
        const Point endLeft = at(leg.to, end.left), endRight = at(leg.to, end.right);
        // A piece shorter than its corners are slanted would cross itself.
        const double ux = leg.normal.y, uy = -leg.normal.x;
        const auto along = [&](Point p) { return p.x * ux + p.y * uy; };
        if (along(endLeft) < along(startLeft) || along(endRight) < along(startRight)) {
            pieces_.resize(before);
            return false;
        }
        Piece& piece = pieces_.emplace_back();
        const auto add = [&piece](Point p) { piece.corners[piece.count++] = p; };
        add(startLeft);
        add(endLeft);
        if (end.bevelled)
            add(at(leg.to, end.bevel));
        add(endRight);
        add(startRight);
        if (start.bevelled)
            add(at(leg.from, start.bevel));
        start = nextStart;
    }
    return true;
}

// Column by column inside the clip. Between two corners' x the piece's top and bottom are
// straight, so each column is cut at the corners it holds, and in each such slice a pixel's
// share is the mean overlap of the band between top and bottom with the pixel's row as the band
// slides across the slice, times the slice's width.
void ThinLineRaster::slicePiece(const Piece& piece)
{
    // An insertion sort: a piece has four to six corners.
    std::array<double, Piece::kMostCorners> corners;
    for (size_t i = 0; i < piece.count; ++i) {
        size_t j = i;
        for (; j > 0 && corners[j - 1] > piece.corners[i].x; --j)
            corners[j] = corners[j - 1];
        corners[j] = piece.corners[i].x;
    }
    for (size_t i = 0; i + 1 < piece.count; ++i) {
        const double from = std::max(corners[i], -1e9), to = std::min(corners[i + 1], 1e9);
        if (!(to > from))
            continue;
        const int firstColumn = std::max(floorKept(from), target_.clipLeft);
        const int endColumn = std::min(ceilKept(to), target_.clipRight);
        if (firstColumn >= endColumn)
            continue;
        const auto outline = uint32_t(outlines_.size());
        outlines_.push_back(outlineBetween(piece, (from + to) / 2));
        for (int column = firstColumn; column < endColumn; ++column)
            slices_.push_back(
                {column, outline, std::max(from, double(column)), std::min(to, column + 1.0)});
    }
}

// The two sides crossing a vertical line at x, the upper one first.
ThinLineRaster::Outline ThinLineRaster::outlineBetween(const Piece& piece, double x)
{
    Outline outline;
    int found = 0;
    for (size_t i = 0; i < piece.count && found < 2; ++i) {
        const Point& a = piece.corners[i];
        const Point& b = piece.corners[i + 1 < piece.count ? i + 1 : 0];
        if (std::min(a.x, b.x) > x || std::max(a.x, b.x) < x || a.x == b.x)
            continue;
        outline.sides[found++] = {a, (b.y - a.y) / (b.x - a.x)};
    }
    if (found == 2 && outline.sides[0].at(x) > outline.sides[1].at(x))
        std::swap(outline.sides[0], outline.sides[1]);
    return outline;
}

// A counting sort, which keeps the order within a column: every pixel adds up its shares in
// the order the pieces came, whichever way the lines run and however they overlap.
void ThinLineRaster::groupSlicesByColumn()
{
    const auto clipColumn = [this](const Slice& slice) {
        return size_t(slice.column - target_.clipLeft);
    };
    columnStart_.assign(size_t(target_.clipRight - target_.clipLeft) + 1, 0);
    for (const Slice& slice : slices_)
        ++columnStart_[clipColumn(slice)];
    // Running totals make each entry the end of its column's run; filling the runs from the back
    // brings each entry down to its run's start. The last entry stays the total.
    uint32_t total = 0;
    for (uint32_t& entry : columnStart_) {
        total += entry;
        entry = total;
    }
    byColumn_.resize(slices_.size());
    for (auto slice = slices_.rbegin(); slice != slices_.rend(); ++slice)
        byColumn_[--columnStart_[clipColumn(*slice)]] = *slice;
}

// Rows above the bottom edge's span lie wholly over it and rows under the top edge's span wholly
// under that one: only the rows an edge crosses are worked out, and rows between the two spans
// take the slice's width.
void ThinLineRaster::coverSlice(const Slice& slice)
{
    const Outline& outline = outlines_[slice.outline];
    const double width = slice.right - slice.left;
    const EdgeShare top(outline.sides[0].at(slice.left), outline.sides[0].at(slice.right));
    const EdgeShare bottom(outline.sides[1].at(slice.left), outline.sides[1].at(slice.right));
    const int firstRow = std::max(floorKept(top.low()), target_.clipTop);
    const int endRow = std::min(ceilKept(bottom.high()), target_.clipBottom);
    if (firstRow >= endRow)
        return;
    const int topCrossedEnd = std::clamp(ceilKept(top.high()), firstRow, endRow);
    const int bottomCrossedStart = std::clamp(floorKept(bottom.low()), firstRow, endRow);
    touchedTop_ = std::min(touchedTop_, firstRow);
    touchedBottom_ = std::max(touchedBottom_, endRow);
    float* const cells = column_.data();
    const auto add = [cells](int row, float amount) {
        if (amount > 0)
            cells[row] = std::min(1.0f, cells[row] + amount);
    };
    int row = firstRow;
    for (const int aboveBottomEnd = std::min(topCrossedEnd, bottomCrossedStart);
         row < aboveBottomEnd; ++row)
        add(row, float(width * (1 - top.ofCrossedRow(row))));
    for (; row < topCrossedEnd; ++row)
        add(row, float(width * (bottom.ofCrossedRow(row) - top.ofCrossedRow(row))));
    for (const auto inside = float(width); row < bottomCrossedStart; ++row)
        add(row, inside);
    for (; row < endRow; ++row)
        add(row, float(width * bottom.ofCrossedRow(row)));
}

void ThinLineRaster::paintColumn(int column, uint32_t source, uint32_t alpha)
{
    if (touchedTop_ >= touchedBottom_)
        return;
    const size_t rowPixels = size_t(target_.stride / 4);
    auto* pixel = reinterpret_cast<uint32_t*>(target_.data) + size_t(touchedTop_) * rowPixels +
        size_t(column);
    for (int row = touchedTop_; row < touchedBottom_; ++row, pixel += rowPixels) {
        const uint32_t weight = unit8(column_[size_t(row)]);
        column_[size_t(row)] = 0;
        if (weight == 0)
            continue;
        if (alpha == 255) {
            // Each byte is at most weight + (255 - weight) in rounded parts: no byte can carry.
            *pixel = scalePixel(source, weight) + scalePixel(*pixel, 255 - weight);
            continue;
        }
        const uint32_t keep = 255 - multiplyUnit8(alpha, weight);
        *pixel = addSaturated(scalePixel(source, weight), scalePixel(*pixel, keep));
    }
}

void ThinLineRaster::composite(const PixelTarget& target, const Color& color)
{
    target_ = target;
    if (target.clipRight <= target.clipLeft || target.clipBottom <= target.clipTop) {
        pieces_.clear();
        return;
    }
    for (const Piece& piece : pieces_)
        slicePiece(piece);
    pieces_.clear();
    groupSlicesByColumn();
    if (column_.size() < size_t(target.clipBottom))
        column_.resize(size_t(target.clipBottom), 0.0f);

    const uint32_t alpha = unit8(color.alpha);
    const uint32_t source = alpha << 24 | multiplyUnit8(unit8(color.red), alpha) << 16 |
        multiplyUnit8(unit8(color.green), alpha) << 8 | multiplyUnit8(unit8(color.blue), alpha);
    for (int column = target.clipLeft; column < target.clipRight; ++column) {
        const size_t index = size_t(column - target.clipLeft);
        touchedTop_ = target.clipBottom;
        touchedBottom_ = target.clipTop;
        for (uint32_t i = columnStart_[index]; i < columnStart_[index + 1]; ++i)
            coverSlice(byColumn_[i]);
        paintColumn(column, source, alpha);
    }
    slices_.clear();
    outlines_.clear();
}
