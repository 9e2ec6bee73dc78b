/*
 * Checks the texts and colours of the moving average record. The price texts depend on the current
 * security, which the fixture sets through shared state, so each case sets it before asking the
 * engine for the format.
 */
#include "Market/Tech/MA_VALUE.h"

#include "Market/Tech/TechTest.h"

namespace {

using MA_VALUETest = TechTest;

// Rounded half up to whole raw units, then shown in the current security's price format.
TEST_F(MA_VALUETest, ShowsTheAverageRoundedToWholePriceUnits)
{
    struct Case {
        int32_t kind, digits;
        float average;
        const char* text;
    };
    // An average of 1234.5 becomes 1235 and shows 12.35, while 0.4 becomes 0 and shows dashes.
    // 3.0e9 does not fit 32 bits and is held at 2147483647, whose text is cut to eight characters.
    const Case cases[] = {
        {1, 2, 1234.5f, "12.35"},
        {1, 2, 1234.4f, "12.34"},
        {1, 2, 0.4f, "--"},
        {1, 3, 1234.6f, "1.235"},
        {0, 2, 123456.0f, "1234.56"},
        {1, 2, 3.0e9f, "21474836"},
    };
    for (const Case& c : cases) {
        setSecurity(c.kind, 2, c.digits);
        // Only the first and fourth averages are filled, the two whose texts are read below.
        const MA_VALUE value{c.average, 0, 0, c.average};
        const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
        EXPECT_EQ(value.getMa1String(format), c.text) << c.average;
        EXPECT_EQ(value.getSecurityMa1String(format), c.text) << c.average;
        EXPECT_EQ(value.getMa4String(format), value.getSecurityMa4String(format));
    }
}

TEST_F(MA_VALUETest, WithoutASecurityTwoDigitsAreShown)
{
    const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
    EXPECT_EQ((MA_VALUE{1234.0f, 0, 0, 0}.getMa1String(format)), "12.34");
}

TEST_F(MA_VALUETest, TheFiveBarLineHasTheSecondLineColour)
{
    const ColorConstant& colors = ColorConstant::Instance();
    EXPECT_EQ(MA_VALUE::getMa1Color(), colors.getColorWith("clrLine2"));
    EXPECT_EQ(MA_VALUE::getMa2Color(), colors.getColorWith("clrLine3"));
    EXPECT_EQ(MA_VALUE::getMa3Color(), colors.getColorWith("clrLine4"));
    EXPECT_EQ(MA_VALUE::getMa4Color(), colors.getColorWith("clrLine1"));
    // The lookups return optionals, and two empty ones would compare equal, so this makes sure a
    // colour was really found.
    EXPECT_TRUE(MA_VALUE::getMa1Color().has_value());
}

}  // namespace
