#include "Launch/ChildClient.h"
#include "Launch/LaunchTest.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LogLines = LaunchTest;

// Every line a run writes to standard error is one of its log's, starting with the time it was
// written, even where the resources lack the fonts' configuration and the libraries drawing the
// text would say so in a line of their own.
TEST_F(LogLines, ARunWithoutTheFontsConfigurationWritesOnlyTimedLines)
{
    const TempDir documents;
    const TempDir resources;
    const TempDir screenshots;
    std::vector<std::string> arguments = ChildClient::headlessRun(server_.port());
    arguments.insert(
        arguments.end(), {"--resources", resources.path(), "--screenshots", screenshots.path()});
    ChildClient client(documents.path(), arguments);
    ASSERT_TRUE(client.waitForLog(kStartedLine)) << client.log();
    // The first text drawn, the start-up's screens written, loads the fonts.
    ASSERT_TRUE(client.waitForLog("fonts.conf")) << client.log();
    client.send(SIGTERM);
    EXPECT_EQ(client.waitForExit(), 0) << client.log();

    const std::regex timed(R"(^\d\d:\d\d:\d\d\.\d\d\d .*)");
    std::istringstream lines(client.log());
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, timed)) << line;
}

}  // namespace
