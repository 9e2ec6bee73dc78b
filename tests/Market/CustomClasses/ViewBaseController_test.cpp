/*
 * Drives a ViewBaseController subclass through a navigation controller and application
 * notifications, checking which hooks run, in what order, and how its refresh stamp changes. The
 * screens and their drawn views append to one shared log, so a single comparison proves both the
 * calls and their sequence. The fixture starts with a home screen already showing at a fixed time
 * and an empty log, and each test then pushes, pops, moves the clock or notifies. Other tests look
 * at the engine's receiver list to see where a screen stands in it and that it leaves on
 * destruction.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A drawn view that notes the page hooks its screen calls.
class PageView : public ViewBase {
public:
    PageView(ViewBaseController* owner, Log& log, std::string name)
        : ViewBase({0, 0, 320, 100}, owner)
        , log_(log)
        , name_(std::move(name))
    {
    }
    void reset() override { log_.push_back(name_ + " reset"); }
    void clearViewData() override { log_.push_back(name_ + " clear"); }

private:
    // Held by reference, so the log has to outlive the view.
    Log& log_;
    std::string name_;
};

class Screen : public ViewBaseController {
public:
    Screen(std::string name, Log& log)
        : name_(std::move(name))
        , log_(log)
    {
        setTitle(name_);
    }
    // Builds the view by hand: one drawn view goes into the hierarchy, while the second is kept
    // alive only by the screen's own member.
    void loadSelfView() override
    {
        setView(std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame()));
        bView = std::make_shared<PageView>(this, log_, name_ + ".view");
        unplacedView_ = std::make_shared<PageView>(this, log_, name_ + ".view2");
        view()->addSubview(bView);
    }
    // The plain UIView in the middle has no reset or clear hook. A pop must pass over it and still
    // reach the drawn view behind it, including one that was never added as a subview.
    std::vector<std::shared_ptr<UIView>> getShowViews() override
    {
        return {bView, std::make_shared<UIView>(), unplacedView_};
    }
    void showSelfView() override { log_.push_back(name_ + " show"); }
    void removeSelfView() override { log_.push_back(name_ + " remove"); }
    void didBecomeActive(const Notification&) override { log_.push_back(name_ + " active"); }

private:
    std::string name_;
    Log& log_;
    // A drawn view the screen lists but never adds to its view.
    std::shared_ptr<PageView> unplacedView_;
};

class AppDelegate : public UIApplicationDelegate {
public:
    UINavigationController* navigationController() const override { return nav.get(); }
    std::shared_ptr<UINavigationController> nav;
};

class ViewBaseControllerTest : public EngineTest {
protected:
    // The clock is fixed before home is created because a screen takes its stamp at construction.
    // The log is emptied last, so whatever home wrote while becoming the root does not show up in
    // the tests' comparisons.
    void SetUp() override
    {
        EngineTest::SetUp();
        NotificationCenter::defaultCenter().reset();
        UIApplication::sharedApplication().reset();
        WallClock::setTimeZone("Asia/Shanghai");
        setNow(5, 10, 0, 0);
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        home = std::make_shared<Screen>("home", log);
        delegate.nav = std::make_shared<UINavigationController>(home);
        UIApplication::sharedApplication().setDelegate(&delegate);
        window->setRootViewController(delegate.nav);
        log.clear();
    }
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        UIApplication::sharedApplication().reset();
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        EngineTest::TearDown();
    }
    // Year and month stay at March 2012; only the day and time vary, so day 1 is the start of a
    // month.
    static void setNow(int day, int hour, int minute, int second)
    {
        WallClock::setNowForTesting(
            WallClock::fromLocal({2012, 3, day, hour, minute, second, 1, 64}));
    }

    // Declared first so that it is destroyed last: the screens held by the members below keep a
    // reference to it.
    Log log;
    AppDelegate delegate;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<Screen> home;
};

TEST_F(ViewBaseControllerTest, CoveredScreenKeepsItsDataWhilePoppedOneIsCleared)
{
    auto detail = std::make_shared<Screen>("detail", log);
    delegate.nav->pushViewController(detail, false);
    // Home logs nothing here: being covered neither clears its views nor calls its remove hook,
    // because it stays on the stack.
    EXPECT_EQ(log, (Log{"detail show"}));
    EXPECT_FALSE(home->isviewupdate);
    EXPECT_TRUE(home->isNeedRequest);
    // Being covered zeroes the stamp, although the data and the request flag stay.
    EXPECT_EQ(home->savDistance, 0u);
    EXPECT_TRUE(detail->isviewupdate);
    log.clear();
    delegate.nav->popViewControllerAnimated(true);
    // Each listed view is reset and then cleared, in list order, before the popped screen's remove
    // hook; only then is home shown. The loop is not advanced, so all of this has to happen within
    // the pop call, even an animated one.
    EXPECT_EQ(log,
        (Log{"detail.view reset", "detail.view clear", "detail.view2 reset", "detail.view2 clear",
            "detail remove", "home show"}));
    EXPECT_FALSE(detail->isNeedRequest);
    EXPECT_FALSE(detail->isviewupdate);
    EXPECT_TRUE(home->isviewupdate);
}

TEST_F(ViewBaseControllerTest, NextScreensBackButtonShowsThisScreensTitle)
{
    delegate.nav->pushViewController(std::make_shared<Screen>("detail", log), false);
    // The back button shown over detail belongs to the navigation item of the screen beneath it,
    // so home's item is the one to look at.
    ASSERT_NE(home->navigationItem().backBarButtonItem(), nullptr);
    EXPECT_EQ(home->navigationItem().backBarButtonItem()->title(), "home");
}

TEST_F(ViewBaseControllerTest, StampIsTakenAtCreationClearedOnLeavingAndRetakenOnShowing)
{
    const uint32_t created = Util::getSecondsValInCurTime();
    auto detail = std::make_shared<Screen>("detail", log);
    EXPECT_EQ(detail->savDistance, created);
    delegate.nav->pushViewController(detail, false);
    EXPECT_EQ(detail->savDistance, created);
    setNow(5, 10, 5, 0);
    delegate.nav->popViewControllerAnimated(false);
    // Home's stamp was zeroed when it was covered and is taken again as it reappears: 10:05:00 is
    // 300 seconds after the 10:00:00 at which detail was created.
    EXPECT_EQ(home->savDistance, created + 300);
}

TEST_F(ViewBaseControllerTest, RefreshIsDueOnlyAfterTheIntervalAndAcrossAMonth)
{
    DataEngine& engine = DataEngine::Instance();
    // The callback is empty and the loop is never advanced; the timer serves only as an identity
    // to pass in.
    const TimerRef timer = RunLoop::main().scheduleTimer(15, true, [](Timer&) {});
    home->saveCurDistance();
    setNow(5, 10, 0, 15);
    // 15 seconds have passed since the stamp, just short of 15.1; at 16 seconds the refresh is
    // due.
    EXPECT_FALSE(home->isRefreshDue(timer.get(), timer, 15.1f));
    setNow(5, 10, 0, 16);
    EXPECT_TRUE(home->isRefreshDue(timer.get(), timer, 15.1f));
    EngineInternals::network(engine).isbusy = true;
    EXPECT_FALSE(home->isRefreshDue(timer.get(), timer, 15.1f));
    // Freed again so that the next refusal can come only from the null timer, not from the busy
    // network.
    EngineInternals::network(engine).isbusy = false;
    EXPECT_FALSE(home->isRefreshDue(nullptr, timer, 15.1f));
    // The stamp is set by hand to 31 days of seconds, 2,678,400, and the clock to one second past
    // midnight on the 1st. The refresh must still count as due across the month's turn.
    home->savDistance = 31 * 86400;
    setNow(1, 0, 0, 1);
    EXPECT_TRUE(home->isRefreshDue(timer.get(), timer, 15.1f));
}

TEST_F(ViewBaseControllerTest, ApplicationNotificationsReachTheScreen)
{
    setNow(5, 11, 0, 0);
    UIApplication::sharedApplication().becomeActive();
    UIApplication::sharedApplication().resignActive();
    // Becoming active writes one entry and resigning adds none. The clock moved an hour after home
    // was shown, so the matching stamp must have been taken anew.
    EXPECT_EQ(log, (Log{"home active"}));
    EXPECT_EQ(home->savDistance, Util::getSecondsValInCurTime());
}

TEST_F(ViewBaseControllerTest, ScreensAreHeardAfterTheViewsAndLeaveWhenDestroyed)
{
    auto screen = std::make_shared<Screen>("other", log);
    // Asking for the view makes the screen load it, which creates the drawn views that are to be
    // heard before the screen.
    screen->view();
    const auto list = DataEngine::Instance().observer->receivers();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), screen.get());
    // Compares positions in the list. A view missing from it would get the end position and fail
    // the check.
    EXPECT_LT(std::find(list.begin(), list.end(), screen->getView().get()) - list.begin(),
        std::find(list.begin(), list.end(), screen.get()) - list.begin());
    // Kept only to compare addresses after the screen is gone; it is never dereferenced.
    const DataEngineOberverInterface* gone = screen.get();
    screen.reset();
    const auto after = DataEngine::Instance().observer->receivers();
    EXPECT_EQ(std::find(after.begin(), after.end(), gone), after.end());
    // Notifies once more with the screen destroyed, which would call into freed memory if it were
    // still subscribed.
    UIApplication::sharedApplication().becomeActive();
}

}  // namespace
