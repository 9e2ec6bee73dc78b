#include "Graphics/ThinLineRaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Cairo's default: a corner is mitred while 1 / sin(half its angle) stays within 10.
constexpr double kMiterLimit = 10;

// A convex polygon of at most the quad's corners plus two a cut.
struct Polygon {
    Point points[10];
    int count = 0;
};

// Keeps the part where `coordinate` (x or y) is on the kept side of the value.
template <bool AlongX, bool KeepBelow> Polygon cut(const Polygon& in, double value)
{
    Polygon out;
    const auto along = [](const Point& p) { return AlongX ? p.x : p.y; };
    const auto inside = [&](const Point& p) { return KeepBelow ? along(p) <= value : along(p) >= value; };
    for (int i = 0; i < in.count; ++i) {
        const Point& a = in.points[i];
        const Point& b = in.points[i + 1 < in.count ? i + 1 : 0];
        if (inside(a))
            out.points[out.count++] = a;
        if (inside(a) != inside(b)) {
            const double t = (value - along(a)) / (along(b) - along(a));
            out.points[out.count++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        }
    }
    return out;
}

double area(const Polygon& polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const Point& a = polygon.points[i];
        const Point& b = polygon.points[i + 1 < polygon.count ? i + 1 : 0];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The length of [0, 1] lying below u, and its integral.
double below(double u) { return std::clamp(u, 0.0, 1.0); }
double belowIntegral(double u)
{
    if (u <= 0)
        return 0;
    return u < 1 ? u * u / 2 : u - 0.5;
}

// The mean of below() while u moves evenly from u0 to u1.
double meanBelow(double u0, double u1)
{
    if (std::fabs(u1 - u0) < 1e-9)
        return below(u0);
    return (belowIntegral(u1) - belowIntegral(u0)) / (u1 - u0);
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

// Column by column inside the clip. Where only the two sides bound the column, a pixel's share
// is the mean overlap of the band between them with the pixel's rows as the band slides across
// the column; near the ends the quad is cut to the column, and the share is the difference of
// the areas of that part above the pixel's bottom and top edges.
void ThinLineRaster::rasterise(const Quad& quad)
{
    const Point& startLeft = quad.corners[0];
    const Point& endLeft = quad.corners[1];
    const Point& endRight = quad.corners[2];
    const Point& startRight = quad.corners[3];
    Polygon whole;
    whole.count = 4;
    std::copy(std::begin(quad.corners), std::end(quad.corners), whole.points);
    double left = startLeft.x, right = left;
    for (const Point& p : quad.corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The columns between the ends' slants, where the sides alone bound the band.
    const bool rightward = endLeft.x + endRight.x > startLeft.x + startRight.x;
    const double bandLeft = rightward ? std::max(startLeft.x, startRight.x) : std::max(endLeft.x, endRight.x);
    const double bandRight = rightward ? std::min(endLeft.x, endRight.x) : std::min(startLeft.x, startRight.x);
    const double dx = endLeft.x - startLeft.x;
    const double slope = dx == 0 ? 0 : (endLeft.y - startLeft.y) / dx;
    const auto sideA = [&](double x) { return startLeft.y + slope * (x - startLeft.x); };
    const auto sideB = [&](double x) { return startRight.y + slope * (x - startRight.x); };

    const int firstColumn = std::max(int(std::floor(std::max(left, -1e9))), target_.clipLeft);
    const int endColumn = std::min(int(std::ceil(std::min(right, 1e9))), target_.clipRight);
    for (int column = firstColumn; column < endColumn; ++column) {
        if (dx != 0 && column >= bandLeft && column + 1 <= bandRight) {
            const double a0 = sideA(column), a1 = sideA(column + 1);
            const double b0 = sideB(column), b1 = sideB(column + 1);
            const double low0 = std::min(a0, b0), low1 = std::min(a1, b1);
            const double high0 = std::max(a0, b0), high1 = std::max(a1, b1);
            const int firstRow = std::max(int(std::floor(std::min(low0, low1))), target_.clipTop);
            const int endRow = std::min(int(std::ceil(std::max(high0, high1))), target_.clipBottom);
            for (int row = firstRow; row < endRow; ++row) {
                const auto amount = float(meanBelow(high0 - row, high1 - row) - meanBelow(low0 - row, low1 - row));
                if (amount > 0)
                    cover(column, row, amount);
            }
            continue;
        }
        const Polygon strip = cut<true, true>(cut<true, false>(whole, column), column + 1);
        if (strip.count < 3)
            continue;
        double top = strip.points[0].y, bottom = top;
        for (int i = 1; i < strip.count; ++i) {
            top = std::min(top, strip.points[i].y);
            bottom = std::max(bottom, strip.points[i].y);
        }
        const int firstRow = std::max(int(std::floor(std::max(top, -1e9))), target_.clipTop);
        const int endRow = std::min(int(std::ceil(std::min(bottom, 1e9))), target_.clipBottom);
        double areaAbove = firstRow <= top ? 0 : area(cut<false, true>(strip, firstRow));
        for (int row = firstRow; row < endRow; ++row) {
            const double nextAbove = row + 1 >= bottom ? area(strip) : area(cut<false, true>(strip, row + 1));
            const auto amount = float(nextAbove - areaAbove);
            areaAbove = nextAbove;
            if (amount > 0)
                cover(column, row, amount);
        }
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
