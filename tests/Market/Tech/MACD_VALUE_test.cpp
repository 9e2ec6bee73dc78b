/*
 * Checks how indicator values become text, comparing the MACD texts, which are cut to a fixed
 * width, with the W&R and DMA ones, where -14.40 keeps all six characters.
 */
#include "Market/Tech/MACD_VALUE.h"

#include "Market/Tech/DMA_VALUE.h"
#include "Market/Tech/WR_VALUE.h"

#include <gtest/gtest.h>

namespace {

// The oscillators show 0 as a number; W&R and DMA leave 0 blank.
TEST(MACD_VALUE, TextsCutToFiveCharactersAndShowZero)
{
    struct Case {
        float value;
        const char* text;
    };
    // Digits are cut, not rounded, and a minus sign takes one of the five places; 1234.50 would
    // end in a bare point, which is dropped too.
    const Case cases[] = {
        {0, "0.00"},
        {12.34f, "12.34"},
        {123.45f, "123.4"},
        {-12.34f, "-12.3"},
        {1234.5f, "1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((MACD_VALUE{0, 0, c.value, 0}.getDifString()), c.text);
        EXPECT_EQ((MACD_VALUE{0, 0, 0, c.value}.getDeaString()), c.text);
    }
    EXPECT_EQ(WR_VALUE{}.getStrWRVal1(), "");
    EXPECT_EQ((WR_VALUE{0, 87.5f}.getStrWRVal2()), "87.50");
    EXPECT_EQ(DMA_VALUE{}.getStrAMAVal(), "");
    EXPECT_EQ((DMA_VALUE{-14.4f, 0}.getStrDDDVal()), "-14.40");
}

}  // namespace
