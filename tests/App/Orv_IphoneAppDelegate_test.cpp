#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "support/EngineInternals.h"

#include "App/AppTest.h"
#include "Foundation/Config.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/ViewController/BroPageController.h"
#include "Market/ViewController/RecordingScreen.h"
#include "Protocol/MessageType.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "support/Frames.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Startup = AppTest;

using namespace MessageType;

TEST_F(Startup, LaunchShowsTheWelcomeViewOverTheHomeScreenAndSendsNothing)
{
    launch();
    EXPECT_TRUE(delegate->bInit());
    EXPECT_EQ(delegate->progFlag(), 2);  // the screens are built
    EXPECT_EQ(e->startupDelegate, delegate);
    ASSERT_NE(delegate->NavController, nullptr);
    EXPECT_EQ(delegate->NavController->viewControllers().size(), 1u);
    EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), delegate->window.get());
    EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(), 2);
    EXPECT_FALSE(delegate->isWelcomeRemoved());
    EXPECT_EQ(delegate->window->subviews().back()->subviews().size(),
        4u);  // backdrop, line, point, spinner
    EXPECT_TRUE(queued().empty());
}

// Each answer raises the step only while the start-up runs and never lowers it; the index bar
// and the login end it whatever else is still out.
TEST_F(Startup, StepsFollowTheAnswers)
{
    struct Case {
        const char* name;
        std::function<void(DataEngine&)> answer;
        int32_t step;
    };
    const Case cases[] = {
        {"server list without login text", [](DataEngine& d) { d.observer->fireServerList(0); }, 2},
        {"server list with login text",
            [](DataEngine& d) {
                EngineInternals::network(d).loginnews = "欢迎";
                d.observer->fireServerList(0);
            },
            4},
        {"scrolling messages", [](DataEngine& d) { d.observer->fireScrollWML(nullptr); }, 7},
        {"interface text after a later step",
            [](DataEngine& d) {
                EngineInternals::serviceTexts(d).uiTextString = "<card title=\"T\"><p> B </p>";
                d.observer->fireUITextInfo(0);
            },
            7},
        {"product categories", [](DataEngine& d) { d.observer->fireProductCategroy(nullptr); }, 8},
        {"index bar", [](DataEngine& d) { d.observer->fireIndex(nullptr); }, 10},
    };
    launch();
    for (const Case& c : cases) {
        c.answer(*e);
        EXPECT_EQ(delegate->progFlag(), c.step) << c.name;
    }
    EXPECT_TRUE(delegate->bInit());  // until the next progress tick
}

TEST_F(Startup, TheLoginAnswerAloneEndsTheStartUpAndAsksForTheUserLevel)
{
    launch();
    e->observer->fireNewMobileLogin(nullptr);
    EXPECT_EQ(delegate->progFlag(), 10);
    EXPECT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{2910}}));
}

TEST_F(Startup, TheTickPastStepNineStartsTheTimersAndTheWelcomeViewGoesATenthLater)
{
    launch();
    e->observer->fireIndex(nullptr);
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(delegate->bInit());
    EXPECT_NE(e->timers().updatetimer1, nullptr);
    EXPECT_FALSE(delegate->isWelcomeRemoved());
    EXPECT_FALSE(ScreenNavigator::active().memory().isBulletinAlert);
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(delegate->isWelcomeRemoved());
    EXPECT_TRUE(ScreenNavigator::active().memory().isBulletinAlert);

    e->observer->fireScrollWML(nullptr);  // the start-up is over: no step moves
    EXPECT_EQ(delegate->progFlag(), 10);
}

TEST_F(Startup, TheProgressPointWalksTheLineAndStepsBackAtTheEnd)
{
    launch();
    delegate->setProgFlag(9);
    RunLoop::main().advance(0.1);
    const UIView* point = delegate->window->subviews().back()->subviews()[2].get();
    EXPECT_DOUBLE_EQ(point->frame().x, 298);
    delegate->setProgFlag(10);
    RunLoop::main().advance(0.1);
    EXPECT_DOUBLE_EQ(point->frame().x, 274);
}

