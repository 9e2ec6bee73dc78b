/*
 * Pins how system text is sized: a string's width is the number of its UTF-16 units times the font
 * size, 16 by default, and not a measured glyph width. The remaining tests fix which Helvetica
 * face the getters return and the line height derived from its metrics.
 */
#include "Util/Util.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilFont, OneFontSizeOfWidthPerCharacter)
{
    EXPECT_EQ(Util::GetSysFontWidth(), 16);
    EXPECT_EQ(Util::GetSysFontWidth(12), 12);
    EXPECT_EQ(Util::GetNSStringWidth(""), 0);
    // Four characters though eight bytes in UTF-8: the count must not be taken from the bytes.
    EXPECT_EQ(Util::GetNSStringWidth("ab系统"), 4 * 16);
    EXPECT_EQ(Util::GetNSStringWidth("\xF0\x9F\x98\x80"), 2 * 16);  // a surrogate pair
}

TEST(UtilFont, HelveticaRegularAndBold)
{
    EXPECT_EQ(Util::GetSysFont(), Font::named("Helvetica", 16));
    EXPECT_EQ(Util::GetSysFont2(13), Font::named("Helvetica", 13));
    EXPECT_EQ(Util::GetBoldSysFont(), Font::named("Helvetica-Bold", 16));
    EXPECT_EQ(Util::GetBoldSysFont2(20), Font::named("Helvetica-Bold", 20));
}

// Helvetica's x-height (0.523 em) plus its cap height (0.718 em), cut to whole points.
TEST(UtilFont, LineHeightIsXHeightPlusCapHeight)
{
    EXPECT_EQ(Util::GetSysFontHeight(), 19);
    EXPECT_EQ(Util::GetSysFontHeight2(16), 19);
    // 6.799 + 9.334 = 16.133 gives 16; cutting each height before adding would give 15.
    EXPECT_EQ(Util::GetSysFontHeight2(13), 16);
    EXPECT_EQ(Util::GetSysFontHeight2(20), 24);
}

}  // namespace
