#include "Foundation/FolderLock.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// flock belongs to the open file, so a second lock in one process meets the first as another
// process would.
TEST(FolderLockTest, OneHolderAtATime)
{
    const TempDir folder;
    {
        const FolderLock first(folder.path());
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        const FolderLock second(folder.path());
        EXPECT_EQ(second.state(), FolderLock::State::TakenElsewhere);
    }
    const FolderLock again(folder.path());
    EXPECT_EQ(again.state(), FolderLock::State::Held);
}

TEST(FolderLockTest, AFolderThatIsNotThereCannotBeLocked)
{
    const TempDir folder;
    const LogCapture log;
    const FolderLock lock(folder.file("missing"));
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_TRUE(log.contains("cannot open the lock file"));
}

}  // namespace
