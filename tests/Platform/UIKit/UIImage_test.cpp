#include "UIKit/UIImage.h"

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Graphics/CairoContext.h"
#include "UIKit/UIImageView.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr Surface::Pixel kRed{255, 0, 0, 255};
constexpr Surface::Pixel kGreen{0, 255, 0, 255};
constexpr Surface::Pixel kBlue{0, 0, 255, 255};

// A resources folder of the test's own, from which pictures are read while it lives.
class ScopedResources {
public:
    ScopedResources()
        : previous_(Paths::resourcesDirectory())
    {
        Paths::setResourcesDirectory(dir_.path());
    }
    ~ScopedResources() { Paths::setResourcesDirectory(previous_); }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
    std::string previous_;
};

// A 5x5 picture: two red columns, one green, two blue.
void writeStripes(const std::string& path)
{
    Surface surface(5, 5);
    CairoContext context(surface);
    context.setFillColor({1, 0, 0, 1});
    context.fillRect({0, 0, 2, 5});
    context.setFillColor({0, 1, 0, 1});
    context.fillRect({2, 0, 1, 5});
    context.setFillColor({0, 0, 1, 1});
    context.fillRect({3, 0, 2, 5});
    surface.writePng(path);
}

TEST(UIImage, StretchesTheColumnAfterTheCapOrTheWholePicture)
{
    ScopedResources resources;
    writeStripes(resources.file("stripes.png"));
    const auto image = UIImage::imageNamed("stripes.png");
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
    EXPECT_EQ(UIImage::imageNamed("stripes.png"), image);
}

// Without a resources folder at all, which the launch reports once, the pictures are empty and
// none is logged on its own: a screen of pictures would log dozens of lines saying the same.
TEST(UIImage, NoPictureIsLoggedWhenTheResourcesFolderIsMissing)
{
    ScopedResources resources;
    Paths::setResourcesDirectory(resources.file("no-such-folder"));
    const LogCapture log;
    for (const char* name : {"icon.png", "button.png"})
        EXPECT_EQ(UIImage::imageNamed(name)->size(), (Size{0, 0})) << name;
    EXPECT_EQ(log.lines(), std::vector<std::string>());
}

// A picture the installation lacks or holds damaged is shown as nothing: it lays out as 0 x 0,
// draws nothing however it is stretched, and is logged the first time it is asked for only.
TEST(UIImage, MissingOrUnreadablePictureIsEmptyAndLoggedOnce)
{
    ScopedResources resources;
    ASSERT_TRUE(
        FileIO::write(resources.file("garbage.png"), "\x89PNG\r\n\x1a\nnot a picture", false));
    ASSERT_TRUE(FileIO::write(resources.file("text.png"), "<plist/>", false));
    for (const char* name : {"missing.png", "garbage.png", "text.png"}) {
        LogCapture log;
        const auto image = UIImage::imageNamed(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(UIImage::imageNamed(name), image) << name;
        EXPECT_EQ(
            std::count_if(log.lines().begin(), log.lines().end(),
                [&](const std::string& line) { return line.find(name) != std::string::npos; }),
            1)
            << name;
        EXPECT_EQ(image->size(), (Size{0, 0})) << name;
        EXPECT_EQ(UIImageView(image).frame(), (Rect{})) << name;

        Surface target(20, 20);
        CairoContext context(target);
        const GraphicsContext::Scope scope(context);
        image->drawInRect({0, 0, 20, 20});
        image->drawAtPoint({5, 5});
        image->stretchableImage(0, 0)->drawInRect({0, 0, 20, 20});
        image->stretchableImage(3, 3)->drawInRect({0, 0, 20, 20});
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(target.pixel(x, y), Surface::Pixel{}) << name << " at " << x << ", " << y;
        }
    }
}

}  // namespace
