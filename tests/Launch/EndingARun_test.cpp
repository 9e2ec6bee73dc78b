#include "Launch/ChildClient.h"
#include "Launch/LaunchTest.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace {

constexpr const char* kOwnStocks = "selfselfile.stk";
constexpr const char* kHistory = "Histroyfile.stk";

using EndingARun = LaunchTest;

// However the request to end comes, the run ends as closing the window ends it: the own-stock and
// history lists are written on the way out (a fresh run writes them nowhere else) and the exit
// status is 0.
TEST_F(EndingARun, CtrlCAndKillSaveTheListsAndExitCleanly)
{
    struct Case {
        const char* name;
        std::function<void(const ChildClient&)> ask;
    };
    const Case cases[] = {
        {"Ctrl+C typed in its terminal", [](const ChildClient& c) { c.typeCtrlC(); }},
        {"kill -INT", [](const ChildClient& c) { c.send(SIGINT); }},
        {"kill -TERM", [](const ChildClient& c) { c.send(SIGTERM); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir documents;
        ChildClient client(documents.path(), ChildClient::headlessRun(server_.port()));
        ASSERT_TRUE(client.waitForLog(kStartedLine)) << client.log();
        ASSERT_FALSE(std::filesystem::exists(documents.file(kOwnStocks)));

        c.ask(client);
        EXPECT_EQ(client.waitForExit(), 0) << client.log();
        EXPECT_TRUE(std::filesystem::exists(documents.file(kOwnStocks)));
        EXPECT_TRUE(std::filesystem::exists(documents.file(kHistory)));
    }
}

// A second request while the first is being carried out ends the process at once, by the signal.
TEST_F(EndingARun, ASecondRequestEndsAtOnce)
{
    const TempDir documents;
    ChildClient client(documents.path(), ChildClient::headlessRun(server_.port()));
    ASSERT_TRUE(client.waitForLog(kStartedLine)) << client.log();
    // Stopped, the child cannot act on the first before the second comes (two of one kind
    // would merge into one while pending). Its threads may take them in either order.
    client.send(SIGSTOP);
    client.send(SIGINT);
    client.send(SIGTERM);
    client.send(SIGCONT);
    const std::optional<int> status = client.waitForExit();
    EXPECT_TRUE(status == 128 + SIGINT || status == 128 + SIGTERM) << client.log();
}

}  // namespace
