/*
 * Decides whether an image's pixels may be written without going through Cairo, and finds the
 * pixel value to write. The tests on the surface, operator and transform come first, and the clip
 * is copied out only once they pass. The result borrows the surface's memory, so it must not
 * outlive that surface. The colour lookup is independent of this and shares no state with it.
 */
#include "Graphics/DirectTarget.h"

#include "Graphics/DeviceGrid.h"
#include "Graphics/Surface.h"

#include <algorithm>
#include <vector>

std::optional<DirectTarget> directTarget(cairo_t* cr, ShiftOf shiftOf)
{
    cairo_surface_t* surface = cairo_get_group_target(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) {
        return std::nullopt;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const DeviceGrid grid = DeviceGrid::of(cr);
    // With a scale of 1 and a transform that only shifts, a point is a pixel, so the whole-point
    // tests below also mean whole pixels.
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || grid.scaleX != 1 ||
        grid.scaleY != 1 || !grid.onlyShifts() ||
        (shiftOf == ShiftOf::WholePixels && !grid.shiftsByWholePoints()) ||
        !grid.offsetByWholePoints()) {
        return std::nullopt;
    }
    DirectTarget target;
    target.translation = {grid.matrix.x0, grid.matrix.y0};
    target.offset = {grid.offsetX, grid.offsetY};
    const Point shift = target.shift();

    // The list must be destroyed even when its status is an error, so the one rectangle is copied
    // out first. An empty list fails like one with several rectangles.
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
    const bool oneRectangle = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1;
    const cairo_rectangle_t clip = oneRectangle ? clips->rectangles[0] : cairo_rectangle_t{};
    cairo_rectangle_list_destroy(clips);
    // Cairo reports the clip in user space. With clip.x 9.5, a translation of 0.5 and an offset of
    // 2, left is 12, so a fractional shift passes if the edges still land on whole pixels.
    const double left = clip.x + shift.x, top = clip.y + shift.y;
    const double right = left + clip.width, bottom = top + clip.height;
    if (!oneRectangle || !DeviceGrid::isWholeNumber(left) || !DeviceGrid::isWholeNumber(top) ||
        !DeviceGrid::isWholeNumber(right) || !DeviceGrid::isWholeNumber(bottom)) {
        return std::nullopt;
    }
    target.clip = {clip.x, clip.y, clip.width, clip.height};
    cairo_surface_flush(surface);
    PixelTarget& pixels = target.pixels;
    pixels.data = cairo_image_surface_get_data(surface);
    pixels.stride = cairo_image_surface_get_stride(surface);
    // The clip may reach past the image, so it is cut to the image's bounds here; writers that
    // stay within these four values stay inside the buffer.
    pixels.clipLeft = std::max(0, int(left));
    pixels.clipTop = std::max(0, int(top));
    pixels.clipRight = std::min(cairo_image_surface_get_width(surface), int(right));
    pixels.clipBottom = std::min(cairo_image_surface_get_height(surface), int(bottom));
    if (pixels.data == nullptr) {
        return std::nullopt;
    }
    return target;
}

// The premultiplied pixel Cairo writes for a colour painted over nothing (the colour itself for
// an opaque one), read back from Cairo so that its rounding of the colour holds; the last few
// colours are kept.
uint32_t paintedPixel(const Color& color)
{
    struct Known {
        Color color;
        uint32_t pixel;
    };
    // Each thread has its own list, so no lock is needed.
    thread_local std::vector<Known> known;
    for (const Known& k : known) {
        if (k.color == color) {
            return k.pixel;
        }
    }
    Surface dot(1, 1);
    cairo_t* cr = cairo_create(dot.cairoSurface());
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dot.cairoSurface());
    const uint32_t pixel =
        *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(dot.cairoSurface()));
    constexpr size_t kKept = 16;
    // The entry added first goes first; a hit does not move a colour back in the order.
    if (known.size() >= kKept) {
        known.erase(known.begin());
    }
    known.push_back({color, pixel});
    return pixel;
}
