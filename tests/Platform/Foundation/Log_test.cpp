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

// Whatever a message carries, a line is one line of printable text: control bytes and bytes of
// no UTF-8 character become escapes, Chinese stays as it is.
TEST(LogTest, ControlBytesAndBrokenTextAreEscaped)
{
    struct Case {
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 Connection established\r\n\r\n", "HTTP/1.1 200 Connection established"},
        {"HTTP/1.1 407 Proxy\r\nVia: x\r\n", "HTTP/1.1 407 Proxy\\r\\nVia: x"},
        {"\x1b[31m浦发银行\x1b[0m", "\\x1b[31m浦发银行\\x1b[0m"},
        {"a\tb\x07"
         "c\x7f",
            "a\\tb\\x07c\\x7f"},
        {"next\xc2\x85line", "next\\xc2\\x85line"},
        {"gb \xb9\xa4\xd7 end", "gb \\xb9\\xa4\\xd7 end"},
        {"path C:\\x stays", "path C:\\x stays"},
    };
    for (const Case& c : cases) {
        const LogCapture log;
        hylog("%.*s", int(c.message.size()), c.message.data());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.line);
    }
    const LogCapture traced(LogCapture::Traces::On);
    HY_TRACE("reply %s", "200\r\nVia");
    ASSERT_EQ(traced.lines().size(), 1u);
    EXPECT_TRUE(traced.lines()[0].ends_with(":reply 200\\r\\nVia")) << traced.lines()[0];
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
