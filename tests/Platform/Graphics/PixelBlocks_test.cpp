#include "Graphics/PixelBlocks.h"

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>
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

// Which pages of the memory from `start` are in memory.
std::vector<bool> residentPages(const unsigned char* start, size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> states((bytes + page - 1) / page);
    std::vector<bool> resident;
    if (mincore(const_cast<unsigned char*>(start), bytes, states.data()) != 0)
        return resident;
    for (const unsigned char state : states)
        resident.push_back((state & 1) != 0);
    return resident;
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

// A block holds memory only for the pixels of the largest surface that used it: a smaller
// surface in a larger block leaves the rest of the block without memory.
TEST(PixelBlocks, ABlockHoldsMemoryOnlyForThePixelsUsed)
{
    PixelBlocks::releaseIdle();
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t block = 256 * 1024;
    const auto pagesOf = [&](const Surface& surface) {
        return (size_t(surface.width()) * size_t(surface.height()) * 4 + page - 1) / page;
    };
    auto small = std::make_unique<Surface>(200, 200);  // 160,000 bytes
    const unsigned char* pixels = pixelsOf(*small);
    const std::vector<bool> resident = residentPages(pixels, block);
    ASSERT_EQ(resident.size(), block / page);
    for (size_t i = pagesOf(*small); i < resident.size(); ++i)
        EXPECT_FALSE(resident[i]) << "page " << i;

    small.reset();
    const Surface larger(250, 250);  // 250,000 bytes, the same block
    ASSERT_EQ(pixelsOf(larger), pixels);
    const std::vector<bool> after = residentPages(pixels, block);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], i < pagesOf(larger)) << "page " << i;
    EXPECT_TRUE(transparent(larger));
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
