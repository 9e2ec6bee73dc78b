#include "Graphics/ThinLineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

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

// An x on the 1/256 pixel grid Cairo keeps its outlines on. The widths the outline's sides
// cover in a column are then exact in a float, so in each column they add up to exactly nothing
// below the outline, and lines put on together add no stray coverage to each other.
double onGrid(double x)
{
    // Adding and taking back 1.5 * 2^52 rounds to a whole number (to even on ties).
    constexpr double kRounder = 6755399441055744.0;
    constexpr double kStep = 256;
    if (!(std::fabs(x) < 0x1p30))
        return x;
    return ((x * kStep + kRounder) - kRounder) / kStep;
}

// Rows are worked out within a million pixels either way, where whole numbers come quickly:
// moved up by 2^21 every such coordinate is positive, and its truncation its floor.
constexpr double kTameRows = 1e6;
constexpr int kRowBias = 1 << 21;
int floorTame(double y)
{
    return int(y + kRowBias) - kRowBias;
}
int ceilTame(double y)
{
    return kRowBias - int(kRowBias - y);
}

// An edge flatter than this rises across a column by less than any pixel shows: a row boundary
// inside a stretch of it is taken to lie at its top.
constexpr double kFlatSlope = 1e-12;

}  // namespace

// The stroke is cut into pieces, one a straight stretch of the line, each a convex outline
// between the line's two sides, half the width off the centre. Its ends are square to it at the
// polyline's ends; at a corner both pieces end on the corner's bisector, where the sides of the
// one meet the sides of the other: the mitre's tip outside, the sides' crossing inside. A corner
// too sharp for a mitre is bevelled: the straight cut between the two pieces' outer side ends
// crosses the bisector at right angles, and takes the tip off both pieces there. The pieces
// tile the stroke, so the cuts they share fall away and what is kept is the outline of the
// whole: the sides, the two ends and the bevels, each run as its piece runs round.
bool ThinLineRaster::addPolyline(std::span<const Point> points, double width)
{
    const double half = width / 2;
    if (!(half > 0 && half <= kWidest / 2))
        return false;
    const size_t before = edges_.size();
    // The unit normal of each piece with length; pieces without length leave no mark in Cairo.
    struct Leg {
        Point from, to, normal;
    };
    thread_local std::vector<Leg> legs;
    legs.clear();
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (!std::isfinite(length))
            return false;  // left to Cairo, which knows what to make of it
        if (length > 0)
            legs.push_back({points[i - 1], points[i], {-dy / length, dx / length}});
    }
    if (legs.empty())
        return true;
    // The outline keeps within the longest mitre of the points.
    const double reach = kMiterLimit * half + 1;
    if (before == 0) {
        lowestX_ = highestX_ = points[0].x;
        lowestY_ = highestY_ = points[0].y;
    }
    for (const Point& point : points) {
        lowestX_ = std::min(lowestX_, point.x - reach);
        highestX_ = std::max(highestX_, point.x + reach);
        lowestY_ = std::min(lowestY_, point.y - reach);
        highestY_ = std::max(highestY_, point.y + reach);
    }
    // Where a piece ends, as offsets from its end point: its left and its right side's ends, and
    // on a bevel the point where the bevel crosses the bisector, which lies between them.
    struct End {
        Point left, right, bevel;
        bool bevelled = false;
        bool leftOuter = false;
    };
    const auto squareEnd = [half](const Leg& leg) {
        const Point side{leg.normal.x * half, leg.normal.y * half};
        return End{side, {-side.x, -side.y}, {}, false, false};
    };
    // The end of `in` where it turns into `out` and the start of `out`, which differ only on
    // the bevelled side, each side's end on that piece's own edge; false when the line turns
    // back (the direction's horizontal sense flips).
    const auto turn = [half](const Leg& in, const Leg& out, End& inEnd, End& outStart) {
        if ((in.to.x - in.from.x) * (out.to.x - out.from.x) <= 0)
            return false;
        const double inDotOut = in.normal.x * out.normal.x + in.normal.y * out.normal.y;
        const Point sum{in.normal.x + out.normal.x, in.normal.y + out.normal.y};
        const double scale = half / (1 + inDotOut);
        inEnd = {
            {sum.x * scale, sum.y * scale}, {-sum.x * scale, -sum.y * scale}, {}, false, false};
        outStart = inEnd;
        if (kMiterLimit * kMiterLimit * (1 + inDotOut) >= 2)
            return true;
        // The outer side is the left one when the line turns right (toward -normal).
        const bool leftOuter =
            in.normal.x * (out.to.x - out.from.x) + in.normal.y * (out.to.y - out.from.y) < 0;
        const double outer = leftOuter ? half : -half;
        const Point bevel{outer * sum.x / 2, outer * sum.y / 2};
        inEnd.bevel = outStart.bevel = bevel;
        inEnd.bevelled = outStart.bevelled = true;
        inEnd.leftOuter = outStart.leftOuter = leftOuter;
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
            edges_.resize(before);
            return false;
        }
        const Point startLeft = at(leg.from, start.left), startRight = at(leg.from, start.right);
        const Point endLeft = at(leg.to, end.left), endRight = at(leg.to, end.right);
        // A piece shorter than its corners are slanted crosses itself: its two cuts meet inside
        // the stroke, and the little triangle between them and its inner side counts once
        // less, where its neighbours, running on past those cuts, count once more. The sum
        // stays close to the stroke's shape while the inner side folds back by no more than
        // half the width (a curve flattened into short pieces at a sharp turn); a sharper turn
        // is Cairo's.
        const double ux = leg.normal.y, uy = -leg.normal.x;
        const auto along = [&](Point p) { return p.x * ux + p.y * uy; };
        const double fold =
            std::max(along(startLeft) - along(endLeft), along(startRight) - along(endRight));
        if (fold > half) {
            edges_.resize(before);
            return false;
        }
        // The piece runs start left, end left, end right, start right; of its cuts only the
        // polyline's ends and the bevels' outer halves are kept.
        if (i == 0)
            addEdge(startRight, startLeft);
        addEdge(startLeft, endLeft);
        if (end.bevelled && end.leftOuter)
            addEdge(endLeft, at(leg.to, end.bevel));
        if (i + 1 == legs.size())
            addEdge(endLeft, endRight);
        if (end.bevelled && !end.leftOuter)
            addEdge(at(leg.to, end.bevel), endRight);
        addEdge(endRight, startRight);
        if (start.bevelled && !start.leftOuter)
            addEdge(startRight, at(leg.from, start.bevel));
        if (start.bevelled && start.leftOuter)
            addEdge(at(leg.from, start.bevel), startLeft);
        start = nextStart;
    }
    return true;
}

