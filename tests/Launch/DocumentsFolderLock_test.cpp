#include "Launch/ChildClient.h"
#include "Launch/LaunchTest.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

using DocumentsFolderLock = LaunchTest;

// A second client on a documents folder in use says so and exits 2 without touching the folder;
// the first runs on and saves; once it has ended the folder is free again.
TEST_F(DocumentsFolderLock, ASecondClientOnOneFolderIsRefused)
{
    const TempDir documents;
    ChildClient first(documents.path(), ChildClient::headlessRun(server_.port()));
    ASSERT_TRUE(first.waitForLog(kStartedLine)) << first.log();

    ChildClient second(documents.path(), ChildClient::headlessRun(server_.port()));
    EXPECT_EQ(second.waitForExit(), 2) << second.log();
    EXPECT_NE(second.log().find(
                  "the documents folder " + documents.path() + " is in use by another hongyue"),
        std::string::npos)
        << second.log();

    first.send(SIGTERM);
    EXPECT_EQ(first.waitForExit(), 0) << first.log();
    EXPECT_TRUE(std::filesystem::exists(documents.file("selfselfile.stk")));
    ChildClient third(documents.path(), ChildClient::headlessRun(server_.port()));
    EXPECT_TRUE(third.waitForLog(kStartedLine)) << third.log();
}

}  // namespace
