/*
 * Checks date formatting, the unpacking of a two-date word, and the texts and counts taken from
 * the current time. The clock tests fix both the time and the zone, so their results do not depend
 * on the machine.
 */
#include "Util/Util.h"

#include "Foundation/WallClock.h"

#include <gtest/gtest.h>

namespace {

// Clock and zone are global, so both are reset after each test.
class UtilDate : public ::testing::Test {
protected:
    void SetUp() override { WallClock::setTimeZone("Asia/Shanghai"); }
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
    }
};

// 2012-03-01 00:00:00 in Shanghai (UTC+8).
constexpr double kMarchFirst2012 = 1330560000.0 - 8 * 3600;

TEST(UtilDateFormat, DayDateWithTwoDigitFields)
{
    const struct {
        int year, month, day;
        const char* text;
    } cases[] = {
        {2012, 3, 5, "2012/03/05"},
        {2012, 12, 31, "2012/12/31"},
        {2012, 0, 0, "2012/00/00"},
        {2012, 10, 9, "2012/10/09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::formatDate(c.year, c.month, c.day), c.text);
}

TEST(UtilDateFormat, RightsValidityWordPacksTwoDates)
{
    // Each date takes 16 bits, the begin date in the low half: 7 bits of years since 2000, 4 of
    // month, 5 of day. Fields are not range-checked, so all ones gives 2000 + 127, month 15, day
    // 31.
    const struct {
        uint32_t word;
        int by, bm, bd, ey, em, ed;
    } cases[] = {
        {0, 2000, 0, 0, 2000, 0, 0},
        // 2012-03-05 to 2013-12-31
        {12u | 3u << 7 | 5u << 11 | 13u << 16 | 12u << 23 | 31u << 27, 2012, 3, 5, 2013, 12, 31},
        {0xFFFFFFFFu, 2127, 15, 31, 2127, 15, 31},
    };
    for (const auto& c : cases) {
        int by, bm, bd, ey, em, ed;
        Util::parsePowerDate(c.word, by, bm, bd, ey, em, ed);
        EXPECT_EQ(
            (std::array{by, bm, bd, ey, em, ed}), (std::array{c.by, c.bm, c.bd, c.ey, c.em, c.ed}))
            << std::hex << c.word;
    }
}

TEST_F(UtilDate, CurrentTimeTextInLocalTime)
{
    WallClock::setNowForTesting(kMarchFirst2012 + 4 * 86400 + 9 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(Util::getCurTimeStr(), "2012-03-05 093015");
    WallClock::setNowForTesting(kMarchFirst2012 + 10 * 86400 + 23 * 3600 + 59 * 60 + 9);
    EXPECT_EQ(Util::getCurTimeStr(), "2012-03-11 235909");
}

TEST_F(UtilDate, SecondsWithinTheMonthRestartEachMonth)
{
    WallClock::setNowForTesting(kMarchFirst2012 + 5);
    // The day of the month counts in full, so the 1st at 00:00:05 is 1 * 86400 + 5 = 86405, not 5.
    EXPECT_EQ(Util::getSecondsValInCurTime(), 86405u);

    WallClock::setNowForTesting(kMarchFirst2012 - 1);  // 29 February, 23:59:59
    EXPECT_EQ(Util::getSecondsValInCurTime(), 29u * 86400 + 86399);

    WallClock::setNowForTesting(kMarchFirst2012 + 30 * 86400 + 12 * 3600);
    EXPECT_EQ(Util::getSecondsValInCurTime(), 31u * 86400 + 12 * 3600);
}

}  // namespace