void ThinLineRaster::addEdge(Point from, Point to)
{
    from.x = onGrid(from.x);
    to.x = onGrid(to.x);
    edges_.push_back({from, to});
}

// An edge adds, in each column it crosses, to the pixels below it the width it spans there:
// running left it counts the inside below it, running right it takes that back.
void ThinLineRaster::accumulateEdge(const Edge& edge)
{
    const bool leftward = edge.to.x < edge.from.x;
    const Point& left = leftward ? edge.to : edge.from;
    const Point& right = leftward ? edge.from : edge.to;
    if (!(right.x > left.x))
        return;  // upright: it spans no width
    const double sense = leftward ? 1 : -1;
    const double slope = (right.y - left.y) / (right.x - left.x);
    // Where a row boundary lies inside a stretch, how far it lies below the edge on average,
    // times the stretch's width, grows with the square of its distance from the stretch's top
    // by half the edge's run a row (signed as the width), the same in every column.
    const double halfRunTimesWidth =
        std::fabs(slope) > kFlatSlope ? sense * 0.5 / std::fabs(slope) : 0;
    const int firstColumn = std::max(floorKept(left.x), box_.left);
    const int endColumn = std::min(ceilKept(right.x), box_.right);
    // An edge reaching past a million pixels is kept to them: where that moves it in a column
    // it either stays clear of the pixels there or crosses them a million rows a column, a
    // share no pixel shows.
    const bool wild = !(std::fabs(left.y) < kTameRows && std::fabs(right.y) < kTameRows);
    const auto yAt = [&](double x) {
        const double y = x == right.x ? right.y : left.y + (x - left.x) * slope;
        return wild ? std::clamp(y, -kTameRows, kTameRows) : y;
    };
    const int boxTop = box_.top, boxBottom = box_.bottom;
    const size_t height = size_t(boxBottom);
    size_t index = size_t(firstColumn - box_.left);
    double x0 = std::max(left.x, double(firstColumn));
    double y0 = yAt(x0);
    for (int column = firstColumn; column < endColumn; ++column, ++index) {
        const double x1 = std::min(right.x, column + 1.0);
        const double y1 = yAt(x1);
        accumulateInColumn(
            {cells_.data() + index * height, touchedTop_[index], touchedBottom_[index]}, boxTop,
            boxBottom, y0, y1, sense * (x1 - x0), halfRunTimesWidth);
        x0 = x1;
        y0 = y1;
    }
}