// The group shrinks as the steps are reached; the index bar and the login always go.
TEST_F(Startup, TheStartUpGroupHoldsWhatTheStepStillLacks)
{
    struct Case {
        int32_t step;
        std::vector<int> types;
    };
    const Case cases[] = {
        {0, {kServerList, kUITextInfo, kScrollWml, kProductCategory, kIndexBar, kLogin}},
        {3, {kServerList, kUITextInfo, kScrollWml, kProductCategory, kIndexBar, kLogin}},
        {4, {kUITextInfo, kScrollWml, kProductCategory, kIndexBar, kLogin}},
        {5, {kUITextInfo, kScrollWml, kProductCategory, kIndexBar, kLogin}},
        {6, {kScrollWml, kProductCategory, kIndexBar, kLogin}},
        {7, {kProductCategory, kIndexBar, kLogin}},
        {8, {kIndexBar, kLogin}},
    };
    launch();
    ASSERT_TRUE(delegate->bAnnouncement);  // a first run: no device id is stored
    for (const Case& c : cases) {
        e->clearRequestQueue(true);
        delegate->requestInitInfoAgain(c.step);
        EXPECT_EQ(queuedTypes(), std::vector<std::vector<int>>{c.types}) << "from step " << c.step;
    }
    // Once a device id is stored the interface texts are not asked for.
    delegate->bAnnouncement = false;
    e->clearRequestQueue(true);
    delegate->requestInitInfoAgain(4);
    EXPECT_EQ(queuedTypes(),
        (std::vector<std::vector<int>>{{kScrollWml, kProductCategory, kIndexBar, kLogin}}));
}

TEST_F(Startup, BecomingActiveDuringTheStartUpSendsWhatTheStepAndPhaseCallFor)
{
    struct Case {
        bool scheduling;
        int32_t step;
        std::vector<std::vector<int>> sent;
    };
    const Case cases[] = {
        {true, 2, {{kServerList}}},
        {false, 2, {{kServerList, kUITextInfo, kScrollWml, kProductCategory, kIndexBar, kLogin}}},
        {false, 4, {}},
        {true, 6, {}},
        {false, 6, {{kScrollWml, kProductCategory, kIndexBar, kLogin}}},
    };
    launch();
    for (const Case& c : cases) {
        e->clearRequestQueue(true);
        EngineInternals::startup(*e).bInitStatus = c.scheduling;
        delegate->setProgFlag(c.step);
        delegate->applicationDidBecomeActive(UIApplication::sharedApplication());
        EXPECT_EQ(queuedTypes(), c.sent) << "scheduling " << c.scheduling << " step " << c.step;
    }
}

TEST_F(Startup, BecomingActiveAfterTheStartUpLogsInAgainWithoutRightsAndAsksForTheServers)
{
    launch();
    e->observer->fireIndex(nullptr);
    RunLoop::main().advance(0.2);
    e->clearRequestQueue(true);
    becomeActive();
    // No quote server is stored here: the scheduling servers are asked, and the requests are
    // handed to the network thread (or still queued for it).
    EXPECT_TRUE(e->startup().bInitStatus);
    std::vector<int> pending;
    for (const auto& request : EngineInternals::requestObserver(*e))
        pending.push_back(request->reqId);
    EXPECT_EQ(pending, (std::vector<int>{kLogin, kServerList}));
    EXPECT_EQ(e->account().nLoginStatus, 2);
}

TEST_F(Startup, ResigningDropsTheQueueAndTheSession)
{
    launch();
    EngineInternals::account(*e).cur_sessionid = 42;
    delegate->requestInitInfoAgain(0);
    UIApplication::sharedApplication().becomeActive();
    UIApplication::sharedApplication().resignActive();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(e->account().cur_sessionid, 0u);
    EXPECT_TRUE(e->network().isCreatNewSockCtx);
}

