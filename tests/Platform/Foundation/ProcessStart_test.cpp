/*
 * Checks how the process's start is read from a process status line and how the seconds since then
 * are counted. One test feeds hand-written lines to the parser, the other compares the live count
 * with a clock reading taken at static initialization.
 */
#include "Foundation/ProcessStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

const auto testProgramStaticInitialization = std::chrono::steady_clock::now();

TEST(ProcessStartTest, TheStartTimeIsTheTwentySecondFieldAfterTheCommandName)
{
    struct Case {
        const char* line;
        std::optional<uint64_t> ticks;
    };
    // In the second line the name itself holds spaces and parentheses, so fields count from the
    // last ")": "R" is field 3 and 55 is field 22.
    const Case cases[] = {
        {"4242 (hongyue) S 1 4242 4242 0 -1 4194560 110 0 0 0 1 0 0 0 20 0 1 0 987654 1000 9 "
         "18446744073709551615\n",
            987654},
        {"7 (a) b (c)) R 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 55 1000 9\n", 55},
        {"7 (cut) R 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1", std::nullopt},
        {"7 (word) R 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 5x5 1000\n", std::nullopt},
        {"no name at all", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessStart::startTicks(c.line), c.ticks) << c.line;
}

// The count starts with the process, before anything of the program ran.
TEST(ProcessStartTest, SecondsCountFromBeforeTheProgramsOwnInitialization)
{
    // Taken before the kernel's count, so time passing between the two readings can only widen the
    // gap the next check needs.
    const std::chrono::duration<double> sinceInitialization =
        std::chrono::steady_clock::now() - testProgramStaticInitialization;
    const double kernelCount = ProcessStart::secondsSince();
    EXPECT_GE(kernelCount, sinceInitialization.count());
    EXPECT_LT(kernelCount, sinceInitialization.count() + 60);
}

}  // namespace
