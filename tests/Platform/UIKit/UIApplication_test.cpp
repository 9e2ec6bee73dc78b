/*
 * Checks the application object: its life events, the screen geometry that follows orientation and
 * status bar, the shown controller's say in a device turn, and the opening of addresses. The tests
 * call the shared application directly and compare what delegates, notification observers,
 * controllers and the URL handler recorded. In the life-event test the delegate and the observers
 * write to one list, which makes the order between them visible.
 */
#include "UIKit/UIApplication.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds a reference to the caller's list rather than its own, so the list must outlive the
// delegate.
class RecordingDelegate : public UIApplicationDelegate {
public:
    std::vector<std::string>& events;
    explicit RecordingDelegate(std::vector<std::string>& log)
        : events(log)
    {
    }
    void applicationDidFinishLaunching(UIApplication&) override { events.push_back("launch"); }
    void applicationDidBecomeActive(UIApplication&) override { events.push_back("active"); }
    void applicationWillResignActive(UIApplication&) override { events.push_back("resign"); }
    void applicationDidEnterBackground(UIApplication&) override { events.push_back("background"); }
    void applicationWillEnterForeground(UIApplication&) override { events.push_back("foreground"); }
    void applicationWillTerminate(UIApplication&) override { events.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning(UIApplication&) override { events.push_back("memory"); }
};

using UIApplicationTest = UIKitTest;

TEST_F(UIApplicationTest, LifeEventsReachTheDelegateInOrderAndThenTheObservers)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(events);
    UIApplication& app = UIApplication::sharedApplication();
    app.setDelegate(&delegate);
    // Only the variable's address matters: it identifies the observer.
    int token = 0;
    for (const char* name :
        {UIApplicationDidBecomeActiveNotification, UIApplicationWillResignActiveNotification}) {
        // The name is captured by value because the loop variable changes on the next pass; the
        // event list is captured by reference because it is shared.
        NotificationCenter::defaultCenter().addObserver(
            &token, name, [&events, name](const Notification& n) {
                EXPECT_EQ(n.object, &UIApplication::sharedApplication());
                events.push_back(std::string("note ") + name);
            });
    }

    app.finishLaunching();
    app.becomeActive();
    app.becomeActive();     // already active: nothing
    app.enterBackground();  // resigns first
    app.enterBackground();
    app.enterForeground();  // then becomes active
    app.receiveMemoryWarning();
    app.terminate();

    // Each state change reaches the delegate first and the observers right after, as in "active"
    // and then its note. The repeated becomeActive and enterBackground calls add nothing. Going to
    // the background from the active state yields "resign", its note, then "background"; coming
    // back yields "foreground", "active" and its note.
    const std::vector<std::string> expected = {
        "launch",
        "active",
        "note UIApplicationDidBecomeActiveNotification",
        "resign",
        "note UIApplicationWillResignActiveNotification",
        "background",
        "foreground",
        "active",
        "note UIApplicationDidBecomeActiveNotification",
        "memory",
        "terminate",
    };
    EXPECT_EQ(events, expected);
    // Terminating leaves the state as it was after the return to the foreground.
    EXPECT_EQ(app.applicationState(), UIApplicationState::Active);
}

TEST_F(UIApplicationTest, TheScreenFollowsOrientationAndStatusBar)
{
    UIApplication& app = UIApplication::sharedApplication();
    UIScreen& screen = UIScreen::mainScreen();
    auto window = std::make_shared<UIWindow>(screen.bounds());
    window->makeKeyAndVisible();
    int changes = 0;
    NotificationCenter::defaultCenter().addObserver(&changes,
        UIApplicationDidChangeStatusBarOrientationNotification,
        [&changes](const Notification&) { ++changes; });

    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 320, 480}));
    // The status bar takes the top 20 points: 480 - 20 leaves 460.
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 20, 320, 460}));
    app.setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 480, 320}));
    // The window was made with portrait bounds and is resized by the turn without any call from
    // the test.
    EXPECT_EQ(window->frame(), (Rect{0, 0, 480, 320}));
    app.setStatusBarHidden(true);
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 0, 480, 320}));
    // Setting the current orientation again posts no notification. The count below is therefore 2:
    // one for the turn to landscape, one for the turn to upside-down portrait.
    app.setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
    app.setStatusBarOrientation(UIInterfaceOrientation::PortraitUpsideDown);
    EXPECT_EQ(window->frame(), (Rect{0, 0, 320, 480}));
    EXPECT_EQ(changes, 2);
}

// A screen that turns only to the orientations it allows, noting what it hears.
class TurningScreen : public UIViewController {
public:
    bool allowsLandscape = true;
    // The screen's bounds as they were when each warning arrived, which shows whether it came
    // before or after the turn.
    std::vector<Rect> boundsWhenWarned;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override
    {
        // Portrait orientations are accepted whatever the flag says; only landscape depends on it.
        return allowsLandscape || !isLandscape(orientation);
    }
    void willRotateToInterfaceOrientation(UIInterfaceOrientation, double) override
    {
        boundsWhenWarned.push_back(UIScreen::mainScreen().bounds());
    }
};

// The screen on top of the navigation stack decides; it hears the turn before the bounds change.
TEST_F(UIApplicationTest, TheShownScreenMayRefuseTheDevicesTurn)
{
    UIApplication& app = UIApplication::sharedApplication();
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    // This controller allows landscape throughout, so the refusal below can come only from the one
    // pushed on top of it.
    auto beneath = std::make_shared<TurningScreen>();
    auto shown = std::make_shared<TurningScreen>();
    auto navigation = std::make_shared<UINavigationController>(beneath);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(shown, false);

    shown->allowsLandscape = false;
    EXPECT_FALSE(app.deviceDidRotate(UIInterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(app.statusBarOrientation(), UIInterfaceOrientation::Portrait);
    // A refused turn gives no warning at all, and the orientation stays as it was.
    EXPECT_TRUE(shown->boundsWhenWarned.empty());

    shown->allowsLandscape = true;
    EXPECT_TRUE(app.deviceDidRotate(UIInterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(app.statusBarOrientation(), UIInterfaceOrientation::LandscapeLeft);
    // One warning, with the bounds still 320 by 480 although the turn has been made by now.
    EXPECT_EQ(shown->boundsWhenWarned, (std::vector<Rect>{{0, 0, 320, 480}}));
    EXPECT_TRUE(beneath->boundsWhenWarned.empty());
    // The root screen's view takes the whole turned screen once the status bar hides.
    app.setStatusBarHidden(true);
    EXPECT_EQ(navigation->view()->frame(), (Rect{0, 0, 480, 320}));
    app.setStatusBarHidden(false);
    // With the bar back, the view starts 20 points down and loses that much height: 320 - 20 =
    // 300.
    EXPECT_EQ(navigation->view()->frame(), (Rect{0, 20, 480, 300}));
}

TEST_F(UIApplicationTest, OpeningAnAddressIsRecordedAndHandedToTheHandler)
{
    UIApplication& app = UIApplication::sharedApplication();
    // With no handler set, opening an address reports success.
    EXPECT_TRUE(app.openURL("tel:95555"));
    std::vector<std::string> handled;
    app.setURLHandler([&handled](const std::string& url) {
        handled.push_back(url);
        return false;
    });
    // The handler's answer becomes the result of openURL, and the address reaches it unchanged,
    // space included.
    EXPECT_FALSE(app.openURL("http://example.com/a b"));
    // Both addresses are recorded: the one opened before there was a handler and the one the
    // handler turned down.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel:95555", "http://example.com/a b"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"http://example.com/a b"}));
}

}  // namespace
