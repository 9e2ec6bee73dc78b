/*
 * Pins the lookups that depend on a security's market and type, and the mapping of chart values to
 * pixels. The lookups are tables with a fallback for unlisted input, so each case list mixes known
 * keys with unknown ones. The two axis functions share their argument order: maximum, minimum,
 * value, then the near and far pixel.
 */
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The prefix must match whole and in upper case: a full code such as SH600000 gives 0, as an
// unknown prefix does, so callers must cut the two letters off first.
TEST(UtilMarket, PrefixToMarketNumber)
{
    const struct {
        const char* prefix;
        int market;
    } cases[] = {
        {"SH", 1},
        {"SZ", 2},
        {"HK", 3},
        {"IX", 4},
        {"CK", 5},
        {"FE", 6},
        {"OF", 7},
        {"BI", 8},
        {"SF", 9},
        {"SC", 10},
        {"ZC", 11},
        {"DC", 12},
        {"SG", 13},
        {"sh", 0},
        {"SH600000", 0},
        {"S", 0},
        {"", 0},
        {"XX", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::converMarket(c.prefix), c.market) << c.prefix;
}

// Unlisted types, here -1 and 99, fall back to 2 digits in a width of 7. Type 3 gives the same
// pair, so that result does not tell a known type from an unknown one.
TEST(UtilMarket, DigitsAndPriceWidthBySecurityType)
{
    const struct {
        int type;
        int digits;
        int width;
    } cases[] = {
        {0, 2, 8},
        {1, 3, 7},
        {2, 4, 7},
        {3, 2, 7},
        {7, 2, 8},
        {8, 2, 8},
        {14, 3, 7},
        {16, 3, 7},
        {17, 2, 8},
        {-1, 2, 7},
        {99, 2, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::GetDigCount(c.type), c.digits) << c.type;
        EXPECT_EQ(Util::GetLenCount(c.type), c.width) << c.type;
    }
}

TEST(UtilMarket, MinutePointsOfATradingDay)
{
    EXPECT_EQ(Util::getMinLen(3), 301);
    EXPECT_EQ(Util::getMinLen(1), 241);
    EXPECT_EQ(Util::getMinLen(9), 241);

    // The type matters here: market 4 has 202 points with type 17 but 241 with type 16. The two
    // functions also disagree on a market alone: 3 gives 301 above and 241 here, 9 gives 241 above
    // and 271 here, so they are not interchangeable.
    const struct {
        int market;
        int type;
        int points;
    } cases[] = {
        {9, 0, 271},
        {9, 17, 271},
        {4, 17, 202},
        {4, 16, 241},
        {3, 17, 241},
        {1, 1, 241},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::getMinLenEX(c.market, c.type), c.points) << c.market << "/" << c.type;
}

// The maximum lies on row 20 and the minimum on row 220: 105 is halfway, 220 - 5 / 10 * 200 = 120.
// Values outside the range land one pixel beyond the edge however far off they are, and NaN goes
// where a value above the maximum goes. A flat range puts any value on the bottom row.
TEST(UtilAxis, ValueToPixelRow)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float max, min, v;
        float row;
    } cases[] = {
        {110, 100, 105, 120}, {110, 100, 100, 220}, {110, 100, 110, 20}, {110, 100, 99, 221},
        {110, 100, 111, 19}, {110, 100, 100.26f, 214},  // 214.8, truncated
        {100, 100, 100, 220}, {100, 100, 5, 220}, {110, 100, nan, 19},
        {100, 110, 105, 221},  // an inverted range holds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::mappingAsixYValue(c.max, c.min, c.v, 20, 220), c.row) << c.v;
}

TEST(UtilAxis, AcrossTheMinimumLiesOnTheRight)
{
    EXPECT_EQ(Util::mappingAsixXValue(110, 100, 100, 10, 110), 110);
    EXPECT_EQ(Util::mappingAsixXValue(110, 100, 110, 10, 110), 10);
    // 2.5 of 10 is a quarter of the 100 pixels, counted back from the right: 110 - 25 = 85.
    EXPECT_EQ(Util::mappingAsixXValue(110, 100, 102.5f, 10, 110), 85);
    // A flat range has no scale; it must not divide by zero.
    EXPECT_EQ(Util::mappingAsixXValue(100, 100, 100, 10, 110), 110);
}

}  // namespace