// The account in use elsewhere ends the program: the loop is told to stop, the engine stays
// for the screens until the program tears down after the loop.
TEST_F(Startup, TheAccountErrorEndsTheRunWithoutDestroyingTheEngine)
{
    launch();
    e->observer->fireACCOUNTERR(nullptr);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    UIAlertView& alert = *UIAlertView::visibleAlerts().front();
    EXPECT_EQ(alert.title(), "系统提示");
    EXPECT_NE(alert.message().find("很抱歉,该帐号已从其他位置登录,如有疑问可拨打客服热线:"),
        std::string::npos);
    OrvViewControllerMgr::Instance().alertViewClickedButtonAtIndex(alert, 0);
    EXPECT_TRUE(delegate->hasTerminated());
    EXPECT_TRUE(DataEngine::hasInstance());
    EXPECT_EQ(&DataEngine::Instance(), e);
}

// Each list start page asks for its first 20 rows (list, columns, type, direction, position,
// rows); the news page and the home screen ask for nothing. The list pages show the quote list
// screen and the news page the web page screen, over the home screen.
TEST_F(Startup, EachStartPageAsksForItsListsFirstPage)
{
    launch();
    EngineInternals::settings(*e).nRankField = 509;
    const auto listBody = [](int list, int field, int type) {
        return std::vector<uint8_t>{uint8_t(list), uint8_t(list >> 8), uint8_t(field),
            uint8_t(field >> 8), uint8_t(type), 0, 0, 0, 20, 0};
    };
    struct Case {
        int32_t page;
        std::vector<std::vector<uint8_t>> bodies;
    };
    constexpr int32_t kNewsPage = 4;
    const Case cases[] = {
        {0, {listBody(0, 509, 1)}},
        {1, {listBody(101, 233, 0)}},
        {2, {listBody(102, 17, 0)}},
        {3, {}},
        {kNewsPage, {}},
        {7, {}},
    };
    for (const Case& c : cases) {
        e->clearRequestQueue(true);
        EngineInternals::settings(*e).nHomePageIndex = c.page;
        delegate->showHomeView();
        std::vector<std::vector<uint8_t>> bodies;
        for (const Bytes& block : queued()) {
            const std::optional<Frame> packet = frameOf(block);
            ASSERT_TRUE(packet) << c.page;
            EXPECT_EQ(packet->type, kQuoteList) << c.page;
            bodies.push_back(packet->body);
        }
        EXPECT_EQ(bodies, c.bodies) << c.page;
        const auto* page =
            dynamic_cast<const BroPageController*>(delegate->NavController->topViewController());
        if (!c.bodies.empty()) {
            // The list start pages show the quote list screen over the home screen.
            EXPECT_EQ(delegate->NavController->topViewController(),
                OrvViewControllerMgr::Instance().screenAt(ScreenId::QuoteList).get())
                << c.page;
            delegate->NavController->popToRootViewControllerAnimated(false);
        }
        if (c.page == kNewsPage) {
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->url(), "http://127.0.0.1:12380/wap/news/news/gaoduan/index_qh.html");
            EXPECT_EQ(page->titleC->titleStr(), "精品资讯");
            delegate->NavController->popToRootViewControllerAnimated(false);
        }
        EXPECT_EQ(delegate->NavController->viewControllers().size(), 1u) << c.page;
    }
}

// The news start page opens the web page screen on the news host's page, under its title,
// and sends nothing.
TEST_F(Startup, TheNewsStartPageLoadsTheNewsPage)
{
    launch();
    Config::Instance().set(Config::NewsHost, {"news.test"});
    auto page = std::make_shared<RecordingWebPage>();
    OrvViewControllerMgr::Instance().screenAt(ScreenId::WebPage) = page;
    e->clearRequestQueue(true);
    EngineInternals::settings(*e).nHomePageIndex = 4;
    delegate->showHomeView();
    EXPECT_EQ(page->loaded,
        std::vector<std::string>{"http://news.test/wap/news/news/gaoduan/index_qh.html"});
    EXPECT_EQ(page->titleC->titleStr(), "精品资讯");
    EXPECT_EQ(delegate->NavController->topViewController(), page.get());
    EXPECT_TRUE(queued().empty());
}

}  // namespace
