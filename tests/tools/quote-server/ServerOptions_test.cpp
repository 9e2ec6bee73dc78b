#include "quote-server/ServerOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<ServerOptions> parsed(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv = {"quote-server"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return parseServerOptions(int(argv.size()), argv.data());
}

}  // namespace

// A clock is a minute of the sessions or of the half hour before the open; the lunch break, the
// time after the close and before 09:00 are refused, as a value the server cannot play is.
TEST(ServerOptions, TakesAClockOfTheSessionsOrOfTheHalfHourBeforeTheOpen)
{
    struct Case {
        const char* clock;
        std::optional<int32_t> taken;
    };
    for (const Case& c : {Case{"09:00", 900}, Case{"09:20", 920}, Case{"09:29", 929},
             Case{"09:30", 930}, Case{"11:30", 1130}, Case{"13:01", 1301}, Case{"15:00", 1500},
             Case{"08:59", std::nullopt}, Case{"00:00", std::nullopt}, Case{"11:31", std::nullopt},
             Case{"13:00", std::nullopt}, Case{"15:01", std::nullopt}, Case{"09:60", std::nullopt},
             Case{"0920", std::nullopt}, Case{"09:20x", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.clock);
        const std::optional<ServerOptions> options = parsed({"--clock", c.clock});
        ASSERT_EQ(options.has_value(), c.taken.has_value());
        if (options) {
            EXPECT_EQ(options->market.clock, *c.taken);
        }
    }
}

// The other switches keep refusing what they cannot take.
TEST(ServerOptions, RefusesValuesOutOfRangeAndUnknownSwitches)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--port", "65536"}, {"--port", "-1"}, {"--session", "evening"}, {"--skip", "2206:0"},
             {"--late", "2206:1:3601"}, {"--colour", "red"}, {"--port"}}) {
        SCOPED_TRACE(arguments.front());
        EXPECT_FALSE(parsed(arguments).has_value());
    }
    const std::optional<ServerOptions> options =
        parsed({"--port", "0", "--seed", "7", "--late", "2206:2:5"});
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->market.seed, 7u);
    ASSERT_EQ(options->lateAnswers.size(), 1u);
    EXPECT_EQ(options->lateAnswers[0].seconds, 5);
}
