#include "Graphics/ThinLineRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Cairo's default: a corner is mitred while 1 / sin(half its angle) stays within 10.
constexpr double kMiterLimit = 10;

// The length of [0, 1] lying below u, and its integral.
double below(double u) { return std::clamp(u, 0.0, 1.0); }
double belowIntegral(double u)
{
    if (u <= 0)
        return 0;
    return u < 1 ? u * u / 2 : u - 0.5;
}

// How much of a pixel row lies above an edge that runs straight across a slice from y0 to y1,
// on average over the slice; a row's share is the mean of below(y - row) as y slides along the
// edge. Rows clear of the edge's span are wholly above it or wholly below.
class EdgeShare {
public:
    EdgeShare(double y0, double y1)
        : y0_(y0), y1_(y1), low_(std::min(y0, y1)), high_(std::max(y0, y1)),
          inverseRise_(std::fabs(y1 - y0) < 1e-9 ? 0 : 1 / (y1 - y0))
    {
    }
    double low() const { return low_; }
    double high() const { return high_; }
    double of(int row) const
    {
        if (row >= high_)
            return 0;
        if (row + 1 <= low_)
            return 1;
        if (inverseRise_ == 0)
            return below(y0_ - row);
        return (belowIntegral(y1_ - row) - belowIntegral(y0_ - row)) * inverseRise_;
    }

private:
    double y0_, y1_, low_, high_, inverseRise_;
};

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
    return add(a & 0x00ff00ffu, b & 0x00ff00ffu) | add((a >> 8) & 0x00ff00ffu, (b >> 8) & 0x00ff00ffu) << 8;
}

uint32_t unit8(float value)
{
    return uint32_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

// Each piece is a quad between the line's two sides, half a pixel off the centre. Its ends are
// square to it at the polyline's ends; at a corner both pieces end on the corner's bisector,
// where the sides of the one meet the sides of the other: the mitre's tip outside, the sides'
// crossing inside.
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
    // The offset from a corner to where the left sides meet (the right sides meet opposite).
    const auto cornerOffset = [](const Leg& in, const Leg& out) -> std::optional<Point> {
        const double inDotOut = in.normal.x * out.normal.x + in.normal.y * out.normal.y;
        // Turning back (the direction's horizontal sense flips) or too sharp for a mitre.
        const bool sameSense = (in.to.x - in.from.x) * (out.to.x - out.from.x) > 0;
        if (!sameSense || kMiterLimit * kMiterLimit * (1 + inDotOut) < 2)
            return std::nullopt;
        const double scale = 0.5 / (1 + inDotOut);
        return Point{(in.normal.x + out.normal.x) * scale, (in.normal.y + out.normal.y) * scale};
    };
    Point startOffset{};
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        const Point halfNormal{leg.normal.x / 2, leg.normal.y / 2};
        if (i == 0)
            startOffset = halfNormal;
        Point endOffset = halfNormal;
        if (i + 1 < legs.size()) {
            const std::optional<Point> corner = cornerOffset(leg, legs[i + 1]);
            if (!corner) {
                pieces_.resize(before);
                return false;
            }
            endOffset = *corner;
        }
        const Point startLeft{leg.from.x + startOffset.x, leg.from.y + startOffset.y};
        const Point startRight{leg.from.x - startOffset.x, leg.from.y - startOffset.y};
        const Point endLeft{leg.to.x + endOffset.x, leg.to.y + endOffset.y};
        const Point endRight{leg.to.x - endOffset.x, leg.to.y - endOffset.y};
        // A piece shorter than its corners are slanted would cross itself.
        const double ux = leg.normal.y, uy = -leg.normal.x;
        const auto along = [&](Point p) { return p.x * ux + p.y * uy; };
        if (along(endLeft) < along(startLeft) || along(endRight) < along(startRight)) {
            pieces_.resize(before);
            return false;
        }
        pieces_.push_back({{startLeft, endLeft, endRight, startRight}});
        startOffset = endOffset;
    }
    return true;
}

