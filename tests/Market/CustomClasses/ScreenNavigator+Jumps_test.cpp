/*
 * Checks which requests the navigator's jumps put in the engine's queue and how they change the
 * engine's state. Each test prepares that state through EngineInternals, calls a jump on the
 * active navigator, and reads the queue back as a list of request types. The clock is fixed,
 * because the commentary jump depends on the time of day.
 */
#include "Market/CustomClasses/ScreenNavigator.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Jumps without a screen manager: nothing opens, the requests still go out.
class JumpRequests : public OfflineEngineTest {
protected:
    // The zone is set before the time, since at() gives its hour and minute as local time.
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        WallClock::setTimeZone("Asia/Shanghai");
        at(10, 0);
    }
    // The clock and zone are shared by the whole process, so they are put back here or later tests
    // would run at the fixed time.
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        OfflineEngineTest::TearDown();
    }
    static void at(int hour, int minute)
    {
        WallClock::setNowForTesting(WallClock::fromLocal(
            {.year = 2026, .month = 3, .day = 2, .hour = hour, .minute = minute}));
    }
    // A block may hold several packets back to back. Each has a 7-byte head with the type in bytes
    // 1 and 2 and the body length in bytes 5 and 6, low byte first: 0x2A 0x0A reads as 2602, and a
    // body of 10 bytes moves on by 17. A tail shorter than a head ends the walk.
    std::vector<uint16_t> queuedTypes() const
    {
        std::vector<uint16_t> types;
        for (const Bytes& block : queued())
            for (std::size_t at = 0; at + 7 <= block.size();
                 at += 7 + std::size_t(block[at + 5] | block[at + 6] << 8))
                types.push_back(uint16_t(block[at + 1] | block[at + 2] << 8));
        return types;
    }
};

TEST_F(JumpRequests, CommentaryListIsKeptWhileTheMarketStateIsTheOneItWasAskedIn)
{
    ScreenNavigator::active().jumpToStockRealInfo("SH000001");
    EXPECT_EQ(queuedTypes(), std::vector<uint16_t>{2602});
    EXPECT_TRUE(e->serviceTexts().bCurRealInfoStatus);

    // Asked again before the list came: asked again.
    e->clearRequestQueue(true);
    // The market state is unchanged, but the list is still empty, so it cannot answer the jump.
    ScreenNavigator::active().jumpToStockRealInfo("SH000001");
    EXPECT_EQ(queuedTypes(), std::vector<uint16_t>{2602});

    // The list came: the same market state keeps it.
    e->clearRequestQueue(true);
    // Written directly, as if the reply had arrived, with the position moved off 0 so that a later
    // reset can be seen.
    EngineInternals::serviceTexts(*e).realInfoList = {"first"};
    EngineInternals::serviceTexts(*e).curRealInfoPos = 1;
    ScreenNavigator::active().jumpToStockRealInfo("SH000001");
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(e->serviceTexts().realInfoList, std::vector<std::string>{"first"});

    // The market closed meanwhile: the list starts again from its first item.
    at(16, 0);
    // The stored state is true from 10:00 and no longer fits at 16:00, so list and position are
    // reset and the flag turns false. The queue was already empty, so the single 2602 comes from
    // this jump.
    ScreenNavigator::active().jumpToStockRealInfo("SH000001");
    EXPECT_EQ(queuedTypes(), std::vector<uint16_t>{2602});
    EXPECT_TRUE(e->serviceTexts().realInfoList.empty());
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, 0);
    EXPECT_FALSE(e->serviceTexts().bCurRealInfoStatus);
}

TEST_F(JumpRequests, QuoteDetailOfAHeldStockAsksOnlyForTheTicksOutsideAnyGroup)
{
    HeldSecurity::holdStatic(*e, std::make_shared<SecurityStatic>());
    HeldSecurity::holdQuote(*e, std::make_shared<Stkdynamic>());
    // With the static data, the quote and the kind all held, the ticks request is the one left to
    // send.
    HeldSecurity::setKind(*e, 3);
    ScreenNavigator::active().jumpToPanKou("SH600000");
    EXPECT_EQ(queuedTypes(), std::vector<uint16_t>{2941});
    EXPECT_FALSE(EngineInternals::isgrouppack(*e));

    // An over-long code is refused by every request, never cut.
    e->clearRequestQueue(true);
    ScreenNavigator::active().jumpToPanKou(std::string(300, '6'));
    EXPECT_TRUE(queued().empty());
}

TEST_F(JumpRequests, LoginFirstPromptIsClearedWhateverTheUserName)
{
    // A user name is present here, and the prompt flag must be cleared all the same.
    setFixedText(EngineInternals::account(*e).reg_username, "neo");
    EngineInternals::network(*e).isShowLoginFirst = true;
    ScreenNavigator::active().showLoginFirstEntryMinView();
    EXPECT_FALSE(e->network().isShowLoginFirst);
}

}  // namespace
