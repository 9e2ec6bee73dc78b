/*
 * Checks two static MainBGView helpers against tables of inputs, and then what a launched app does
 * when engine events arrive. The launched tests write engine state through EngineInternals, fire
 * the matching observer event, and read back alerts, state or the request queue. launch() leaves
 * the start-up running, and the same event has a different effect during it than after it. A test
 * about the later behaviour therefore has to end the start-up before it fires its event.
 */
#include "App/MainBGView.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "support/EngineInternals.h"

#include "App/AppTest.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Socket/ServerInfo.h"
#include "Market/DataProvider/UserPower.h"
#include "UIKit/UINavigationController.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MainBGViewText, TheInterfaceTextSplitsIntoTitleAndBody)
{
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // The expected body lacks the first and last character between the p tags, whatever they are:
    // the line breaks or spaces around real text go, "xyz" leaves "y", and the single "a" leaves
    // nothing. The br tag vanishes without a separator. A missing or unclosed part gives an empty
    // string, so the result has two elements in each case here.
    const Case cases[] = {
        {"<wml><card title=\"风险提示\"><p>\n投资有风险<br/>入市需谨慎\n</p></card></wml>",
            {"风险提示", "投资有风险入市需谨慎"}},
        {"<CARD TITLE='公告'><p> 内容 </p>", {"公告", "内容"}},
        {"<p>xyz</p>", {"", "y"}},
        {"<card title=\"T\">no paragraph", {"T", ""}},
        {"<card title=\"unclosed", {"", ""}},
        {"<card title=><p>a</p>", {"", ""}},
        {"", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainBGView::parseWMLData(c.text), c.parts) << c.text;
}

// Builds the two parallel arrays of a category answer: entry i of ClassID is the child count of
// entry i of Name. The lengths may differ, which the cases use to leave out counts.
PlistValue::Dict categories(const std::vector<std::string>& names, const std::vector<int>& counts)
{
    PlistValue::Array nameList, countList;
    for (const std::string& name : names)
        nameList.push_back(PlistValue(name));
    for (const int count : counts)
        countList.push_back(PlistValue(int64_t(count)));
    return {{"Name", PlistValue(nameList)}, {"ClassID", PlistValue(countList)}};
}

TEST(MainBGViewCategories, TheMarketsAreTheDirectChildrenOfTheCommodityMarket)
{
    struct Case {
        PlistValue::Dict dict;
        std::vector<std::string> markets;
    };
    // In the first case 商品市场 has 4 children. The walk takes 上海期货, skips its 2 entries, takes 大连商品
    // and 郑州商品 in the same way, then 股指期货 with its 1 entry, and stops before 外盘. In the third case
    // the count of 9 runs past the end and the child's own count is -3, yet the one child is still
    // returned once.
    const Case cases[] = {
        // The market's count is of its children, each followed by its own entries.
        {categories({"金融", "股指", "商品市场", "上海期货", "铜", "铝", "大连商品", "豆粕", "豆油",
                        "郑州商品", "白糖", "棉花", "股指期货", "沪深300", "外盘"},
             {1, 0, 4, 2, 0, 0, 2, 0, 0, 2, 0, 0, 1, 0, 0}),
            {"上海期货", "大连商品", "郑州商品", "股指期货"}},
        {categories({"金融", "股指"}, {1, 0}), {}},
        {categories({"商品市场", "上海"}, {9, -3}),
            {"上海"}},  // counts past the end stop at the end
        {categories({"商品市场"}, {}), {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainBGView::marketNamesOf(c.dict), c.markets);
}

using MainBGViewAnswers = AppTest;

// After the start-up the interface text asked for by the settings is shown; "返回" also closes
// the top screen.
TEST_F(MainBGViewAnswers, TheRiskNoticeIsShownAfterTheStartUp)
{
    launch();
    // The index event raises the step to its last value and the 0.2 seconds let the progress tick
    // and the welcome view's removal run. Without both, the text would be kept for later and no
    // alert would appear.
    e->observer->fireIndex(nullptr);
    RunLoop::main().advance(0.2);
    EngineInternals::serviceTexts(*e).uiTextString = "<card title=\"x\"><p> 期货有风险 </p>";
    EngineInternals::settings(*e).isEntureAlert = true;
    e->observer->fireUITextInfo(1);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    UIAlertView& alert = *UIAlertView::visibleAlerts().front();
    EXPECT_EQ(alert.title(), "风险提示");
    EXPECT_EQ(alert.message(), "期货有风险");
    EXPECT_EQ(alert.buttonTitleAtIndex(1), "返回");
    EXPECT_EQ(e->serviceTexts().alertTipContents, "期货有风险");
    // Showing the notice clears the flag that was set above, and only the button press sets it
    // again, so the two checks must stand on either side of the click.
    EXPECT_FALSE(e->settings().isEntureAlert);
    alert.delegate()->alertViewClickedButtonAtIndex(alert, 1);
    EXPECT_TRUE(e->settings().isEntureAlert);
}

TEST_F(MainBGViewAnswers, DuringTheStartUpTheInterfaceTextIsKeptNotShown)
{
    // No index event is fired here, so the start-up is still running: the title and trimmed body
    // go to the delegate, and the step rises from 2 to 6.
    launch();
    EngineInternals::serviceTexts(*e).uiTextString = "<card title=\"公告\"><p> 正文 </p>";
    e->observer->fireUITextInfo(0);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(delegate->alertTipInfo, (std::vector<std::string>{"公告", "正文"}));
    EXPECT_EQ(delegate->progFlag(), 6);
}

TEST_F(MainBGViewAnswers, ALaterServerListEndsTheSchedulingPhaseWithoutAGroup)
{
    launch();
    e->observer->fireIndex(nullptr);
    RunLoop::main().advance(0.2);
    // Emptied first so that the final check sees only what the server list answer itself queues.
    e->clearRequestQueue(true);
    EngineInternals::startup(*e).bInitStatus = true;
    auto named = std::make_shared<ServerInfo>();  // what the answer named
    setFixedText(named->serverAddr, "10.1.0.1");
    named->serverPort = 9001;
    EngineInternals::network(*e).serverAddrlist = {named};
    e->observer->fireServerList(0);
    EXPECT_FALSE(e->startup().bInitStatus);
    EXPECT_TRUE(e->network().isCreatNewSockCtx);
    EXPECT_TRUE(queued().empty());
}

// The product markets are taken only from an answer that names categories.
TEST_F(MainBGViewAnswers, ACategoryAnswerWithoutNamesKeepsTheMarketsKnown)
{
    launch();
    // A market known beforehand shows the difference: the answer with empty lists must leave it
    // alone, and the later one must replace it rather than add to it.
    EngineInternals::futuresProducts(*e).pdtMarketArray = {"上海"};
    EngineInternals::futuresProducts(*e).dicProductCategory = categories({}, {});
    e->observer->fireProductCategroy(nullptr);
    EXPECT_EQ(e->futuresProducts().pdtMarketArray, std::vector<std::string>{"上海"});
    EngineInternals::futuresProducts(*e).dicProductCategory =
        categories({"商品市场", "郑州"}, {1, 0});
    e->observer->fireProductCategroy(nullptr);
    EXPECT_EQ(e->futuresProducts().pdtMarketArray, std::vector<std::string>{"郑州"});
}

// Timer 6 refreshes the stock-pool alert for a user holding right 11 once both notice flags
// allow it; a busy engine takes the refresh along with its next request group.
TEST_F(MainBGViewAnswers, TimerSixRefreshesTheStockPoolAlert)
{
    struct Case {
        bool right, enture, bulletin, busy;
        size_t sent, attached;
    };
    const Case cases[] = {
        {true, true, true, false, 1, 0},
        {true, true, true, true, 0, 1},
        {false, true, true, false, 0, 0},
        {true, false, true, false, 0, 0},
        {true, true, false, false, 0, 0},
    };
    launch();
    // The start-up has not finished here, so its closing tick may not have created the timers yet.
    if (!e->timers().updatetimer6)
        e->InitTimer();
    auto power = std::make_shared<UserPower>();
    // Twelve entries make index 11 a valid one, to match bit 11 of login_power set in the loop.
    power->powerlist.assign(12, UserPowerItem::fromCode(0));
    for (const Case& c : cases) {
        // Both the queue and the attached packages outlive a case, so each is emptied before the
        // next one counts them.
        e->clearRequestQueue(true);
        e->removeAllAttachPackage();
        power->login_power = c.right ? uint64_t{1} << 11 : 0;
        EngineInternals::account(*e).userpower = power;
        EngineInternals::settings(*e).isEntureAlert = c.enture;
        ScreenNavigator::active().memory().isBulletinAlert = c.bulletin;
        EngineInternals::network(*e).isbusy = c.busy;
        // Timer 1 is fired under the same conditions as a control: it must not queue the request
        // that timer 6 does.
        e->observer->fireUpdate(e->timers().updatetimer1.get());
        EXPECT_EQ(queuedOfType(2952), 0u);
        e->observer->fireUpdate(e->timers().updatetimer6.get());
        EXPECT_EQ(queuedOfType(2952), c.sent) << c.right << c.enture << c.bulletin << c.busy;
        EXPECT_EQ(EngineInternals::attachRequestList(*e).size(), c.attached)
            << c.right << c.enture << c.bulletin << c.busy;
    }
}

}  // namespace
