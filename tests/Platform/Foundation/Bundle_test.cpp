#include "Foundation/Bundle.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Bundle, VersionAndBuildDateComeFromTheBuild)
{
    EXPECT_EQ(Bundle::version(), HONGYUE_BUNDLE_VERSION);
    EXPECT_TRUE(std::regex_match(Bundle::buildDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")))
        << Bundle::buildDate();
}