void ThinLineRaster::cover(int column, int row, float amount)
{
    const size_t index = size_t(row) * size_t(rowPixels_) + size_t(column);
    float& cell = coverage_[index];
    if (cell == 0)
        touched_.push_back(uint32_t(index));
    cell = std::min(1.0f, cell + amount);
}

// Column by column inside the clip. Between two corners' x the quad's top and bottom are
// straight, so each column is cut at the corners it holds, and in each such slice a pixel's
// share is the mean overlap of the band between top and bottom with the pixel's row as the band
// slides across the slice, times the slice's width.
void ThinLineRaster::rasterise(const Quad& quad)
{
    std::array<double, 4> corners{};
    for (size_t i = 0; i < 4; ++i)
        corners[i] = quad.corners[i].x;
    std::sort(corners.begin(), corners.end());
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const double from = std::max(corners[i], -1e9), to = std::min(corners[i + 1], 1e9);
        if (!(to > from))
            continue;
        const Outline outline = outlineBetween(quad, (from + to) / 2);
        const int firstColumn = std::max(int(std::floor(from)), target_.clipLeft);
        const int endColumn = std::min(int(std::ceil(to)), target_.clipRight);
        for (int column = firstColumn; column < endColumn; ++column)
            coverSlice(column, std::max(from, double(column)), std::min(to, column + 1.0), outline);
    }
}

// The two sides crossing a vertical line at x, the upper one first.
ThinLineRaster::Outline ThinLineRaster::outlineBetween(const Quad& quad, double x)
{
    Outline outline;
    int found = 0;
    for (size_t i = 0; i < 4 && found < 2; ++i) {
        const Point& a = quad.corners[i];
        const Point& b = quad.corners[(i + 1) % 4];
        if (std::min(a.x, b.x) > x || std::max(a.x, b.x) < x || a.x == b.x)
            continue;
        outline.sides[found++] = {a, (b.y - a.y) / (b.x - a.x)};
    }
    if (found == 2 && outline.sides[0].at(x) > outline.sides[1].at(x))
        std::swap(outline.sides[0], outline.sides[1]);
    return outline;
}

void ThinLineRaster::coverSlice(int column, double left, double right, const Outline& outline)
{
    const double width = right - left;
    const EdgeShare top(outline.sides[0].at(left), outline.sides[0].at(right));
    const EdgeShare bottom(outline.sides[1].at(left), outline.sides[1].at(right));
    const int firstRow = std::max(int(std::floor(std::max(top.low(), -1e9))), target_.clipTop);
    const int endRow = std::min(int(std::ceil(std::min(bottom.high(), 1e9))), target_.clipBottom);
    for (int row = firstRow; row < endRow; ++row) {
        const auto amount = float(width * (bottom.of(row) - top.of(row)));
        if (amount > 0)
            cover(column, row, amount);
    }
}

void ThinLineRaster::composite(const PixelTarget& target, const Color& color)
{
    target_ = target;
    rowPixels_ = target.stride / 4;
    if (target.clipRight <= target.clipLeft || target.clipBottom <= target.clipTop) {
        pieces_.clear();
        return;
    }
    // Cells match pixels one to one, so a touched cell names its pixel.
    const size_t cells = size_t(rowPixels_) * size_t(target.clipBottom);
    if (coverage_.size() < cells)
        coverage_.resize(cells, 0.0f);
    for (const Quad& quad : pieces_)
        rasterise(quad);
    pieces_.clear();

    const uint32_t alpha = unit8(color.alpha);
    const uint32_t source = alpha << 24 | multiplyUnit8(unit8(color.red), alpha) << 16 |
                            multiplyUnit8(unit8(color.green), alpha) << 8 | multiplyUnit8(unit8(color.blue), alpha);
    auto* pixels = reinterpret_cast<uint32_t*>(target.data);
    for (const uint32_t index : touched_) {
        const uint32_t weight = unit8(coverage_[index]);
        coverage_[index] = 0;
        if (weight == 0)
            continue;
        const uint32_t keep = 255 - multiplyUnit8(alpha, weight);
        pixels[index] = addSaturated(scalePixel(source, weight), scalePixel(pixels[index], keep));
    }
    touched_.clear();
}
