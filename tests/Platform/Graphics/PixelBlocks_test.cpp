#include "Graphics/PixelBlocks.h"

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr size_t kMiB = size_t(1) << 20;

const unsigned char* pixelsOf(const Surface& surface)
{
    return cairo_image_surface_get_data(surface.cairoSurface());
}

void paintOpaque(Surface& surface)
{
    CairoContext context(surface);
    context.setFillColor({0.2f, 0.4f, 0.6f, 1});
    context.fillRect({0, 0, double(surface.width()), double(surface.height())});
}

bool transparent(const Surface& surface)
{
    for (int y = 0; y < surface.height(); y += 3) {
        for (int x = 0; x < surface.width(); x += 3) {
            if (surface.pixel(x, y).alpha != 0)
                return false;
        }
    }
    return true;
}

// A surface drawn in and let go leaves its pixels to the next of its size class, cleared.
TEST(PixelBlocks, ASurfaceLetGoLendsItsPixelsClearedToTheNext)
{
    struct Case {
        int width, height;
        bool reused;
    };
    const Case cases[] = {
        {320, 480, true},    // a screen-sized picture: a 1 MiB block
        {512, 512, true},    // a whole tile
        {320, 60, true},     // a bar: a 128 KiB block
        {200, 200, true},    // taken by a block a size up from its own (160 KiB in 256 KiB)
        {40, 40, false},     // too small to be worth a block
        {1024, 600, false},  // bigger than a tile
    };
    for (const Case& c : cases) {
        PixelBlocks::releaseIdle();
        auto first = std::make_unique<Surface>(c.width, c.height);
        paintOpaque(*first);
        const unsigned char* pixels = pixelsOf(*first);
        first.reset();
        EXPECT_EQ(PixelBlocks::keptBytes() > 0, c.reused) << c.width << "x" << c.height;

        const Surface next(c.width, c.height);
        if (c.reused) {
            EXPECT_EQ(pixelsOf(next), pixels) << c.width << "x" << c.height;
        }
        EXPECT_EQ(PixelBlocks::keptBytes(), 0u) << c.width << "x" << c.height;
        EXPECT_EQ(next.width(), c.width);
        EXPECT_EQ(next.height(), c.height);
        EXPECT_TRUE(transparent(next)) << c.width << "x" << c.height;
    }
}

// The idle blocks kept stay within their bound, and a memory warning's release gives them all
// back.
TEST(PixelBlocks, KeepsIdleBlocksUpToItsBound)
{
    PixelBlocks::releaseIdle();
    std::vector<Surface> tiles;
    const size_t count = PixelBlocks::kKeptBytes / kMiB + 4;
    for (size_t i = 0; i < count; ++i)
        tiles.emplace_back(512, 512);
    tiles.clear();
    EXPECT_EQ(PixelBlocks::keptBytes(), PixelBlocks::kKeptBytes);

    PixelBlocks::releaseIdle();
    EXPECT_EQ(PixelBlocks::keptBytes(), 0u);
}

// A release down to a size keeps as many idle bytes as that, and no more.
TEST(PixelBlocks, ReleasesIdleBlocksDownToTheSizeAsked)
{
    PixelBlocks::releaseIdle();
    std::vector<Surface> surfaces;
    for (int i = 0; i < 3; ++i)
        surfaces.emplace_back(512, 512);  // 1 MiB blocks
    surfaces.emplace_back(320, 60);       // a 128 KiB block
    surfaces.clear();
    ASSERT_EQ(PixelBlocks::keptBytes(), 3 * kMiB + kMiB / 8);

    PixelBlocks::releaseIdle(kMiB + kMiB / 2);
    EXPECT_EQ(PixelBlocks::keptBytes(), kMiB + kMiB / 8);
    PixelBlocks::releaseIdle();
}

}  // namespace
