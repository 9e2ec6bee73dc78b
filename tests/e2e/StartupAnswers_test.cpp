/*
 * Checks what the engine keeps from the server's start-up and account answers. Each test builds a
 * request body by hand, passes it through ask(), and then reads the state of the DataEngine
 * singleton. Since ask() hands over the whole answer before it returns, expectations can follow it
 * directly. State carries over between the asks of one test, so their order matters where a second
 * answer is compared with the first.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Socket/ServerInfo.h"
#include "Market/DataProvider/UserPower.h"
#include "e2e/WithQuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The local quote server's start-up and account answers, read by the engine as they arrive.
class StartupAnswers : public WithQuoteServer<EngineTest> {
protected:
    // Sends one request of the kind with the engine's generation and hands the whole answer to
    // the engine's dispatch.
    void ask(uint16_t type, const Bytes& body = {}, int kind = 0)
    {
        // The low six bits carry the engine's generation and the top two the kind: generation 0x3B
        // with kind 1 gives 0x7B, with kind 0 gives 0x3B. A kind above 3 would lose its upper bits
        // in the cast.
        const uint8_t tag =
            uint8_t((EngineInternals::ctag__(DataEngine::Instance()) & 0x3F) | kind << 6);
        carry(RawSocketClient::request(tag, type, 0, body));
    }
    static Bytes login(const char* mobile, const char* name, const char* password)
    {
        // The field order is part of the request: a 32-bit zero, then mobile number, name and
        // password. An unused field is sent as an empty text, not left out.
        return AnswerBody().i32(0).text(mobile).text(name).text(password).bytes();
    }
};

TEST_F(StartupAnswers, AsASchedulingServerItNamesItselfAsTheQuoteServer)
{
    DataEngine& e = DataEngine::Instance();
    const Bytes request =
        AnswerBody().text("1.0").text("7001000000000000000R").text("iphoneqh").i8(0).bytes();
    ask(1000, request, 1);  // sent alone, as to a scheduling server
    ASSERT_EQ(e.network().serverAddrlist.size(), 1u);
    EXPECT_EQ(fixedTextView(e.network().serverAddr), "127.0.0.1");
    EXPECT_EQ(e.network().serverPort, server_.port());
    EXPECT_EQ(e.network().wtserverAddrlist.size(), 1u);
    EXPECT_FALSE(e.network().loginnews.empty());
    EXPECT_FALSE(e.startup().isonce);
    EXPECT_FALSE(stored("RankServerInfo.plist").isDict());  // asked alone: used, not stored

    // The same body goes out again with only the kind changed, so the stored file can only come
    // from that difference.
    ask(1000, request, 0);
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(0).intValue(), server_.port());
}

TEST_F(StartupAnswers, ASubscriberLogsInWithASessionAndDatedRights)
{
    DataEngine& e = DataEngine::Instance();
    // Fixes today between the end of right 2 in 2020 and that of right 7 on 2030/12/31, so the
    // outcome does not depend on the day the test runs.
    WallClock::setNowForTesting(WallClock::fromLocal({.year = 2025, .month = 3, .day = 1}));
    ask(2936, login("", "alice", "secret"));
    ASSERT_NE(e.account().userpower, nullptr);
    UserPower& power = *e.account().userpower;
    EXPECT_EQ(power.login_result, 0);
    EXPECT_NE(e.account().cur_sessionid, 0u);
    EXPECT_EQ(e.settings().bUserStatus, 0);
    EXPECT_TRUE(power.isPowerValid(0));  // no end date
    EXPECT_TRUE(power.isPowerValid(7));
    EXPECT_FALSE(power.isPowerValid(2));  // ran out in 2020
    EXPECT_FALSE(power.isPowerValid(3));  // never granted
    EXPECT_EQ(power.getPowerEndDataString(7), "2030/12/31");
    EXPECT_FALSE(power.powerlist[7].getPowerPromptString().empty());
    // Copied by value, because the next login overwrites cur_sessionid.
    const uint64_t first = e.account().cur_sessionid;

    ask(2936, login("13800138000", "", ""));
    EXPECT_NE(e.account().cur_sessionid, first);  // every login opens a new session
    WallClock::setNowForTesting(std::nullopt);
}

TEST_F(StartupAnswers, ALoginWithoutAUserHasNoSessionAndNoRights)
{
    DataEngine& e = DataEngine::Instance();
    ask(2936, login("", "", ""));
    ASSERT_NE(e.account().userpower, nullptr);
    EXPECT_EQ(e.account().userpower->login_result, 10);
    EXPECT_EQ(e.account().userpower->islogin, 1);
    EXPECT_EQ(e.account().cur_sessionid, 0u);
    // The 15 entries are there even without a user, so the count says nothing about what is
    // granted; isPowerValid does.
    EXPECT_EQ(e.account().userpower->getPowerCount(), 15);
    EXPECT_FALSE(e.account().userpower->isPowerValid(0));
}

TEST_F(StartupAnswers, UserLevelLoginIdServerTimeAndKeepAliveAreAnswered)
{
    DataEngine& e = DataEngine::Instance();
    ask(2910);
    EXPECT_GT(e.account().userlevel, 0);
    ask(2948, AnswerBody().i8(0).text("alice").bytes());
    EXPECT_FALSE(e.account().mobileno.empty());
    EXPECT_NE(e.account().login_userid, 0);
    ask(2963);
    EXPECT_GE(e.account().nYear, 2024);
    EXPECT_EQ(e.account().nHour, 15);
    ask(2925, Bytes(8, 1));  // nothing to read, but the connection carries on
    // A second 2910 after the unread answer shows that later answers still get through.
    ask(2910);
    EXPECT_GT(e.account().userscores, 0);
}

}  // namespace
