#include "Foundation/LogLines.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using namespace std::chrono_literals;
using LogLines::Clock;

// 09:05:07.042 local time on some day.
Clock::time_point localMorning()
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local)) + 42ms;
}

TEST(LogLinesTest, ALineStartsWithItsLocalTimeToTheMillisecond)
{
    EXPECT_EQ(LogLines::stamped("quote 600000", localMorning()), "09:05:07.042 quote 600000\n");
    EXPECT_EQ(LogLines::stamped("", localMorning() + 958ms), "09:05:08.000 \n");
}

// Repeats of the line before are counted while they come within the window of its writing; the
// count goes out before the next line written, stamped with the last repeat's time.
TEST(LogLinesTest, RepeatsAreCountedAndWrittenBeforeTheNextLine)
{
    const Clock::time_point start = localMorning();
    struct Step {
        const char* line;
        std::chrono::milliseconds after;
        std::string written;
    };
    const Step steps[] = {
        {"cannot save", 0ms, "09:05:07.042 cannot save\n"},
        {"cannot save", 100ms, ""},
        {"cannot save", 6000ms, ""},
        {"saved", 6500ms, "09:05:13.042 last line repeated 2 times\n09:05:13.542 saved\n"},
        {"cannot save", 7000ms, "09:05:14.042 cannot save\n"},
        {"cannot save", 36000ms, ""},
        // Past the window the line is written again, so a steady repeat still shows.
        {"cannot save", 37000ms,
            "09:05:43.042 last line repeated once\n09:05:44.042 cannot save\n"},
    };
    LogLines::Repeats repeats;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after.count());
        EXPECT_EQ(repeats.take(step.line, start + step.after), step.written);
    }
    EXPECT_EQ(repeats.flush(), "");
    EXPECT_EQ(repeats.take("cannot save", start + 37500ms), "");
    EXPECT_EQ(repeats.flush(), "09:05:44.542 last line repeated once\n");
    EXPECT_EQ(repeats.flush(), "");
}

}  // namespace