// A straight stretch of edge over `width` of one column, from y0 to y1. A pixel row's share of
// the width is how much of the row lies below the edge on average across the stretch: rows
// above the edge get none, rows below it all (the cover, carried down when painting), and the
// rows it crosses the difference between how far their two boundaries lie below the edge.
void ThinLineRaster::accumulateInColumn(Column column, int boxTop, int boxBottom, double y0,
    double y1, double width, double halfRunTimesWidth)
{
    const double low = std::min(y0, y1), high = std::max(y0, y1);
    const int firstRow = floorTame(low), coverRow = ceilTame(high);
    const int rowStart = std::max(firstRow, boxTop);
    if (rowStart >= boxBottom) {
        // Below the box: what the edges above it cover runs on to the box's bottom.
        column.touchedBottom = boxBottom;
        return;
    }
    const int rowEnd = std::min(coverRow, boxBottom);
    Cell* const cells = column.cells;
    const double middle = (low + high) / 2;
    if (coverRow == firstRow + 1 && rowStart == firstRow && rowEnd == coverRow) {
        // One row crossed, the common case: its bottom lies below the edge by the mean depth.
        cells[rowStart].area += float(width * (coverRow - middle));
    } else if (rowStart < rowEnd) {
        // Crossed, a boundary lies below the edge over part of the stretch only. Depths times
        // the width; every boundary but the first and the last lies strictly inside.
        const auto depth = [&](int boundary) {
            if (boundary <= low)
                return 0.0;
            if (boundary >= high)
                return width * (boundary - middle);
            return (boundary - low) * (boundary - low) * halfRunTimesWidth;
        };
        double above = depth(rowStart);
        int row = rowStart;
        for (; row + 1 < rowEnd; ++row) {
            const double rise = row + 1 - low;
            const double below = rise * rise * halfRunTimesWidth;
            cells[row].area += float(below - above);
            above = below;
        }
        cells[row].area += float(depth(rowEnd) - above);
    }
    const int coverAt = std::max(coverRow, boxTop);
    if (coverAt < boxBottom)
        cells[coverAt].cover += float(width);
    column.touchedTop = std::min(column.touchedTop, rowStart);
    column.touchedBottom = std::max(column.touchedBottom, std::min(coverAt + 1, boxBottom));
}

// The column's weights go into the coverage, its cells back to zero.
void ThinLineRaster::resolveColumn(int column, LineCoverage& coverage)
{
    const size_t index = size_t(column - box_.left);
    const int top = touchedTop_[index], bottom = touchedBottom_[index];
    if (top >= bottom)
        return;
    Cell* cell = cells_.data() + index * size_t(box_.bottom) + size_t(top);
    uint8_t* weight = coverage.addColumn(column, top, bottom - top);
    float cover = 0;
    for (int row = top; row < bottom; ++row, ++cell, ++weight) {
        cover += cell->cover;
        *weight = uint8_t(LineCoverage::weightOf(cell->area + cover));
        *cell = {};
    }
}

ThinLineRaster::Kept& ThinLineRaster::keptFor(bool& found)
{
    Kept* oldest = &kept_.front();
    for (Kept& kept : kept_) {
        if (kept.box == box_ && kept.edges.size() == edges_.size() &&
            std::memcmp(kept.edges.data(), edges_.data(), edges_.size() * sizeof(Edge)) == 0) {
            found = true;
            return kept;
        }
        if (kept.lastUse < oldest->lastUse)
            oldest = &kept;
    }
    found = false;
    return *oldest;
}

void ThinLineRaster::composite(const PixelTarget& target, const Color& color)
{
    box_ = {std::max(target.clipLeft, floorKept(lowestX_)),
        std::max(target.clipTop, floorKept(lowestY_)),
        std::min(target.clipRight, ceilKept(highestX_)),
        std::min(target.clipBottom, ceilKept(highestY_))};
    if (edges_.empty() || box_.right <= box_.left || box_.bottom <= box_.top) {
        edges_.clear();
        return;
    }
    bool found = false;
    Kept* kept = edges_.size() <= kMostKeptEdges ? &keptFor(found) : nullptr;
    if (!found) {
        const size_t columns = size_t(box_.right - box_.left);
        if (cells_.size() < columns * size_t(box_.bottom))
            cells_.resize(columns * size_t(box_.bottom));
        touchedTop_.assign(columns, box_.bottom);
        touchedBottom_.assign(columns, box_.top);
        for (const Edge& edge : edges_)
            accumulateEdge(edge);
        fresh_.clear();
        for (int column = box_.left; column < box_.right; ++column)
            resolveColumn(column, fresh_);
        if (kept != nullptr && fresh_.pixelCount() <= kMostKeptPixels) {
            std::swap(kept->coverage, fresh_);
            std::swap(kept->edges, edges_);
            kept->box = box_;
        } else {
            kept = nullptr;
        }
    }
    if (kept != nullptr)
        kept->lastUse = ++uses_;
    (kept != nullptr ? kept->coverage : fresh_).paint(target, color);
    edges_.clear();
}
