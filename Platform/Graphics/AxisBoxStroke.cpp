#include "Graphics/AxisBoxStroke.h"

#include <algorithm>
#include <cmath>

namespace {

// On the half-pixel grid, which every corner of a one-pixel stroke of such points lies on.
// Within a million pixels (which also refuses infinities and NaN) twice the coordinate fits an
// int, so converting it there and back tells whether it is whole.
bool onHalfPixels(Point p)
{
    const auto onHalfPixel = [](double v) {
        return std::fabs(v) < 1e6 && v * 2 == double(int(v * 2));
    };
    return onHalfPixel(p.x) && onHalfPixel(p.y);
}

int halves(double value)
{
    return int(std::lround(value * 2));
}

// A half-pixel edge to a pixel edge: exact, or (without anti-aliasing) the pixel before.
int pixelEdge(int halfPixels)
{
    return halfPixels >= 0 ? halfPixels / 2 : -((1 - halfPixels) / 2);
}

template <int Width> void fillRows(uint32_t* line, size_t step, int rows, uint32_t pixel)
{
    for (; rows > 0; --rows, line += step) {
        for (int i = 0; i < Width; ++i)
            line[i] = pixel;
    }
}

}  // namespace

void AxisBoxStroke::addLine(Point from, Point to)
{
    const double left = std::min(from.x, to.x), right = std::max(from.x, to.x);
    const double top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
    if (from.y == to.y)
        boxes_.push_back({halves(left), halves(top - 0.5), halves(right), halves(bottom + 0.5)});
    else
        boxes_.push_back({halves(left - 0.5), halves(top), halves(right + 0.5), halves(bottom)});
}

void AxisBoxStroke::addCorner(Point at)
{
    boxes_.push_back(
        {halves(at.x - 0.5), halves(at.y - 0.5), halves(at.x + 0.5), halves(at.y + 0.5)});
}

// Points repeated in a row make no line and no corner.
bool AxisBoxStroke::cornersOf(
    std::span<const Point> points, bool closed, std::vector<Point>& corners)
{
    corners.clear();
    for (const Point& p : points) {
        if (!onHalfPixels(p))
            return false;
        if (corners.empty() || !(corners.back() == p))
            corners.push_back(p);
    }
    if (closed && corners.size() > 1 && corners.back() == corners.front())
        corners.pop_back();
    return true;
}

bool AxisBoxStroke::addFilledPiece(std::span<const Point> points)
{
    thread_local std::vector<Point> corners;
    if (!cornersOf(points, true, corners))
        return false;
    if (corners.size() < 3)
        return true;  // no inside
    if (corners.size() != 4)
        return false;
    const bool alongFirst = corners[0].y == corners[1].y;
    for (size_t i = 0; i < 4; ++i) {
        const Point& from = corners[i];
        const Point& to = corners[(i + 1) % 4];
        if ((from.y == to.y) != (i % 2 == 0 ? alongFirst : !alongFirst) ||
            (from.x != to.x && from.y != to.y))
            return false;
    }
    const double cross = (corners[1].x - corners[0].x) * (corners[2].y - corners[1].y) -
        (corners[1].y - corners[0].y) * (corners[2].x - corners[1].x);
    const int turn = cross > 0 ? 1 : -1;
    if (fillTurn_ != 0 && turn != fillTurn_)
        return false;
    fillTurn_ = turn;
    const auto [left, right] = std::minmax({corners[0].x, corners[2].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[2].y});
    boxes_.push_back({halves(left), halves(top), halves(right), halves(bottom)});
    return true;
}

bool AxisBoxStroke::addPiece(std::span<const Point> points, bool closed)
{
    thread_local std::vector<Point> corners;
    if (!cornersOf(points, closed, corners))
        return false;
    const size_t count = corners.size();
    if (count < 2)
        return true;
    const size_t lines = closed ? count : count - 1;
    for (size_t i = 0; i < lines; ++i) {
        const Point& from = corners[i];
        const Point& to = corners[(i + 1) % count];
        if (from.x != to.x && from.y != to.y)
            return false;
        addLine(from, to);
    }
    // A right-angle turn fills its corner square; a line going on or turning back adds nothing.
    for (size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i) {
        const Point& before = corners[(i + count - 1) % count];
        const Point& at = corners[i];
        const Point& after = corners[(i + 1) % count];
        if ((before.x == at.x) != (at.x == after.x))
            addCorner(at);
    }
    return true;
}

bool AxisBoxStroke::paint(const PixelTarget& target, uint32_t pixel, bool antialias)
{
    if (antialias && std::any_of(boxes_.begin(), boxes_.end(), [](const Box& b) {
            return (b.left | b.top | b.right | b.bottom) & 1;
        })) {
        discard();
        return false;
    }
    const size_t step = size_t(target.stride) / 4;
    for (const Box& box : boxes_) {
        const int left = std::max(pixelEdge(box.left), target.clipLeft);
        const int right = std::min(pixelEdge(box.right), target.clipRight);
        const int top = std::max(pixelEdge(box.top), target.clipTop);
        const int bottom = std::min(pixelEdge(box.bottom), target.clipBottom);
        if (left >= right || top >= bottom)
            continue;
        auto* line = reinterpret_cast<uint32_t*>(target.data) + size_t(top) * step + left;
        const int rows = bottom - top;
        // Wicks, outlines' sides and narrow bars: a fixed width saves each row a loop.
        switch (right - left) {
        case 1: fillRows<1>(line, step, rows, pixel); break;
        case 2: fillRows<2>(line, step, rows, pixel); break;
        case 3: fillRows<3>(line, step, rows, pixel); break;
        default:
            for (int row = 0; row < rows; ++row, line += step)
                std::fill_n(line, right - left, pixel);
        }
    }
    discard();
    return true;
}
