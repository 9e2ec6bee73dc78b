/*
 * Pins the text and colour that quote values are shown with. The decimal formatters follow one
 * pattern: scale the value, print it rounded, then cut the text to a width without rounding again
 * and without leaving a trailing point. Zero is where they differ, giving dashes, an empty string
 * or a printed zero depending on the function. The last test checks the colours chosen by
 * comparing a value with its reference.
 */
#include "Util/Util.h"

#include "Util/ColorConstant.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct FloatCase {
    float value;
    int len;
    int dig;
    const char* expected;
};

TEST(UtilFormat, FloatIsPrintedRoundedThenCutToTheWidth)
{
    // The width counts the point and the sign as well as digits. 99.999 is first rounded to
    // "100.00" and then cut to five characters, "100.0"; cutting first would have given "99.99".
    const FloatCase cases[] = {
        {1234.567f, 7, 2, "1234.57"},
        {1234.567f, 6, 2, "1234.5"},  // cut, not rounded again
        {12345.678f, 6, 2, "12345"},  // integer part fills the width less one: no point
        {12345.678f, 5, 2, "12345"},
        {123456.78f, 5, 2, "123456"},  // integer part wider than the width is kept whole
        {-12.345f, 5, 2, "-12.3"},     // the sign counts
        {99.999f, 5, 2, "100.0"},
        {12.5f, 7, 0, "12"},  // ties go to the even digit
        {13.5f, 7, 0, "14"},
        {123456789.0f, 3, 0, "123456792"},  // no decimals: no width at all
        {0.0f, 7, 2, ""},
        {-0.0f, 7, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::FormatDStr(c.value, c.len, c.dig), c.expected)
            << c.value << " in " << c.len << " with " << c.dig;
    // Zero is printed here, where FormatDStr returns an empty string; the cut to the width is the
    // same.
    EXPECT_EQ(Util::FormatDStr2(0.0f, 7, 2), "0.00");
    EXPECT_EQ(Util::FormatDStr2(1234.567f, 6, 2), "1234.5");
}

struct PriceCase {
    int price;
    int len;
    int dig;
    const char* expected;
};

TEST(UtilFormat, PriceIsScaledByItsDecimals)
{
    // The price is an integer scaled by ten to the power of dig: 10050 with 4 decimals is 1.0050.
    // 12345678 with 2 is 123456.78, whose first seven characters end in the point, so "123456" is
    // left. The minus sign takes a place too: -12345.67 becomes "-12345".
    const PriceCase cases[] = {
        {0, 7, 2, "--"},
        {1234, 7, 2, "12.34"},
        {100, 7, 2, "1.00"},
        {-567, 7, 2, "-5.67"},
        {12345678, 7, 2, "123456"},
        {123456789, 7, 2, "1234567"},
        {-1234567, 7, 2, "-12345"},
        {1, 7, 3, "0.001"},
        {123456, 7, 3, "123.456"},
        {10050, 8, 4, "1.0050"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::FormatPrice(c.price, c.len, c.dig), c.expected)
            << c.price << " dig " << c.dig;
    EXPECT_EQ(Util::FormatIntPer(1234), "12.34");
    EXPECT_EQ(Util::FormatIntPer(0), "--");
}

// Decimal places come from the server; out-of-range counts must neither overflow the power of
// ten nor build a broken conversion.
TEST(UtilFormat, PriceDecimalsOutsideTheIntegerRangeAreClamped)
{
    // A negative count acts as 0 decimals and a large one as 9. INT_MAX with 40 is therefore
    // 2.147483647, cut to three characters as "2.1".
    const PriceCase cases[] = {
        {1234, 7, -1, "1234"},
        {INT_MIN, 7, -5, "-2147483648"},
        {1234, 20, 12, "0.000001234"},  // as 9 decimals
        {INT_MAX, 3, 40, "2.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::FormatPrice(c.price, c.len, c.dig), c.expected)
            << c.price << " dig " << c.dig;
    // 2.147483647 plus a half is 2.647..., and dropping the fraction leaves 2.
    EXPECT_EQ(Util::FormatIntPrice(INT_MAX, 7, 40), "2");
    // 3.4e38 has 39 digits before the point. They exceed the width of 5 and are kept whole, with
    // no decimals after them.
    EXPECT_EQ(Util::FormatDStr(3.4e38f, 5, 60).size(), 39u);
}

TEST(UtilFormat, IntPriceAddsAHalfAndDropsTheFraction)
{
    // The half is added to negative prices as well, so they do not round symmetrically: -2.7 + 0.5
    // = -2.2 gives -2, while 12.5 + 0.5 gives 13. The width does not shorten the integer: 1234568
    // stays whole in a width of 3. INT_MAX comes out one higher, the value it takes as a float,
    // which an int could not hold.
    const PriceCase cases[] = {
        {0, 7, 2, "--"},
        {1234, 7, 2, "12"},
        {1250, 7, 2, "13"},
        {1249, 7, 2, "12"},
        {3, 7, 2, ""},  // non-zero, but comes to 0
        {-270, 7, 2, "-2"},
        {123456789, 3, 2, "1234568"},
        {INT_MAX, 7, 0, "2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::FormatIntPrice(c.price, c.len, c.dig), c.expected) << c.price;
}

TEST(UtilFormat, PercentageOfARatio)
{
    // The ratio is multiplied by 100 and cut to seven characters; the percent sign comes on top,
    // so "12345.6%" has eight. Dashes stand for a ratio of exactly zero, and a tiny one still
    // prints "0.00".
    const struct {
        float ratio;
        const char* plain;
        const char* withUnit;
    } cases[] = {
        {0.0f, "--", "--"},
        {0.0123f, "1.23", "1.23%"},
        {0.123456f, "12.35", "12.35%"},
        {-0.05f, "-5.00", "-5.00%"},
        {12.3456f, "1234.56", "1234.56%"},
        {123.456f, "12345.6", "12345.6%"},
        {1234.56f, "123456", "123456%"},
        {0.00001f, "0.00", "0.00%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::FormatPer(c.ratio), c.plain) << c.ratio;
        EXPECT_EQ(Util::FormatPerWithUnit(c.ratio), c.withUnit) << c.ratio;
    }
}

TEST(UtilFormat, VolumesAndAmountsSwitchToTenThousandsAbove9999)
{
    // From 10000 on the value is divided by 10000, printed with two decimals and cut to five
    // characters: 1234567 is 123.46 and then "123.4". Amounts carry a unit one step larger than
    // volumes, so 1 is already "1万". FormatAmount2 gives the same figures without the unit, so its
    // text alone does not tell 1 from 10000 units but for the decimals.
    const struct {
        int value;
        const char* volume;
        const char* amount;
        const char* amount2;
    } cases[] = {
        {INT_MIN, "--", "--", "--"},
        {-1, "--", "--", "--"},
        {0, "--", "--", "--"},
        {1, "1", "1万", "1"},
        {9999, "9999", "9999万", "9999"},
        {10000, "1.00万", "1.00亿", "1.00"},
        {12345, "1.23万", "1.23亿", "1.23"},
        {99995, "10.00万", "10.00亿", "10.00"},
        {123456, "12.35万", "12.35亿", "12.35"},
        {1234567, "123.4万", "123.4亿", "123.4"},
        {12345678, "1234万", "1234亿", "1234"},
        {123456789, "12345万", "12345亿", "12345"},
        {INT_MAX, "214748万", "214748亿", "214748"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::FormatVolume(c.value), c.volume) << c.value;
        EXPECT_EQ(Util::FormatAmount(c.value), c.amount) << c.value;
        EXPECT_EQ(Util::FormatAmount2(c.value), c.amount2) << c.value;
    }
}

TEST(UtilFormat, PlainIntegers)
{
    // No switch to ten thousands here, whatever the size. The two differ for zero and negative
    // values: dashes against an empty string.
    const struct {
        int value;
        const char* fromInteger;
        const char* volumeNoUnit;
    } cases[] = {
        {INT_MIN, "--", ""},
        {0, "--", ""},
        {1, "1", "1"},
        {123456789, "123456789", "123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::FromInteger(c.value), c.fromInteger) << c.value;
        EXPECT_EQ(Util::FormatVolumeNoUnit(c.value), c.volumeNoUnit) << c.value;
    }
}

TEST(UtilFormat, ColourOfAValueAgainstItsReference)
{
    // Expected colours are looked up by key, so the test fixes which key is chosen and not its
    // shade. The result is dereferenced unchecked: a key used below must exist in the table.
    const auto color = [](const char* key) { return *ColorConstant::Instance().getColorWith(key); };
    // The INT_MIN case needs a real comparison: the difference from INT_MAX does not fit an int
    // and would wrap to 1, which looks like a rise.
    const struct {
        int value;
        int reference;
        const char* plain;
        const char* alternative;
    } cases[] = {
        {1250, 1200, "clrRise", "clrRiseEx"},
        {1150, 1200, "clrFall", "clrFallEx"},
        {1200, 1200, "clrPlane", "clrPlane"},
        {0, -5, "clrPlane", "clrRiseEx"},  // a missing value is flat, whatever the reference
        {0, 5, "clrPlane", "clrFallEx"},
        {-3, 0, "clrFall", "clrFallEx"},  // signed comparison
        {INT_MIN, INT_MAX, "clrFall", "clrFallEx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::getColorFromPrice(c.value, c.reference), color(c.plain)) << c.value;
        EXPECT_EQ(Util::getColorFromPriceEx(c.value, c.reference), color(c.alternative)) << c.value;
    }
}

}  // namespace
