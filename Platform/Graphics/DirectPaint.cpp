#include "Graphics/DirectPaint.h"

#include "Graphics/DeviceGrid.h"
#include "Graphics/DirectTarget.h"
#include "Graphics/Surface.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// pixman's bilinear filter weighs two neighbours in 7 bits: 128 steps.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

pixman_image_t* imageOf(uint8_t* data, int width, int height, int stride)
{
    return pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, width, height, reinterpret_cast<uint32_t*>(data), stride);
}

// Two rows of premultiplied pixels mixed channel by channel as pixman's bilinear filter mixes
// them along one axis, rounded down (a plain loop over bytes, which the compiler widens).
void mixRows(
    const uint8_t* upper, const uint8_t* lower, uint32_t lowerWeight, size_t bytes, uint8_t* out)
{
    const uint32_t upperWeight = kWeightOne - lowerWeight;
    for (size_t i = 0; i < bytes; ++i) {
        out[i] = uint8_t((upper[i] * upperWeight + lower[i] * lowerWeight) >> kWeightBits);
    }
}

// A picture's pixels and where the filter samples it for the first target row blended: the
// upper of the two rows mixed, in 16.16 fixed point (each next target row a row further).
struct Shifted {
    const uint8_t* data;
    int stride, height;
    int64_t firstSample;
};

// The rows of the picture as the filter samples them for `rows` target rows, columns
// `firstColumn` on; rows beyond the picture are transparent.
void blendRows(
    const Shifted& picture, int firstColumn, int width, int rows, std::vector<uint32_t>& out)
{
    out.resize(size_t(width) * size_t(rows));
    thread_local std::vector<uint8_t> transparent;
    const size_t bytes = size_t(width) * sizeof(uint32_t);
    transparent.assign(bytes, 0);
    const uint32_t lowerWeight =
        uint32_t(picture.firstSample >> (16 - kWeightBits)) & (kWeightOne - 1);
    const auto rowOf = [&](int64_t row) {
        return row < 0 || row >= picture.height
            ? transparent.data()
            : picture.data + row * picture.stride + ptrdiff_t(firstColumn) * 4;
    };
    for (int r = 0; r < rows; ++r) {
        const int64_t upperRow = (picture.firstSample >> 16) + r;
        mixRows(rowOf(upperRow), rowOf(upperRow + 1), lowerWeight, bytes,
            reinterpret_cast<uint8_t*>(out.data() + size_t(r) * size_t(width)));
    }
}

}  // namespace

bool DirectPaint::paintSurface(cairo_t* cr, const Surface& picture, Point at)
{
    cairo_surface_t* source = picture.cairoSurface();
    uint8_t* sourceData = cairo_image_surface_get_data(source);
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(source, &offsetX, &offsetY);
    if (picture.scale() != 1 || sourceData == nullptr || offsetX != 0 || offsetY != 0 ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    const DeviceGrid grid = DeviceGrid::of(cr);
    if (!grid.onlyShifts()) {
        return false;
    }
    cairo_surface_t* surface = cairo_get_group_target(cr);
    const double left = at.x + grid.matrix.x0 + grid.offsetX;
    const double top = at.y + grid.matrix.y0 + grid.offsetY;
    // Target row y samples the picture between its rows y - top and the one below, in 16.16
    // fixed point as Cairo hands the shift to pixman. Whole shifts cost Cairo no filtering.
    constexpr double kFar = 1 << 20;
    constexpr int64_t kOne = 1 << 16;
    const auto topFixed = int64_t(std::nearbyint(top * double(kOne)));
    if (!DeviceGrid::isWholeNumber(left) || !(std::abs(left) < kFar) || !(std::abs(top) < kFar) ||
        topFixed % kOne == 0) {
        return false;
    }
    // The shift is off the pixel grid: the target is taken in device space.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    const std::optional<DirectTarget> target = directTarget(cr);
    cairo_restore(cr);
    if (!target || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    const PixelTarget& pixels = target->pixels;
    const int width = picture.width(), height = picture.height();
    const auto rowsFrom = [](int64_t fixed) { return -((-fixed) >> 16); };  // rounded up
    const int x0 = std::max(pixels.clipLeft, int(left));
    const int x1 = std::min(pixels.clipRight, int(left) + width);
    // From the row whose lower sample is the picture's first row to the one whose upper
    // sample is its last.
    const auto y0 = int(std::max<int64_t>(pixels.clipTop, rowsFrom(topFixed - kOne)));
    const auto y1 = int(std::min<int64_t>(pixels.clipBottom, rowsFrom(topFixed + height * kOne)));
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    cairo_surface_flush(source);
    const Shifted shifted{
        sourceData, cairo_image_surface_get_stride(source), height, int64_t(y0) * kOne - topFixed};
    thread_local std::vector<uint32_t> rows;
    blendRows(shifted, x0 - int(left), x1 - x0, y1 - y0, rows);
    pixman_image_t* from = imageOf(reinterpret_cast<uint8_t*>(rows.data()), x1 - x0, y1 - y0,
        (x1 - x0) * int(sizeof(uint32_t)));
    pixman_image_t* onto = imageOf(pixels.data, cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), pixels.stride);
    const bool made = from != nullptr && onto != nullptr;
    if (made) {
        pixman_image_composite32(
            PIXMAN_OP_OVER, from, nullptr, onto, 0, 0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        cairo_surface_mark_dirty(surface);
    }
    if (from != nullptr) {
        pixman_image_unref(from);
    }
    if (onto != nullptr) {
        pixman_image_unref(onto);
    }
    return made;
}
