/*
 * Blends one colour into 32-bit pixels through 8-bit weights held as vertical runs. A caller
 * clears the object, adds columns and fills in their weights, then calls paint(), which
 * premultiplies the colour once and takes a shorter path when it is opaque. The runs lie back to
 * back in one array, each ending where the next begins.
 */
#include "Graphics/LineCoverage.h"

namespace {

uint32_t multiplyUnit8(uint32_t a, uint32_t b)
{
    // Divides by 255 with rounding but no division: 255 * 255 gives 65153, then 65407 >> 8 = 255.
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Each of a pixel's four bytes times weight / 255, two bytes at a time.
uint32_t scalePixel(uint32_t pixel, uint32_t weight)
{
    uint32_t evens = (pixel & 0x00ff00ffu) * weight + 0x00800080u;
    evens = ((evens + ((evens >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t odds = ((pixel >> 8) & 0x00ff00ffu) * weight + 0x00800080u;
    // The results already lie in the high bytes where they belong, so the last shift is left out.
    odds = (odds + ((odds >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return evens | odds;
}

// A pixel's four bytes in four 16-bit lanes, and back.
uint64_t spread(uint32_t pixel)
{
    // 0x11223344 becomes 0x0011003300220044.
    return (pixel & 0x00ff00ffu) | uint64_t(pixel & 0xff00ff00u) << 24;
}
uint32_t gather(uint64_t lanes)
{
    return uint32_t(lanes & 0x00ff00ffu) | uint32_t(lanes >> 24 & 0xff00ff00u);
}

// (source * weight + pixel * (255 - weight)) / 255 rounded, byte by byte, all four at once: no
// lane passes 255 * 255 + 255.
uint32_t mixOpaque(uint64_t sourceLanes, uint32_t pixel, uint32_t weight)
{
    constexpr uint64_t kLow = 0x00ff00ff00ff00ffu;
    uint64_t t = sourceLanes * weight + spread(pixel) * (255 - weight) + 0x0080008000800080u;
    t = (t + (t >> 8 & kLow)) >> 8 & kLow;
    return gather(t);
}

// Byte by byte, at most 255.
uint32_t addSaturated(uint32_t a, uint32_t b)
{
    const auto add = [](uint32_t x, uint32_t y) {
        uint32_t t = x + y;
        // A lane that carried is filled with ones: 200 + 100 = 0x12c, or'd with 0x100 - 1, leaves
        // 255. Without a carry just bit 8 is set, which the mask drops.
        t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
        return t & 0x00ff00ffu;
    };
    return add(a & 0x00ff00ffu, b & 0x00ff00ffu) |
        add((a >> 8) & 0x00ff00ffu, (b >> 8) & 0x00ff00ffu) << 8;
}

}  // namespace

void LineCoverage::clear()
{
    columns_.clear();
    weights_.clear();
}

// The pointer holds until the next addColumn() or clear(), as the array may move when it grows.
// New weights start at zero, which paint() skips.
uint8_t* LineCoverage::addColumn(int column, int top, int rows)
{
    const size_t first = weights_.size();
    columns_.push_back({column, top, first});
    weights_.resize(first + size_t(rows));
    return weights_.data() + first;
}

void LineCoverage::paint(const PixelTarget& target, const Color& color) const
{
    const uint32_t alpha = weightOf(color.alpha);
    const uint32_t source = alpha << 24 | multiplyUnit8(weightOf(color.red), alpha) << 16 |
        multiplyUnit8(weightOf(color.green), alpha) << 8 |
        multiplyUnit8(weightOf(color.blue), alpha);
    const uint64_t sourceLanes = spread(source);
    const size_t rowPixels = size_t(target.stride / 4);
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        const size_t end = c + 1 < columns_.size() ? columns_[c + 1].first : weights_.size();
        auto* pixel = reinterpret_cast<uint32_t*>(target.data) + size_t(column.top) * rowPixels +
            size_t(column.column);
        for (size_t w = column.first; w < end; ++w, pixel += rowPixels) {
            const uint32_t weight = weights_[w];
            if (weight == 0)
                continue;
            if (alpha == 255) {
                *pixel = mixOpaque(sourceLanes, *pixel, weight);
                continue;
            }
            // The share of the old pixel that stays: alpha 128 at weight 128 covers 64, leaving
            // 191.
            const uint32_t keep = 255 - multiplyUnit8(alpha, weight);
            *pixel = addSaturated(scalePixel(source, weight), scalePixel(*pixel, keep));
        }
    }
}
