#include "Graphics/DirectPaint.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kWidth = 40, kHeight = 30;

// Every kind of premultiplied pixel a picture holds (clear, translucent, opaque, each channel
// up to its alpha), from a fixed sequence, with clear rows at the top and bottom as a strip's
// picture has.
Surface picture()
{
    Surface surface(23, 11);
    cairo_surface_t* cs = surface.cairoSurface();
    cairo_surface_flush(cs);
    uint8_t* data = cairo_image_surface_get_data(cs);
    const int stride = cairo_image_surface_get_stride(cs);
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int y = 1; y < surface.height() - 1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < surface.width(); ++x) {
            const uint32_t kinds[] = {0, 255, next(256)};
            const uint32_t alpha = kinds[next(3)];
            row[x] = alpha << 24 | next(alpha + 1) << 16 | next(alpha + 1) << 8 | next(alpha + 1);
        }
    }
    cairo_surface_mark_dirty(cs);
    return surface;
}

Surface background()
{
    Surface surface(kWidth, kHeight);
    paintGreyUnderWash(surface);
    return surface;
}

// A view's picture as the window is put together: the damaged box clipped in the target's
// pixels, then the view's place as the transform, the picture at its corner.
struct Placement {
    std::string name;
    Point shift;   // the transform
    Point corner;  // the picture's, in user space
    Rect clip;     // in pixels
};

cairo_t* placed(Surface& target, const Placement& placement)
{
    cairo_t* cr = cairo_create(target.cairoSurface());
    const Rect& clip = placement.clip;
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_translate(cr, placement.shift.x, placement.shift.y);
    return cr;
}

TEST(DirectPaint, PicturesBetweenPixelsDownAsCairoPaintsThem)
{
    const Placement placements[] = {
        {"a strip's shift", {0, 12.02}, {0, 0}, {0, 0, kWidth, kHeight}},
        {"a half pixel", {3, 4.5}, {0, 0}, {0, 0, kWidth, kHeight}},
        {"nearly a pixel", {0, 0}, {5, 7.98}, {0, 0, kWidth, kHeight}},
        {"a 256th", {0, 3}, {2, 1.0 / 256}, {0, 0, kWidth, kHeight}},
        {"up, shift and corner", {7, -0.3}, {-1, 4.15}, {0, 0, kWidth, kHeight}},
        {"cut by the clip", {0, 6.7}, {4, 0}, {6, 9, 11, 5}},
        {"over the target's edges", {0, -3.4}, {-8, 0}, {0, 0, kWidth, kHeight}},
        {"past the bottom", {30, 25.6}, {0, 0}, {0, 0, kWidth, kHeight}},
        {"clipped away", {0, 2.5}, {0, 0}, {30, 20, 5, 5}},
    };
    const Surface drawn = picture();
    for (const Placement& placement : placements) {
        Surface expected = background();
        cairo_t* cr = placed(expected, placement);
        cairo_set_source_surface(cr, drawn.cairoSurface(), placement.corner.x, placement.corner.y);
        cairo_paint(cr);
        cairo_destroy(cr);

        Surface actual = background();
        cr = placed(actual, placement);
        EXPECT_TRUE(DirectPaint::paintSurface(cr, drawn, placement.corner)) << placement.name;
        cairo_destroy(cr);
        SavePictureOnFailure saver(actual);
        EXPECT_EQ(differentPixels(expected, actual), 0) << placement.name;
    }
}

// Whole shifts cost Cairo no filter and shifts across are left to it, as are clips of more
// than one rectangle; nothing is drawn then.
TEST(DirectPaint, LeavesToCairoWhatItDoesNotTake)
{
    const Placement placements[] = {
        {"whole pixels", {2, 3}, {1, 4}, {0, 0, kWidth, kHeight}},
        {"between pixels across", {2.5, 3.5}, {0, 0}, {0, 0, kWidth, kHeight}},
        {"clip between pixels", {0, 2.5}, {0, 0}, {0.5, 0, 20, 20}},
    };
    const Surface drawn = picture();
    for (const Placement& placement : placements) {
        const Surface untouched = background();
        Surface actual = background();
        cairo_t* cr = placed(actual, placement);
        EXPECT_FALSE(DirectPaint::paintSurface(cr, drawn, placement.corner)) << placement.name;
        cairo_destroy(cr);
        EXPECT_EQ(differentPixels(untouched, actual), 0) << placement.name;
    }
}

}  // namespace
