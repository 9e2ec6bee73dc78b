/*
 * Pins simple font metrics: a width of one font size per character, Helvetica in two weights, and
 * a line height computed from the font size.
 */
#include "Market/CustomClasses/StandardFonts.h"

#include <gtest/gtest.h>

namespace {

TEST(StandardFonts, OneFontSizeOfWidthPerCharacter)
{
    EXPECT_EQ(StandardFonts::GetSysFontWidth(), 16);
    EXPECT_EQ(StandardFonts::GetSysFontWidth(12), 12);
    EXPECT_EQ(StandardFonts::GetNSStringWidth(""), 0);
    // Latin and Chinese characters count alike, 4 of them here.
    EXPECT_EQ(StandardFonts::GetNSStringWidth("ab系统"), 4 * 16);
    EXPECT_EQ(StandardFonts::GetNSStringWidth("\xF0\x9F\x98\x80"), 2 * 16);  // a surrogate pair
}

TEST(StandardFonts, HelveticaRegularAndBold)
{
    EXPECT_EQ(StandardFonts::GetSysFont(), Font::named("Helvetica", 16));
    EXPECT_EQ(StandardFonts::GetSysFont2(13), Font::named("Helvetica", 13));
    EXPECT_EQ(StandardFonts::GetBoldSysFont(), Font::named("Helvetica-Bold", 16));
    EXPECT_EQ(StandardFonts::GetBoldSysFont2(20), Font::named("Helvetica-Bold", 20));
}

// Helvetica's x-height (0.523 em) plus its cap height (0.718 em), cut to whole points.
TEST(StandardFonts, LineHeightIsXHeightPlusCapHeight)
{
    // At 16 points this is 16 * 1.241 = 19.86, cut to 19; at 13 it is 16.13, cut to 16.
    EXPECT_EQ(StandardFonts::GetSysFontHeight(), 19);
    EXPECT_EQ(StandardFonts::GetSysFontHeight2(16), 19);
    EXPECT_EQ(StandardFonts::GetSysFontHeight2(13), 16);
    EXPECT_EQ(StandardFonts::GetSysFontHeight2(20), 24);
}

}  // namespace
