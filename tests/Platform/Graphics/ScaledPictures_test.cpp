#include "Graphics/CairoContext.h"
#include "Graphics/ScaledPictures.h"
#include "Graphics/Surface.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

namespace {

// A picture with colour and alpha changing in both directions, so that any difference in where
// or how it is sampled shows.
Surface gradientPicture(int width, int height, bool frozen)
{
    Surface picture(width, height);
    cairo_t* cr = cairo_create(picture.cairoSurface());
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 0.9, 0.1, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(across, 1, 0.1, 0.3, 0.9, 0.4);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_pattern_destroy(across);
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(down, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(down, 1, 0.2, 0.8, 0.1, 0.7);
    cairo_set_source(cr, down);
    cairo_paint(cr);
    cairo_pattern_destroy(down);
    cairo_destroy(cr);
    if (frozen)
        picture.freeze();
    return picture;
}

void paintBackground(Surface& target)
{
    cairo_t* cr = cairo_create(target.cairoSurface());
    cairo_set_source_rgb(cr, 0.3, 0.6, 0.45);
    cairo_paint(cr);
    cairo_destroy(cr);
}

struct Case {
    const char* name;
    int pictureWidth, pictureHeight;
    Rect rect;
    Point shift;         // the context's translation
    double targetScale;  // pixels a point of the target
};

}  // namespace

// A frozen picture drawn through its kept copy leaves the pixels Cairo's filter leaves drawing
// the same picture unfrozen: shrunk to half (a @2x icon), stretched along one axis or both, on a
// shifted context, on a target of two pixels a point, and off whole pixels (where no copy is
// used). Each is drawn twice, so the second draw comes from the copy the first made.
TEST(ScaledPicturesTest, AKeptCopyLeavesThePixelsOfResampling)
{
    const Case cases[] = {
        {"halved icon", 40, 40, {3, 5, 20, 20}, {0, 0}, 1},
        {"stretched across", 3, 30, {10, 4, 66, 30}, {0, 0}, 1},
        {"stretched both ways", 7, 9, {2, 1, 61, 45}, {0, 0}, 1},
        {"shrunk unevenly", 57, 33, {0, 0, 20, 31}, {0, 0}, 1},
        {"shifted context", 12, 12, {1, 2, 50, 19}, {17, 23}, 1},
        {"two pixels a point", 30, 30, {3, 5, 20, 20}, {4, 1}, 2},
        {"off whole pixels", 9, 9, {2.5, 3.25, 30, 20}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface frozen = gradientPicture(c.pictureWidth, c.pictureHeight, true);
        const Surface plain = gradientPicture(c.pictureWidth, c.pictureHeight, false);
        const Size points{80, 60};
        Surface expected(points, c.targetScale);
        Surface actual(points, c.targetScale);
        paintBackground(expected);
        paintBackground(actual);
        {
            CairoContext context(expected);
            context.translate(c.shift.x, c.shift.y);
            context.drawImage(plain, c.rect);
            context.drawImage(plain, c.rect);
        }
        {
            CairoContext context(actual);
            context.translate(c.shift.x, c.shift.y);
            context.drawImage(frozen, c.rect);
            context.drawImage(frozen, c.rect);
        }
        EXPECT_EQ(differentPixels(expected, actual), 0);
    }
}

// A picture's copies go with it: a new picture, wherever it is made, never shows the copy of one
// gone before it.
TEST(ScaledPicturesTest, APictureGoneTakesItsCopiesWithIt)
{
    for (int round = 0; round < 4; ++round) {
        Surface picture(2, 2);
        cairo_t* cr = cairo_create(picture.cairoSurface());
        cairo_set_source_rgb(cr, round % 2 == 0 ? 1 : 0, 0, round % 2 == 0 ? 0 : 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        picture.freeze();
        Surface target(8, 8);
        CairoContext(target).drawImage(picture, {0, 0, 8, 8});
        const Surface::Pixel expected{
            uint8_t(round % 2 == 0 ? 255 : 0), 0, uint8_t(round % 2 == 0 ? 0 : 255), 255};
        EXPECT_EQ(target.pixel(4, 4), expected) << "round " << round;
    }
}

// Copies larger than the bound are not kept, and a memory warning's release leaves later draws
// as they were.
TEST(ScaledPicturesTest, CopiesPastTheBoundOrReleasedAreMadeAgain)
{
    const Surface picture = gradientPicture(4, 4, true);
    EXPECT_EQ(ScaledPictures::copyAt(picture, 2048, 1024), nullptr);
    cairo_surface_t* first = ScaledPictures::copyAt(picture, 30, 30);
    ASSERT_NE(first, nullptr);
    ScaledPictures::releaseIdle();
    cairo_surface_t* second = ScaledPictures::copyAt(picture, 30, 30);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(0,
        std::memcmp(cairo_image_surface_get_data(first), cairo_image_surface_get_data(second),
            size_t(30) * 30 * 4));
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
}
