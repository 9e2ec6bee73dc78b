#include "Foundation/DamagedFile.h"

#include "Foundation/FileIO.h"
#include "Foundation/WallClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 2023-11-15 06:13:20 in Shanghai.
constexpr double kNow = 1700000000;
constexpr const char* kStamped = "user.plist.damaged-20231115-061320";

class DamagedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        WallClock::setTimeZone("Asia/Shanghai");
        WallClock::setNowForTesting(kNow);
    }
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    std::string original() const { return dir.file("user.plist"); }

    TempDir dir;
};

TEST_F(DamagedFileTest, TheFileMovesBesideItselfUnderTheLocalTimeWithItsBytes)
{
    ASSERT_TRUE(FileIO::write(original(), "<plist><dict><key>Na", true));
    EXPECT_EQ(DamagedFile::keepAside(original()), dir.file(kStamped));
    EXPECT_EQ(entries(), std::vector<std::string>{kStamped});
    EXPECT_EQ(FileIO::read(dir.file(kStamped)), "<plist><dict><key>Na");
}

TEST_F(DamagedFileTest, ACopyOfTheSameSecondTakesACounterAndReplacesNone)
{
    for (const std::string bytes : {"first", "second", "third"}) {
        ASSERT_TRUE(FileIO::write(original(), bytes, true));
        ASSERT_TRUE(DamagedFile::keepAside(original()));
    }
    const std::string stamped = dir.file(kStamped);
    EXPECT_EQ(FileIO::read(stamped), "first");
    EXPECT_EQ(FileIO::read(stamped + "-2"), "second");
    EXPECT_EQ(FileIO::read(stamped + "-3"), "third");
}

// Copies are ordered by their stamp and then by their counter as a number; names the program
// does not give, and other files' copies, are left alone.
TEST_F(DamagedFileTest, OnlyTheNewestCopiesOfTheFileStay)
{
    const std::vector<std::string> earlier = {"user.plist.damaged-20231101-000000",
        "user.plist.damaged-20231114-235959", "user.plist.damaged-20231114-235959-2",
        "user.plist.damaged-20231114-235959-10"};
    const std::vector<std::string> foreign = {
        "other.plist.damaged-20200101-000000", "user.plist.damaged-by-hand"};
    for (const std::string& name : earlier)
        ASSERT_TRUE(FileIO::write(dir.file(name), name, true));
    for (const std::string& name : foreign)
        ASSERT_TRUE(FileIO::write(dir.file(name), name, true));
    ASSERT_TRUE(FileIO::write(original(), "damaged", true));

    ASSERT_TRUE(DamagedFile::keepAside(original()));
    EXPECT_EQ(entries(),
        (std::vector<std::string>{"other.plist.damaged-20200101-000000",
            "user.plist.damaged-20231114-235959-10", "user.plist.damaged-20231114-235959-2",
            kStamped, "user.plist.damaged-by-hand"}));
    EXPECT_EQ(DamagedFile::kKeptCopies, 3u);
}

TEST_F(DamagedFileTest, AFileThatIsNotThereIsNotKept)
{
    EXPECT_EQ(DamagedFile::keepAside(original()), std::nullopt);
    EXPECT_TRUE(entries().empty());
}

}  // namespace
