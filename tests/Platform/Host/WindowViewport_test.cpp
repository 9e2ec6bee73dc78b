/*
 * Checks where a picture is drawn inside a window and how points are carried between window and
 * screen. The first two tests build a viewport with fit from the window size, the output size in
 * pixels and the screen size, then question it in both directions. The last test covers the
 * whole-number scale a window starts with.
 */
#include "Host/WindowViewport.h"

#include <gtest/gtest.h>

namespace {

// The picture as large as fits whole and centred; a pointer in the window lands on the screen
// point drawn under it, bars included in the offsets, on displays that double pixels too.
TEST(WindowViewportTest, FitsThePictureAndMapsThePointerThroughTheSameBox)
{
    struct Case {
        const char* what;
        Size window, output, screen;
        double scale;
        // The picture is in output pixels but the pointer is in window units. With a 320-wide
        // window on a 640-wide output, pointer x 10 is pixel 20, and dividing by scale 2 gives
        // screen x 10.
        Rect picture;
        Point pointer, onScreen;
    };
    // The smaller of the two ratios wins. For 800 x 960 these are 2.5 and 2, so the picture is 640
    // wide and the 160 left over makes bars of 80. Pointer x 100 then maps to (100 - 80) / 2 = 10.
    const Case cases[] = {
        {"as opened at 1", {320, 480}, {320, 480}, {320, 480}, 1, {0, 0, 320, 480}, {10, 30},
            {10, 30}},
        {"as opened at 2", {640, 960}, {640, 960}, {320, 480}, 2, {0, 0, 640, 960}, {41, 61},
            {20.5, 30.5}},
        {"wider: bars left and right", {800, 960}, {800, 960}, {320, 480}, 2, {80, 0, 640, 960},
            {100, 60}, {10, 30}},
        {"taller: bars above and below", {640, 1200}, {640, 1200}, {320, 480}, 2,
            {0, 120, 640, 960}, {20, 180}, {10, 30}},
        {"not a whole scale", {400, 600}, {400, 600}, {320, 480}, 1.25, {0, 0, 400, 600}, {100, 50},
            {80, 40}},
        {"turned, in a square", {960, 960}, {960, 960}, {480, 320}, 2, {0, 160, 960, 640},
            {20, 220}, {10, 30}},
        {"pixels doubled by the display", {320, 480}, {640, 960}, {320, 480}, 2, {0, 0, 640, 960},
            {10, 30}, {10, 30}},
        {"odd bar split down", {321, 480}, {321, 480}, {320, 480}, 1, {0, 0, 320, 480}, {10, 30},
            {10, 30}},
    };
    for (const Case& c : cases) {
        const WindowViewport viewport = WindowViewport::fit(c.window, c.output, c.screen);
        EXPECT_DOUBLE_EQ(viewport.scale, c.scale) << c.what;
        EXPECT_EQ(viewport.picture, c.picture) << c.what;
        const Point mapped = viewport.toScreen(c.pointer);
        EXPECT_DOUBLE_EQ(mapped.x, c.onScreen.x) << c.what;
        EXPECT_DOUBLE_EQ(mapped.y, c.onScreen.y) << c.what;
        EXPECT_TRUE(viewport.shows(c.pointer)) << c.what;
        // Only the origin is compared on the way back; the 10 x 10 size merely completes the
        // rectangle.
        const Rect back = viewport.toWindow({c.onScreen.x, c.onScreen.y, 10, 10});
        EXPECT_DOUBLE_EQ(back.x, c.pointer.x) << c.what;
        EXPECT_DOUBLE_EQ(back.y, c.pointer.y) << c.what;
    }
}

TEST(WindowViewportTest, TheBarsShowNothing)
{
    // The picture spans x 80 up to 720. Its left edge belongs to it and its right edge does not.
    const WindowViewport viewport = WindowViewport::fit({800, 960}, {800, 960}, {320, 480});
    EXPECT_FALSE(viewport.shows({79, 100}));
    EXPECT_TRUE(viewport.shows({80, 100}));
    EXPECT_TRUE(viewport.shows({719, 100}));
    EXPECT_FALSE(viewport.shows({720, 100}));
}

TEST(WindowViewportTest, TheStartingScaleFollowsTheDisplayAndFitsIt)
{
    struct Case {
        double dotsPerInch;
        Size usable;
        int scale;
    };
    // The scale grows by one for each 96 dots per inch, rounded: 120 gives 1.25 and so 1, while
    // 144 gives 1.5 and so 2. It is then lowered until the window fits, as at 192 on 800 pixels,
    // where 2 x 480 is too tall. A density of 0 still gives 1.
    const Case cases[] = {
        {96, {1920, 1080}, 1},
        {0, {1920, 1080}, 1},
        {120, {1920, 1080}, 1},
        {144, {3840, 2160}, 2},
        {192, {3840, 2160}, 2},
        {288, {3840, 2160}, 3},
        {288, {1920, 1080}, 2},  // 3 x 480 points would not fit 1080 pixels
        {192, {1280, 800}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startingScale(c.dotsPerInch, c.usable, {320, 480}), c.scale) << c.dotsPerInch;
    }
}

}  // namespace
