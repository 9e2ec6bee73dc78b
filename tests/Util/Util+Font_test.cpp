#include "Util/Util.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilFont, OneFontSizeOfWidthPerCharacter)
{
    EXPECT_EQ(Util::GetSysFontWidth(), 16);
    EXPECT_EQ(Util::GetSysFontWidth(12), 12);
    EXPECT_EQ(Util::GetNSStringWidth(""), 0);
    EXPECT_EQ(Util::GetNSStringWidth("ab系统"), 4 * 16);
    EXPECT_EQ(Util::GetNSStringWidth("\xF0\x9F\x98\x80"), 2 * 16);   // a surrogate pair
}

} // namespace
