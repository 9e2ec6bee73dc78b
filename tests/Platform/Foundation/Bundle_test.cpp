#include "Foundation/Bundle.h"

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Foundation/PngOutline.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <span>
#include <string>

TEST(Bundle, VersionAndBuildDateComeFromTheBuild)
{
    EXPECT_EQ(Bundle::version(), HONGYUE_BUNDLE_VERSION);
    EXPECT_TRUE(std::regex_match(Bundle::buildDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")))
        << Bundle::buildDate();
}

// The desktop shows the icon in title bars and task lists, at 48 pixels and more: a picture
// smaller than 64 pixels comes out blurred.
TEST(Bundle, TheIconIsADesktopSizedPictureAmongTheResources)
{
    const std::string icon = Bundle::iconFile();
    ASSERT_FALSE(icon.empty());
    const std::optional<std::string> bytes = FileIO::read(Paths::resourcePath(icon));
    ASSERT_TRUE(bytes);
    const std::span picture(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    ASSERT_TRUE(PngOutline::isWhole(picture));
    const std::optional<PngOutline::Size> size = PngOutline::declaredSize(picture);
    EXPECT_GE(size->width, 64u);
    EXPECT_EQ(size->width, size->height);
}
