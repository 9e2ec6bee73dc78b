/*
 * Drives the manager that turns a screen id and an optional user value into a configured screen on
 * the navigation stack. One fixture puts recording screens into the manager's slots, so a test can
 * open an id and read back which screen came up and which setters ran, in order. Navigation goes
 * through the application delegate, so the host is registered before a test opens anything. The
 * other fixture keeps the manager's own screens and looks only at the order in which they listen
 * to the engine. Both destroy the shared manager afterwards, so that its slots do not carry over
 * into the next test.
 */
#include "Market/ViewController/OrvViewControllerMgr.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewAnimation.h"
#include "Market/ViewController/RecordingScreen.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Holds a navigation stack whose root is the screen of slot 0, so a stack size of 1 means that
// nothing has been opened.
class ScreenManager : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        // The manager and the fixture share these screens. The remaining entries of screens stay
        // null, which is why open checks for null before it clears the notes.
        for (const int slot : {0, 2, 3, 4, 5, 6, 8, 13, 25, 26, 27, 30}) {
            screens[slot] = std::make_shared<RecordingScreen>();
            manager().view_array[std::size_t(slot)] = screens[slot];
        }
        host.nav = std::make_shared<UINavigationController>(screens[0]);
        host.nav->view();
        UIApplication::sharedApplication().setDelegate(&host);
    }
    void TearDown() override
    {
        // Visible alerts belong to the application and not to the fixture, so they are dismissed
        // here to keep them out of the next test.
        UIAlertView::dismissAllVisibleAlerts();
        UIApplication::sharedApplication().reset();
        host.nav.reset();
        OrvViewControllerMgr::destroyInstance();
        EngineTest::TearDown();
    }

    static OrvViewControllerMgr& manager() { return OrvViewControllerMgr::Instance(); }
    RecordingScreen* top() const
    {
        // Gives null when the top screen is not a RecordingScreen.
        return dynamic_cast<RecordingScreen*>(host.nav->topViewController());
    }
    // Opens the id on a stack holding only the home screen; the screen on top after it, or null
    // when nothing opened, and the configuration it was given.
    std::pair<RecordingScreen*, std::vector<std::string>> open(
        int id, std::optional<int32_t> userInfo)
    {
        // Popping to the root first makes the size check below reliable, and clearing the notes
        // keeps an earlier opening of the same screen out of the result.
        host.nav->popToRootViewControllerAnimated(false);
        for (auto& screen : screens) {
            if (screen)
                screen->calls.clear();
        }
        manager().switchCurView(id, userInfo);
        RecordingScreen* shown = host.nav->viewControllers().size() > 1 ? top() : nullptr;
        return {shown, shown ? shown->calls : std::vector<std::string>{}};
    }

    std::shared_ptr<RecordingScreen> screens[OrvViewControllerMgr::kSlotCount];
    NavigationHost host;
};

TEST_F(ScreenManager, ListIdsOpenTheListScreenWithTheirMenuType)
{
    for (int id = 1001; id <= 1020; ++id) {
        // Ids 1001 to 1015 and 1020 share the list screen in slot 2; 1016 to 1019 open nothing.
        const bool list = id <= 1015 || id == 1020;
        const auto [shown, calls] = open(id, 0);
        EXPECT_EQ(shown, list ? screens[2].get() : nullptr) << id;
        if (list) {
            EXPECT_EQ(calls,
                (std::vector<std::string>{"list:0", "reset:1", "menu:" + std::to_string(id)}))
                << id;
        }
    }
    // Without a user value the list type and the reset are left alone and only the menu type is
    // set.
    EXPECT_EQ(open(1003, std::nullopt).second, std::vector<std::string>{"menu:1003"});
}

