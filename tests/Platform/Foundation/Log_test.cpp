#include "Foundation/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, LinesAreFormattedAndEndWithoutANewline)
{
    const LogCapture log;
    hylog("quote %s at %d", "600000", 12);
    hylog("ends in its own newline\n");
    EXPECT_EQ(
        log.lines(), (std::vector<std::string>{"quote 600000 at 12", "ends in its own newline"}));
}

// Trace lines are for whoever asked for them; a plain run prints only the log lines.
TEST(LogTest, TraceLinesAreWrittenOnlyWhileTracing)
{
    const bool wasTracing = Log::isTracing();
    const LogCapture log;
    Log::setTracing(false);
    HY_TRACE("received %d bytes", 32);
    EXPECT_TRUE(log.lines().empty());

    Log::setTracing(true);
    const int line = __LINE__ + 1;
    HY_TRACE("received %d bytes", 64);
    Log::setTracing(wasTracing);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
        "tests/Platform/Foundation/Log_test.cpp,TestBody()," + std::to_string(line) +
            ":received 64 bytes");
}

}  // namespace
