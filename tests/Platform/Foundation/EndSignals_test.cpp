#include "Foundation/EndSignals.h"

#include "support/LogCapture.h"
#include "support/MainLoopTest.h"
#include "support/PumpUntil.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using EndSignalsTest = MainLoopTest;

// As a terminal sends it: a positive code, which only the process itself may give its own signal.
void sendAsTerminal(int signal)
{
    siginfo_t info = {};
    info.si_signo = signal;
    info.si_code = SI_KERNEL;
    syscall(SYS_rt_sigqueueinfo, getpid(), signal, &info);
}

void sendAsKill(int signal)
{
    kill(getpid(), signal);
}

// The request reaches the main run loop as one task, whichever signal and sender; the handler
// itself does nothing else.
TEST_F(EndSignalsTest, EachSignalAsksOnceOnTheMainLoop)
{
    struct Case {
        const char* name;
        int signal;
        void (*send)(int);
    };
    const Case cases[] = {
        {"Ctrl+C", SIGINT, sendAsTerminal},
        {"kill -INT", SIGINT, sendAsKill},
        {"kill -TERM", SIGTERM, sendAsKill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        int asked = 0;
        {
            const EndSignals signals([&] { ++asked; });
            c.send(c.signal);
            EXPECT_EQ(asked, 0);
            EXPECT_TRUE(pumpUntil([&] { return asked == 1; }));
        }
        EXPECT_TRUE(log.contains(std::string("SIG") + sigabbrev_np(c.signal) + " received"));
    }
}

// Gone, it leaves the signals as they were.
TEST_F(EndSignalsTest, TheEarlierActionsComeBack)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        const EndSignals signals([] {});
        struct sigaction during = {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

}  // namespace