TEST_F(ScreenManager, IdsConfigureTheirScreensAsTheirRowsSay)
{
    struct Case {
        int id;
        std::optional<int32_t> userInfo;
        int slot;  // -1: nothing opens
        std::vector<std::string> calls;
    };
    // The calls are compared in order, so a row also fixes which setter runs first: 13 with 1022
    // sets the menu type before the reset. The user value can decide whether a screen opens at
    // all, as id 2 opens with 102 but not without a value.
    const Case cases[] = {
        {1024, 1024, 25, {"view:1024"}},
        {1025, 1025, 25, {"view:1025"}},
        {25, std::nullopt, 25, {}},
        {2, std::nullopt, -1, {}},
        {2, 102, 2, {"list:102", "menu:2"}},
        {3, std::nullopt, 3, {"reset:1"}},
        {13, 1022, 13, {"menu:1022", "reset:1"}},
        {4, 2, 4, {"n:2"}},
        {26, 1, 26, {"setting:1"}},
        {30, 0, 30, {"view:0"}},
        {8, 5, 8, {}},              // no configuration for the chart screens
        {7, std::nullopt, -1, {}},  // not built
        {34, 0, -1, {}},
        {1016, 0, -1, {}},
        {1026, 0, -1, {}},
        {-1, 0, -1, {}},
    };
    for (const Case& c : cases) {
        const auto [shown, calls] = open(c.id, c.userInfo);
        EXPECT_EQ(shown, c.slot < 0 ? nullptr : screens[c.slot].get()) << c.id;
        EXPECT_EQ(calls, c.calls) << c.id;
    }
}

TEST_F(ScreenManager, AnIdWithoutItsScreenLogsAndOpensNothing)
{
    // The capture has to exist before the call, or the message would be logged unseen.
    LogCapture log;
    manager().screenAt(ScreenId::Recommend) = nullptr;
    manager().switchCurView(7, std::nullopt);
    EXPECT_EQ(host.nav->viewControllers().size(), 1u);
    EXPECT_TRUE(log.contains("screen id 7"));
}

TEST_F(ScreenManager, AScreenOpenedByItsOwnIdIsNotPushedTwiceAndStartsWithClearedViews)
{
    manager().switchCurView(8, std::nullopt);
    EXPECT_EQ(screens[8]->chart->cleared, 1);
    // The screen is already on top, so the stack stays at two and its views are not cleared again.
    // A second clear would wipe the data of a screen in use.
    manager().switchCurView(8, std::nullopt);
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_EQ(screens[8]->chart->cleared, 1);

    host.nav->popToRootViewControllerAnimated(false);
    manager().switchCurView(8, std::nullopt, false);  // the page variant clears nothing
    EXPECT_EQ(screens[8]->chart->cleared, 1);
    // With the default third argument the same id and value give "menu:1022" and "reset:1", as in
    // the table above.
    manager().switchCurView(13, 1022, false);  // and configures no fund list
    EXPECT_TRUE(screens[13]->calls.empty());
}

TEST_F(ScreenManager, TheSearchFromADrawnViewOpensTheKeypadOrGoesBackToIt)
{
    ScreenNavigator::active().findStock();
    EXPECT_EQ(top(), screens[6].get());
    manager().switchCurView(8, std::nullopt);
    // The stack is home, keypad, chart at this point. Going back to the keypad leaves two screens,
    // where pushing it again would have made four.
    ScreenNavigator::active().findStock();
    EXPECT_EQ(top(), screens[6].get());
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);

    // TearDown calls destroyInstance again, so that call must also work when the manager is
    // already gone.
    OrvViewControllerMgr::destroyInstance();
    host.nav->popToRootViewControllerAnimated(false);
    LogCapture log;
    ScreenNavigator::active().findStock();
    EXPECT_EQ(host.nav->viewControllers().size(), 1u);
    EXPECT_TRUE(log.contains("no screen manager"));
}

TEST_F(ScreenManager, PopsUncoverTheScreensBeneath)
{
    // Builds the stack home, 3, 8, 27; the root is included in the count of 4.
    manager().switchCurView(3, std::nullopt);
    manager().switchCurView(8, std::nullopt);
    manager().switchCurView(27, std::nullopt);
    EXPECT_TRUE(manager().isExistView(ScreenId::StockChart));
    EXPECT_EQ(manager().getControllerCount(), 4);
    EXPECT_TRUE(manager().popViewEx(true, ScreenId::StockChart));
    EXPECT_EQ(top(), screens[8].get());
    // A target that is not on the stack gives false, and the next lines rely on the stack being
    // left as it was: one popView then uncovers slot 3.
    EXPECT_FALSE(manager().popViewEx(true, ScreenId::WebPage));
    manager().popView(false);
    EXPECT_EQ(manager().getUIControllerByIndex(1), screens[3].get());
    manager().switchCurView(8, std::nullopt);
    manager().switchExistView(ScreenId::RecentlyViewed);
    EXPECT_EQ(top(), screens[3].get());
    manager().popToRootView();
    EXPECT_EQ(manager().getControllerCount(), 1);
    // An index past the end of the stack gives null.
    EXPECT_EQ(manager().getUIControllerByIndex(5), nullptr);
}

