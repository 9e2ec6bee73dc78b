#include "UIKit/UIImage.h"

#include "Graphics/CairoContext.h"
#include "support/PixelProbe.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr Surface::Pixel kRed{255, 0, 0, 255};
constexpr Surface::Pixel kGreen{0, 255, 0, 255};
constexpr Surface::Pixel kBlue{0, 0, 255, 255};

// A 5x5 picture: two red columns, one green, two blue.
std::shared_ptr<UIImage> stripes(const TempDir& dir)
{
    Surface surface(5, 5);
    CairoContext context(surface);
    context.setFillColor({1, 0, 0, 1});
    context.fillRect({0, 0, 2, 5});
    context.setFillColor({0, 1, 0, 1});
    context.fillRect({2, 0, 1, 5});
    context.setFillColor({0, 0, 1, 1});
    context.fillRect({3, 0, 2, 5});
    surface.writePng(dir.file("stripes.png"));
    return UIImage::imageWithContentsOfFile(dir.file("stripes.png"));
}

TEST(UIImage, StretchesTheColumnAfterTheCapOrTheWholePicture)
{
    TempDir dir;
    const auto image = stripes(dir);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{5, 5}));
    const struct {
        int cap;
        int x;
        Surface::Pixel expected;
    } probes[] = {
        {2, 1, kRed}, {2, 3, kGreen}, {2, 17, kGreen}, {2, 19, kBlue},  // caps kept
        {0, 1, kRed}, {0, 19, kBlue},                                   // all stretched 4 times
    };
    for (const auto& probe : probes) {
        Surface target(20, 5);
        CairoContext context(target);
        const GraphicsContext::Scope scope(context);
        image->stretchableImage(probe.cap, 0)->drawInRect({0, 0, 20, 5});
        EXPECT_TRUE(pixelNear(target, probe.x, 2, probe.expected)) << "cap " << probe.cap;
    }
    EXPECT_EQ(UIImage::imageWithContentsOfFile(dir.file("missing.png")), nullptr);
}

}  // namespace
