/*
 * Checks the stack of screens kept by a navigation controller: which lifecycle calls each push,
 * pop, root change and modal presentation makes, in what order, and where the views end up. The
 * screens write their calls into one log owned by the fixture, and each entry also tells whether
 * the screen was on the stack at that moment. SetUp shows a controller with screen A and then
 * empties the log, so a test sees only the calls it causes itself. Expectations follow each action
 * directly, without advancing a clock, even where the change is animated.
 */
#include "UIKit/UINavigationController.h"

#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that writes its lifecycle calls into a shared log as "<name> <call>".
class LoggedScreen : public UIViewController {
public:
    // The controller is taken as a reference to the fixture's pointer, not as a copy. The root
    // screen is made before its controller exists, and a test may later aim the pointer at another
    // controller.
    LoggedScreen(
        std::string name, std::vector<std::string>& log, const UINavigationController*& nav)
        : name_(std::move(name))
        , log_(log)
        , nav_(nav)
    {
        setTitle(name_);
    }
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool a) override
    {
        UIViewController::viewWillAppear(a);
        note("will-appear");
    }
    void viewDidAppear(bool a) override
    {
        UIViewController::viewDidAppear(a);
        note("did-appear");
    }
    void viewWillDisappear(bool a) override
    {
        UIViewController::viewWillDisappear(a);
        note("will-disappear");
    }
    void viewDidDisappear(bool a) override
    {
        UIViewController::viewDidDisappear(a);
        note("did-disappear");
    }

private:
    // Notes too whether the screen is still on the stack.
    void note(const char* call)
    {
        // Searches the stack at the time of the call, which shows whether the controller changed
        // the stack before or after telling the screen. The pointer must be set by then, as it is
        // used unchecked.
        bool stacked = false;
        for (const auto& c : nav_->viewControllers()) {
            stacked = stacked || c.get() == this;
        }
        log_.push_back(name_ + " " + call + (stacked ? "" : " (off)"));
    }
    std::string name_;
    std::vector<std::string>& log_;
    const UINavigationController*& nav_;
};

class UINavigationControllerTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        root = screen("A");
        nav = std::make_shared<UINavigationController>(root);
        // Has to come before the window takes the controller, because that makes the root load and
        // appear, and its log entries read this pointer.
        navPointer = nav.get();
        window->setRootViewController(nav);
        log.clear();
    }
    std::shared_ptr<LoggedScreen> screen(const std::string& name)
    {
        return std::make_shared<LoggedScreen>(name, log, navPointer);
    }

    // The log and the pointer are declared ahead of the objects below because the screens refer to
    // them. Members are destroyed in reverse order, so these two go last.
    std::vector<std::string> log;
    const UINavigationController* navPointer = nullptr;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<LoggedScreen> root;
    std::shared_ptr<UINavigationController> nav;
};

TEST_F(UINavigationControllerTest, RootAppearsWithTheWindow)
{
    auto other = std::make_shared<UINavigationController>(screen("R"));
    // From here on the log judges by the new controller's stack. A is marked "(off)" because that
    // stack lacks it, though its own controller still holds it.
    navPointer = other.get();
    window->setRootViewController(other);
    EXPECT_EQ(log,
        (std::vector<std::string>{"R load", "A will-disappear (off)", "R will-appear",
            "A did-disappear (off)", "R did-appear"}));
    EXPECT_EQ(root->view()->window(), nullptr);
    EXPECT_EQ(other->view()->superview(), window.get());
}

TEST_F(UINavigationControllerTest, PushAndPopCallInUIKitOrder)
{
    auto b = screen("B");
    ASSERT_TRUE(nav->pushViewController(b, true));
    // B is on the stack as early as its load, so the push changes the stack before it makes any
    // call.
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "B load", "A will-disappear", "B will-appear", "A did-disappear", "B did-appear"}));
    EXPECT_EQ(nav->topViewController(), b.get());
    EXPECT_EQ(b->view()->superview(), nav->view().get());
    EXPECT_EQ(root->view()->superview(), nullptr);
    log.clear();
    // The popped screen has left the stack before it hears that it will disappear, hence "(off)"
    // on both its calls. B is not loaded a second time.
    EXPECT_EQ(nav->popViewControllerAnimated(true), b);
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "B will-disappear (off)", "A will-appear", "B did-disappear (off)", "A did-appear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    // Only the root is left, and it cannot be popped: the result is null.
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
}

TEST_F(UINavigationControllerTest, ScreenAlreadyOnTheStackIsNotPushed)
{
    auto b = screen("B");
    nav->pushViewController(b, false);
    log.clear();
    // The top screen and one further down are both refused, with no lifecycle call and no change
    // to the stack.
    EXPECT_FALSE(nav->pushViewController(b, false));
    EXPECT_FALSE(nav->pushViewController(root, false));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(UINavigationControllerTest, PopToAScreenSkipsTheOnesBetween)
{
    auto b = screen("B");
    auto c = screen("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log.clear();
    const auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    // The popped screens come back in stack order, lowest first. B was covered by C all along, so
    // it leaves without a single call in the log.
    EXPECT_EQ(popped[0], b);
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "C will-disappear (off)", "A will-appear", "C did-disappear (off)", "A did-appear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // C is no longer on the stack, so there is nothing to pop to and the root stays.
    EXPECT_TRUE(nav->popToViewController(c.get(), false).empty());
}

TEST_F(UINavigationControllerTest, BarShowsTheTopItemAndABackButtonNamedAfterThePrevious)
{
    auto b = screen("B");
    nav->pushViewController(b, false);
    nav->view()->layoutIfNeeded();
    nav->navigationBar().layoutIfNeeded();
    ASSERT_NE(nav->navigationBar().backButton(), nullptr);
    EXPECT_EQ(nav->navigationBar().backButton()->currentTitle(), "A");
    EXPECT_EQ(nav->navigationBar().titleLabel().text(), "B");
    // The back item belongs to the screen returned to, not to the one on top, and its title wins
    // over that screen's own title "A".
    root->navigationItem().setBackBarButtonItem(std::make_shared<UIBarButtonItem>("返回"));
    nav->navigationBar().layoutIfNeeded();
    EXPECT_EQ(nav->navigationBar().backButton()->currentTitle(), "返回");
    nav->navigationBar().backButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(UINavigationControllerTest, HiddenBarGivesTheScreenTheWholeArea)
{
    // No layout is asked for between hiding the bar and reading the height, so the screen must be
    // resized at once.
    const double full = nav->view()->bounds().height;
    EXPECT_EQ(root->view()->frame().height, full - UINavigationBar::kHeight);
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(root->view()->frame().height, full);
}

TEST_F(UINavigationControllerTest, ModalScreenCoversAndUncoversTheStack)
{
    auto m = screen("M");
    root->presentModalViewController(m, true);
    // M never joins the stack, so its calls are all "(off)", while A stays on it although covered.
    EXPECT_EQ(log,
        (std::vector<std::string>{"M load (off)", "A will-disappear", "M will-appear (off)",
            "A did-disappear", "M did-appear (off)"}));
    // The root asks for the presentation, but the controller around it becomes the presenter, and
    // the view goes straight into the window, over the bar as well.
    EXPECT_EQ(m->presentingViewController(), nav.get());
    EXPECT_EQ(m->view()->superview(), window.get());
    log.clear();
    m->dismissModalViewControllerAnimated(true);
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "M will-disappear (off)", "A will-appear", "M did-disappear (off)", "A did-appear"}));
    EXPECT_EQ(m->view()->superview(), nullptr);
    EXPECT_EQ(nav->modalViewController(), nullptr);
}

}  // namespace