// The chart screens' page flips come in by the transition of their code over 0.6 s: the curl
// they pass fades the new look in, flips widen it from edge-on, other codes show it at once.
TEST_F(ScreenManager, PageFlipsRunTheTransitionOfTheirCode)
{
    struct Case {
        int code;
        double alphaHalfway;
        double widthHalfway;  // of the drawn view, by its transform
    };
    // The width 0.51 is the midpoint of 0.02 and 1, and the alpha 0.5 that of 0 and 1. Codes with
    // 1 in both columns have no transition to observe.
    const Case cases[] = {
        {3, 0.5, 1}, {4, 0.5, 1}, {1, 1, 0.51}, {2, 1, 0.51}, {0, 1, 1}, {5, 1, 1}, {-1, 1, 1}};
    // Tweening is a global switch, turned on here so that intermediate values can be seen as the
    // run loop's time is advanced by hand.
    UIViewAnimation::setTweening(true);
    for (const Case& c : cases) {
        UIView panel(Rect{0, 0, 128, 200});
        manager().switchViewAnimation(panel, c.code);
        RunLoop::main().advance(0.3);
        // The presentation is the look at the current moment of the animation, which is what
        // differs halfway through.
        const ViewAppearance halfway = panel.presentation();
        EXPECT_NEAR(halfway.alpha, c.alphaHalfway, 0.01) << c.code;
        EXPECT_NEAR(halfway.transform.a, c.widthHalfway, 0.01) << c.code;
        RunLoop::main().advance(0.3);
        EXPECT_EQ(panel.presentation().alpha, 1) << c.code;
        EXPECT_TRUE(panel.presentation().transform.isIdentity()) << c.code;
    }
    // The loop uses EXPECT and not ASSERT, so a failed case still reaches this line and the switch
    // does not stay on for other tests.
    UIViewAnimation::setTweening(false);
}

TEST_F(ScreenManager, OwnStockResultsAreToldToTheUser)
{
    struct Case {
        int32_t result;
        const char* message;
    };
    const Case cases[] = {
        {3, "自选股达到最大个数"}, {2, "该自选股已经存在"}, {0, nullptr}, {1, nullptr}};
    for (const Case& c : cases) {
        // Each result starts without alerts, so the count of one below can only come from the
        // result just fired.
        UIAlertView::dismissAllVisibleAlerts();
        // The manager hears this through the engine's observer; SetUp has already created it by
        // filling its slots.
        DataEngine::Instance().observer->fireSelfSelOperation(c.result);
        if (!c.message) {
            EXPECT_TRUE(UIAlertView::visibleAlerts().empty()) << c.result;
            continue;
        }
        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(UIAlertView::visibleAlerts().front()->title(), "系统提示");
        EXPECT_EQ(UIAlertView::visibleAlerts().front()->message(), c.message);
    }
}

}  // namespace

// Answers fan out to the screens in the order they were made: the home screen, the search
// screens and lists first, then the charts and the rest by slot, the settings hub after them,
// the manager itself last.
class ScreenManagerStartUp : public EngineTest {
protected:
    void TearDown() override
    {
        OrvViewControllerMgr::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(ScreenManagerStartUp, TheScreensHearTheEngineInTheOrderTheyAreMade)
{
    constexpr int kManager = -1;
    // Instance() builds the manager here, and the screens sign up with the observer as they are
    // made.
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    std::vector<int> heard;
    for (DataEngineOberverInterface* receiver : DataEngine::Instance().observer->receivers()) {
        if (receiver == &manager)
            heard.push_back(kManager);
        for (std::size_t slot = 0; slot < OrvViewControllerMgr::kSlotCount; ++slot) {
            // The slots hold controllers, so the cast finds the receiver interface within them. An
            // empty slot casts to null and matches no receiver.
            if (receiver ==
                dynamic_cast<DataEngineOberverInterface*>(manager.view_array[slot].get()))
                heard.push_back(int(slot));
        }
    }
    // Slot 4 comes after slot 28, and 30 and 31 do not occur. The lists are compared whole, so a
    // screen that signs up twice or out of turn fails the test just as a missing one does.
    std::vector<int> made = {0, 1, 6, 2, 5, 3, 7};
    for (int slot = 8; slot <= 28; ++slot)
        made.push_back(slot);
    made.insert(made.end(), {4, 29, 32, 33, kManager});
    EXPECT_EQ(heard, made);
}
