/*
 * Exercises the functions that keep the list of servers: adding an entry, counting its failed
 * connections, drawing a random index and reading entries back. The list is shared by the whole
 * process, so the fixture empties it before and after each test, and a test builds its own content
 * from nothing. Removal fills the gap with the last entry, which is why indexes and order are not
 * stable across a failure.
 */
#include "Socket/ServerInfoList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class ServerInfoListTest : public testing::Test {
protected:
    void SetUp() override { ClearServerInfo(); }
    void TearDown() override { ClearServerInfo(); }

    static std::vector<std::string> addresses()
    {
        std::vector<std::string> names;
        for (const ServerListEntry& entry : getServerInfoList())
            names.emplace_back(fixedTextView(entry.address));
        return names;
    }
};

TEST_F(ServerInfoListTest, ThirdFailureDropsTheServerAndTheLastMovesIntoItsPlace)
{
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
        ASSERT_EQ(AddServerInfo(address, 12346), 1);
    // The return value is the number of servers left: two failures leave 3, the third removes the
    // entry and leaves 2.
    EXPECT_EQ(changeConnTimes("10.0.0.1", 12346), 3);
    EXPECT_EQ(changeConnTimes("10.0.0.1", 12346), 3);
    EXPECT_EQ(changeConnTimes("10.0.0.1", 12346), 2);
    EXPECT_EQ(addresses(), (std::vector<std::string>{"10.0.0.3", "10.0.0.2"}));
    // The moved entry brings its own count of 0, not that of the one it replaced.
    EXPECT_EQ(getServerInfoList()[0].failures, 0);
}

TEST_F(ServerInfoListTest, FailureOfAServerNotInTheListChangesNothing)
{
    ASSERT_EQ(AddServerInfo("10.0.0.1", 12346), 1);
    for (int i = 0; i < 3; ++i) {
        // Address and port must both match; three misses would otherwise have removed the entry.
        EXPECT_EQ(changeConnTimes("10.0.0.1", 80), 1);
        EXPECT_EQ(changeConnTimes("10.0.0.9", 12346), 1);
    }
    ClearServerInfo();
    EXPECT_EQ(changeConnTimes("10.0.0.1", 12346), 0);
}

TEST_F(ServerInfoListTest, RefusesWhatDoesNotFitAnEntry)
{
    struct Case {
        std::string address;
        int port;
        int added;
    };
    const Case cases[] = {
        {std::string(kMaxServerAddressLength, 'q'), 1, 1},  // the longest host name
        {std::string(kMaxServerAddressLength + 1, 'q'), 1, 0},
        {"quote.example", 65535, 1},
        {"", 12346, 0},
        {"quote.example", 0, 0},
        {"quote.example", 65536, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddServerInfo(c.address, c.port), c.added) << c.address << ":" << c.port;
    EXPECT_EQ(getServerInfoList().size(), 2u);
}

TEST_F(ServerInfoListTest, HoldsAtMostTwentyFourServers)
{
    for (int i = 0; i < kMaxServerInfo; ++i)
        ASSERT_EQ(AddServerInfo("10.0.0." + std::to_string(i), 1000 + i), 1);
    EXPECT_EQ(AddServerInfo("10.0.1.1", 1), 0);
    EXPECT_EQ(getServerInfoList().size(), size_t(kMaxServerInfo));
}

TEST_F(ServerInfoListTest, PicksEveryServerAtRandomAndNoneFromAnEmptyList)
{
    EXPECT_EQ(getCurSerInfoIndex(), -1);
    EXPECT_FALSE(getServerInfoAt(0));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(AddServerInfo("10.0.0." + std::to_string(i), 1), 1);
    std::set<int> picked;
    // With even draws from three, the chance that 200 of them miss an index is negligible.
    for (int i = 0; i < 200; ++i)
        picked.insert(getCurSerInfoIndex());
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(fixedTextView(getServerInfoAt(2)->address), "10.0.0.2");
}

}  // namespace
