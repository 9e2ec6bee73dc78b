/*
 * Checks the conversion between seconds since the epoch and local calendar fields, in named time
 * zones and with the current time pinned. Zone and pinned time are set through static calls and
 * outlive a test, so the fixture undoes both after each one.
 */
#include "Foundation/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
    }
};

void expectTime(const LocalTime& t, int year, int month, int day, int hour, int minute, int second)
{
    EXPECT_EQ(t.year, year);
    EXPECT_EQ(t.month, month);
    EXPECT_EQ(t.day, day);
    EXPECT_EQ(t.hour, hour);
    EXPECT_EQ(t.minute, minute);
    EXPECT_EQ(t.second, second);
}

TEST_F(WallClockTest, FixedNowInShanghaiGivesTheLocalCalendar)
{
    WallClock::setTimeZone("Asia/Shanghai");
    WallClock::setNowForTesting(1700000000.75);  // 2023-11-14 22:13:20.75 UTC
    // Exact comparison works because .75 has an exact binary form.
    EXPECT_EQ(WallClock::now(), 1700000000.75);
    const LocalTime t = WallClock::localNow();
    // Shanghai is eight hours ahead, so 22:13:20 becomes 06:13:20 on the next day; the fraction is
    // dropped.
    expectTime(t, 2023, 11, 15, 6, 13, 20);
    EXPECT_EQ(t.weekday, 3);  // Wednesday
    // Counted from 0: ten months make 304 days, and the 15th is day 319 of the year, hence 318.
    EXPECT_EQ(t.yearDay, 318);
}

TEST_F(WallClockTest, SecondsBeforeTheEpochRoundDown)
{
    WallClock::setTimeZone("UTC");
    // Half a second before the epoch belongs to second -1; cutting toward zero would give midnight
    // of 1 January 1970.
    expectTime(WallClock::local(-0.5), 1969, 12, 31, 23, 59, 59);
}

TEST_F(WallClockTest, FromLocalInvertsLocal)
{
    struct Case {
        const char* zone;
        LocalTime time;
        double seconds;
    };
    const Case cases[] = {
        {"Asia/Shanghai", {2024, 2, 29, 9, 30, 0}, 1709170200},
        {"America/New_York", {2024, 7, 1, 12, 0, 0}, 1719849600},  // summer time
        {"America/New_York", {2024, 1, 1, 12, 0, 0}, 1704128400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        WallClock::setTimeZone(c.zone);
        EXPECT_EQ(WallClock::fromLocal(c.time), c.seconds);
        const LocalTime back = WallClock::local(c.seconds);
        expectTime(
            back, c.time.year, c.time.month, c.time.day, c.time.hour, c.time.minute, c.time.second);
        // Unlike the table's entry, this value has its weekday and day of the year filled in, and
        // must still give the same seconds.
        EXPECT_EQ(WallClock::fromLocal(back), c.seconds);
    }
}

TEST_F(WallClockTest, FromLocalNormalisesOutOfRangeFields)
{
    WallClock::setTimeZone("Asia/Shanghai");
    // The 32nd of January is the 1st of February: screens step days this way.
    EXPECT_EQ(
        WallClock::fromLocal({2024, 1, 32, 0, 0, 0}), WallClock::fromLocal({2024, 2, 1, 0, 0, 0}));
}

TEST_F(WallClockTest, RealNowMovesWithTheSystemClock)
{
    WallClock::setNowForTesting(std::nullopt);
    // The bound lies in November 2023, so the machine's clock must be set later than that.
    EXPECT_GT(WallClock::now(), 1700000000.0);
}

}  // namespace
