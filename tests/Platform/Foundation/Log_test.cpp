#include "Foundation/Log.h"
#include "Foundation/LogOutput.h"

#include "support/LogCapture.h"
#include "support/PumpUntil.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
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

// A pipe the log writes into and the test reads back without blocking.
class LogPipe {
public:
    LogPipe()
    {
        EXPECT_EQ(pipe(ends_), 0);
        fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    }
    ~LogPipe()
    {
        close(ends_[0]);
        close(ends_[1]);
    }
    LogPipe(const LogPipe&) = delete;
    LogPipe& operator=(const LogPipe&) = delete;

    int writeEnd() const { return ends_[1]; }
    void closeWriteEnd()
    {
        close(ends_[1]);
        ends_[1] = -1;
    }
    // What arrived since the last read.
    std::string read()
    {
        char bytes[4096];
        ssize_t count;
        while ((count = ::read(ends_[0], bytes, sizeof bytes)) > 0)
            received_.append(bytes, size_t(count));
        return received_;
    }

private:
    int ends_[2] = {-1, -1};
    std::string received_;
};

// The output without each line's time, which must be there: "HH:MM:SS.mmm ".
std::string withoutTimes(const std::string& output)
{
    static const std::regex stamp("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} ");
    std::string lines;
    std::istringstream input(output);
    for (std::string line; std::getline(input, line);) {
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        lines += std::regex_replace(line, stamp, "") + "\n";
    }
    return lines;
}

// Held lines come out as they would line by line, within the flush interval without anyone
// asking, and at once when the output changes.
TEST(LogTest, HeldLinesAreWrittenUnchangedOnATimerAndWhenTheOutputChanges)
{
    LogPipe output;
    Log::setOutput(output.writeEnd(), Log::Buffering::Held);
    hylog("quote %s at %d", "600000", 12);
    hylog("reply \x1b[0m\r\n");
    const std::string expected = "quote 600000 at 12\nreply \\x1b[0m\n";
    EXPECT_TRUE(pumpUntil([&] { return withoutTimes(output.read()) == expected; }))
        << output.read();

    hylog("last line");
    Log::setOutput(STDERR_FILENO, Log::Buffering::LineByLine);
    EXPECT_EQ(withoutTimes(output.read()), expected + "last line\n");
}

struct ChildRun {
    int status = 0;  // as waitpid gives it
    std::string log;
};

// Runs `body` in a child process that holds its log lines for a pipe, then exits; how the child
// ended and what reached the pipe.
ChildRun runHoldingTheLog(const std::function<void()>& body)
{
    LogPipe output;
    const pid_t child = fork();
    if (child == 0) {
        // The sanitizers' report of a crash is not what is under test.
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        Log::setOutput(output.writeEnd(), Log::Buffering::Held);
        body();
        _exit(0);
    }
    EXPECT_GE(child, 0);
    output.closeWriteEnd();
    ChildRun run;
    waitpid(child, &run.status, 0);
    run.log = output.read();
    return run;
}

// The lines held when the process ends, by a crash, an abort or a plain exit, are written before
// it goes.
TEST(LogTest, TheHeldLinesOutliveACrashAnAbortAndAnExit)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"crash", [] { std::raise(SIGSEGV); }},
        {"abort", [] { std::abort(); }},
        {"exit", [] { std::exit(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runHoldingTheLog([&] {
            hylog("the last words before the %s", c.name);
            c.end();
        });
        EXPECT_EQ(withoutTimes(run.log), std::string("the last words before the ") + c.name + "\n");
    }
}

// A signal asking the process to end still ends it once the held lines are out, whoever sent it:
// kill gives a code of zero, a terminal's Ctrl+C a positive one.
TEST(LogTest, AnEndingSignalEndsTheProcessHoweverItWasSent)
{
    struct Case {
        const char* name;
        int signal;
        int code;
    };
    const Case cases[] = {
        {"kill -INT", SIGINT, SI_USER},
        {"a terminal's Ctrl+C", SIGINT, SI_KERNEL},
        {"kill -TERM", SIGTERM, SI_USER},
        {"a TERM the kernel sent", SIGTERM, SI_KERNEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runHoldingTheLog([&] {
            hylog("held");
            siginfo_t info = {};
            info.si_signo = c.signal;
            info.si_code = c.code;
            info.si_pid = getpid();
            syscall(SYS_rt_sigqueueinfo, getpid(), c.signal, &info);
        });
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal) << run.status;
        EXPECT_EQ(withoutTimes(run.log), "held\n");
    }
}

// A fault met in a loop logs its line once, then how often it came again; the count is written
// when another line comes or the output ends.
TEST(LogTest, RepeatedLinesAreWrittenOnceWithTheirCount)
{
    LogPipe output;
    Log::setOutput(output.writeEnd(), Log::Buffering::LineByLine);
    for (int i = 0; i < 40; ++i)
        hylog("cannot create the documents folder %s", "/tmp/x");
    hylog("another line");
    hylog("another line");
    Log::setOutput(STDERR_FILENO, Log::Buffering::LineByLine);
    EXPECT_EQ(withoutTimes(output.read()),
        "cannot create the documents folder /tmp/x\n"
        "last line repeated 39 times\n"
        "another line\n"
        "last line repeated once\n");
}

}  // namespace
