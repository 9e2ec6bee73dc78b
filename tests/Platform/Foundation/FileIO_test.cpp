#include "Foundation/FileIO.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissions(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(FileIOTest, WriteAndReadBackBinaryBytes)
{
    const TempDir dir;
    const std::string bytes("zero\0bytes\xff and 中文", 22);
    for (const bool atomically : {true, false}) {
        const std::string path = dir.file(atomically ? "atomic" : "plain");
        ASSERT_TRUE(FileIO::write(path, bytes, atomically));
        EXPECT_EQ(FileIO::read(path), bytes);
        ASSERT_TRUE(FileIO::write(path, "short", atomically));
        EXPECT_EQ(FileIO::read(path), "short");
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"atomic", "plain"}));
}

TEST(FileIOTest, WrittenFilesAreReadableByTheUserOnly)
{
    const TempDir dir;
    for (const bool atomically : {true, false}) {
        const std::string path = dir.file(atomically ? "atomic" : "plain");
        ASSERT_TRUE(FileIO::write(path, "secret", atomically));
        EXPECT_EQ(permissions(path), mode_t(0600)) << path;
    }
}

TEST(FileIOTest, InterruptedAtomicWriteLeavesTheOldFileAndNoTemporary)
{
    const TempDir dir;
    const std::string path = dir.file("settings.plist");
    ASSERT_TRUE(FileIO::write(path, "old contents", true));
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.write("new contents, never committed"));
        EXPECT_EQ(entries(dir.path()).size(), 2u);  // the temporary sits beside the target
    }
    EXPECT_EQ(FileIO::read(path), "old contents");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.plist"});
}

TEST(FileIOTest, CommittedAtomicWriteReplacesTheFile)
{
    const TempDir dir;
    const std::string path = dir.file("list");
    ASSERT_TRUE(FileIO::write(path, "old", true));
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.write("new "));
        ASSERT_TRUE(file.write("contents"));
        EXPECT_EQ(FileIO::read(path), "old");
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(FileIO::read(path), "new contents");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"list"});
}

TEST(FileIOTest, AtomicWriteIntoAMissingFolderFailsWithALogLine)
{
    const TempDir dir;
    const std::string path = dir.file("absent/file");
    const LogCapture log;
    EXPECT_FALSE(FileIO::write(path, "bytes", true));
    EXPECT_FALSE(FileIO::write(path, "bytes", false));
    EXPECT_FALSE(FileIO::exists(path));
    EXPECT_TRUE(log.contains(path));
}

TEST(FileIOTest, ReadOfAMissingFileIsNullopt)
{
    const TempDir dir;
    EXPECT_FALSE(FileIO::read(dir.file("absent")));
    ASSERT_TRUE(FileIO::write(dir.file("empty"), "", false));
    EXPECT_EQ(FileIO::read(dir.file("empty")), "");
}

// A file above the limit is refused by its size, a sparse one of gigabytes without reading it;
// what has no size (a device) is read no further than a byte past the limit.
TEST(FileIOTest, AReadWithALimitRefusesALargerFile)
{
    const TempDir dir;
    constexpr size_t kLimit = 1000;
    const std::string fits = dir.file("fits");
    ASSERT_TRUE(FileIO::write(fits, std::string(kLimit, 'a'), false));
    const std::string over = dir.file("over");
    ASSERT_TRUE(FileIO::write(over, std::string(kLimit + 1, 'a'), false));
    const std::string sparse = dir.file("sparse");
    ASSERT_TRUE(FileIO::write(sparse, "", false));
    std::filesystem::resize_file(sparse, std::uintmax_t(8) << 30);
    EXPECT_EQ(FileIO::readUnlogged(fits, kLimit), std::string(kLimit, 'a'));
    for (const std::string& path : {over, sparse, std::string("/dev/zero")}) {
        errno = 0;
        EXPECT_EQ(FileIO::readUnlogged(path, kLimit), std::nullopt) << path;
        EXPECT_EQ(errno, EFBIG) << path;
    }
}

TEST(FileIOTest, MakeDirectoriesCreatesParentsAndRemoveDeletes)
{
    const TempDir dir;
    const std::string nested = dir.file("a/b/c");
    EXPECT_TRUE(FileIO::makeDirectories(nested));
    EXPECT_TRUE(FileIO::makeDirectories(nested));  // already there
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(permissions(nested), mode_t(0700));

    const std::string file = dir.file("a/file");
    ASSERT_TRUE(FileIO::write(file, "x", false));
    EXPECT_FALSE(FileIO::makeDirectories(file));  // a file is in the way
    EXPECT_TRUE(FileIO::exists(file));
    EXPECT_TRUE(FileIO::remove(file));
    EXPECT_FALSE(FileIO::exists(file));
    EXPECT_FALSE(FileIO::remove(file));
    EXPECT_FALSE(FileIO::makeDirectories(""));
}

// The reason for a folder that cannot be made is the refusal that stopped it, not the missing
// parent that the folders below it then meet. /sys takes no new folder, even from root.
TEST(FileIOTest, AFolderThatCannotBeMadeGivesTheErrorThatStoppedIt)
{
    const std::string refused = "/sys/hongyue-test-folder";
    ASSERT_NE(mkdir(refused.c_str(), 0700), 0);
    const int refusal = errno;
    ASSERT_NE(refusal, ENOENT);
    errno = 0;
    EXPECT_FALSE(FileIO::makeDirectories(refused + "/a/Documents"));
    EXPECT_EQ(errno, refusal) << std::strerror(errno);
}

// Only the temporaries of an interrupted atomic write of a stored kind go: six letters or digits
// after the target's name, a regular file.
TEST(FileIOTest, LeftOverTemporariesOfStoredKindsAreRemoved)
{
    const TempDir dir;
    const LogCapture log;
    for (const char* name : {"user.plist", "user.plist.Ab3dE9", "selfselfile.stk.x1Y2z3",
             "ad.ad.QQQQQQ", "user.plist.Ab3dE", "user.plist.Ab3dE90", "notes.txt.Ab3dE9",
             ".plist.Ab3dE9", "user.plist.Ab-dE9", "user.plist.damaged-20260101-000000"})
        ASSERT_TRUE(FileIO::write(dir.file(name), "x", false));
    std::filesystem::create_directory(dir.file("folder.plist.Ab3dE9"));
    std::filesystem::create_symlink(dir.file("user.plist"), dir.file("link.plist.Ab3dE9"));
    constexpr std::string_view kinds[] = {".plist", ".stk", ".ad"};

    AtomicFile::removeLeftOvers(dir.path(), kinds);

    EXPECT_EQ(entries(dir.path()),
        (std::vector<std::string>{".plist.Ab3dE9", "folder.plist.Ab3dE9", "link.plist.Ab3dE9",
            "notes.txt.Ab3dE9", "user.plist", "user.plist.Ab-dE9", "user.plist.Ab3dE",
            "user.plist.Ab3dE90", "user.plist.damaged-20260101-000000"}));
    EXPECT_TRUE(log.contains("user.plist.Ab3dE9, left by a save that did not finish"));
}

}  // namespace
