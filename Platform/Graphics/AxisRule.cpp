#include "Graphics/AxisRule.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kFixedOne = 256;
// Cairo moves on to the next dash once less than half a fixed unit of this one remains.
constexpr double kFixedError = 1.0 / (2 * kFixedOne);

// To 24.8 fixed point, to nearest with ties to even, as Cairo converts coordinates.
int32_t toFixed(double value)
{
    return int32_t(std::nearbyint(value * kFixedOne));
}

int32_t floorPixel(int32_t fixed)
{
    return fixed >> 8;
}

// Two bytes at a time times a / 255, rounded as Cairo's span renderer rounds (below a half).
uint32_t scalePair(uint32_t pair, uint32_t a)
{
    const uint32_t t = (pair & 0x00ff00ffu) * a + 0x007f007fu;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

uint32_t addPairSaturated(uint32_t x, uint32_t y)
{
    uint32_t t = x + y;
    t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
    return t & 0x00ff00ffu;
}

// The colour laid over the pixel with coverage a of 255.
uint32_t lerp(uint32_t source, uint32_t a, uint32_t destination)
{
    const uint32_t keep = 255 - a;
    return addPairSaturated(scalePair(source, a), scalePair(destination, keep)) |
        addPairSaturated(scalePair(source >> 8, a), scalePair(destination >> 8, keep)) << 8;
}

// A box in fixed point, its right and bottom edges outside it.
struct FixedBox {
    int32_t left, top, right, bottom;
};

// Cairo's coverage, out of 255, of a pixel the box covers width by height fixed units of.
uint32_t coverage(int32_t width, int32_t height)
{
    const int32_t area = (width * height) >> 8;
    return uint32_t(area - (area >> 8));
}

// The colour laid over the pixels of one column of the box, or of the columns inside it: down an
// upright line or along a flat one the coverage and the pixel beneath repeat, so the last blend
// is kept.
class RepeatingBlend {
public:
    explicit RepeatingBlend(uint32_t source)
        : source_(source)
    {
    }

    void over(uint32_t& destination, uint32_t a)
    {
        if (a == 255) {
            destination = source_;
        } else if (a > 0) {
            if (a != a_ || destination != below_) {
                a_ = a;
                below_ = destination;
                result_ = lerp(source_, a, destination);
            }
            destination = result_;
        }
    }

private:
    uint32_t source_;
    uint32_t a_ = 0, below_ = 0, result_ = 0;
};

// Each pixel under the box takes Cairo's coverage of the area it shares with it. Only the first
// and the last column, and the first and the last row, can be partly covered; the pixels between
// are covered whole, so the rows between take the same coverages.
void paintBox(const PixelTarget& target, const FixedBox& box, uint32_t pixel)
{
    const int firstColumn = std::max(floorPixel(box.left), target.clipLeft);
    const int lastColumn = std::min(floorPixel(box.right - 1), target.clipRight - 1);
    const int firstRow = std::max(floorPixel(box.top), target.clipTop);
    const int lastRow = std::min(floorPixel(box.bottom - 1), target.clipBottom - 1);
    if (firstColumn > lastColumn || firstRow > lastRow)
        return;
    const auto widthIn = [&box](int column) {
        return std::min(box.right, (column + 1) * kFixedOne) -
            std::max(box.left, column * kFixedOne);
    };
    const auto heightIn = [&box](int row) {
        return std::min(box.bottom, (row + 1) * kFixedOne) - std::max(box.top, row * kFixedOne);
    };
    const int32_t firstWidth = widthIn(firstColumn), lastWidth = widthIn(lastColumn);
    struct RowCoverage {
        uint32_t first, inner, last;
    };
    const auto rowCoverage = [&](int32_t height) {
        return RowCoverage{
            coverage(firstWidth, height), coverage(kFixedOne, height), coverage(lastWidth, height)};
    };
    RepeatingBlend first(pixel), inner(pixel), last(pixel);
    const size_t rowPixels = size_t(target.stride / 4);
    const auto paintRow = [&](int row, const RowCoverage& a) {
        auto* pixels = reinterpret_cast<uint32_t*>(target.data) + size_t(row) * rowPixels;
        first.over(pixels[firstColumn], a.first);
        if (lastColumn == firstColumn)
            return;
        for (int column = firstColumn + 1; column < lastColumn; ++column)
            inner.over(pixels[column], a.inner);
        last.over(pixels[lastColumn], a.last);
    };
    paintRow(firstRow, rowCoverage(heightIn(firstRow)));
    const RowCoverage whole = rowCoverage(kFixedOne);
    for (int row = firstRow + 1; row < lastRow; ++row)
        paintRow(row, whole);
    if (lastRow > firstRow)
        paintRow(lastRow, rowCoverage(heightIn(lastRow)));
}

// None (solid), or on lengths of half a pixel or more and gaps of a pixel and a half or more,
// so that no two dashes share a pixel (Cairo adds their areas there before blending once).
bool takesPattern(std::span<const double> dashes)
{
    if (dashes.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < dashes.size(); ++i) {
        const double least = i % 2 == 0 ? 0.5 : 1.5;
        if (!std::isfinite(dashes[i]) || dashes[i] < least)
            return false;
    }
    return true;
}

}  // namespace

bool AxisRule::paint(const PixelTarget& target, Point from, Point to, double width,
    std::span<const double> dashes, uint32_t pixel)
{
    constexpr double kFar = 1e6;
    const auto near = [](Point p) { return std::fabs(p.x) < kFar && std::fabs(p.y) < kFar; };
    if (!near(from) || !near(to) || !(width > kNarrowest && width <= kWidest) ||
        !takesPattern(dashes))
        return false;
    // Along the line and across it, in fixed point; a point is a flat line.
    const bool flat = toFixed(from.y) == toFixed(to.y);
    if (!flat && toFixed(from.x) != toFixed(to.x))
        return false;
    const int32_t start = toFixed(flat ? from.x : from.y), end = toFixed(flat ? to.x : to.y);
    const int32_t across = toFixed(flat ? from.y : from.x);
    // Cairo's rectilinear stroker rounds the half width to its fixed point on its own.
    const int32_t halfWidth = toFixed(width / 2);
    const int32_t low = across - halfWidth, high = across + halfWidth;
    const auto paintStretch = [&](int32_t a, int32_t b) {
        if (a == b)
            return;
        const int32_t first = std::min(a, b), last = std::max(a, b);
        paintBox(target, flat ? FixedBox{first, low, last, high} : FixedBox{low, first, high, last},
            pixel);
    };
    if (dashes.empty()) {
        paintStretch(start, end);
        return true;
    }
    // Each dash ends where the length still to go, measured back from the line's end, puts it.
    const double sense = end > start ? -1 : 1;
    double remain = std::abs(end - start) / double(kFixedOne);
    size_t index = 0;
    bool on = true;
    double dashRemain = dashes[0];
    int32_t dashStart = start;
    while (remain > 0) {
        const double step = std::min(dashRemain, remain);
        remain -= step;
        const int32_t dashEnd = end + toFixed(sense * remain);
        if (on)
            paintStretch(dashStart, dashEnd);
        dashRemain -= step;
        if (dashRemain < kFixedError) {
            index = (index + 1) % dashes.size();
            on = !on;
            dashRemain += dashes[index];
        }
        dashStart = dashEnd;
    }
    return true;
}
