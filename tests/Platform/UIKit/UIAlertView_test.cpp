/*
 * Checks an alert's life from show() to dismissal: what can be read from it while visible, which
 * delegate calls a tap or a dismissal from code produces, and that it keeps touches from the views
 * below. The delegate notes the alert's visibility at the moment of each call, so the expected
 * strings pin down when the alert leaves the visible list as well as the order of the calls.
 */
#include "UIKit/UIAlertView.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// std::to_string turns the bool into 1 or 0, so "clicked 1 visible=1" means button 1 was reported
// while the alert was still up.
class Answerer : public UIAlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int index) override
    {
        calls.push_back(
            "clicked " + std::to_string(index) + " visible=" + std::to_string(alert.isVisible()));
    }
    void alertViewDidDismissWithButtonIndex(UIAlertView& alert, int index) override
    {
        calls.push_back(
            "dismissed " + std::to_string(index) + " visible=" + std::to_string(alert.isVisible()));
    }
    std::vector<std::string> calls;
};

class UIAlertViewTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
    }
    // The default titles give two buttons: cancel at index 0 and the other at index 1.
    std::shared_ptr<UIAlertView> showAlert(UIAlertViewDelegate* delegate,
        const std::string& cancel = "更多", const std::vector<std::string>& others = {"关闭"})
    {
        auto alert =
            std::make_shared<UIAlertView>("实时解盘提示", "沪指午后翻红", delegate, cancel, others);
        alert->show();
        return alert;
    }
    void tapButton(const UIAlertView& alert, int index)
    {
        const UIButton* button = alert.buttonAtIndex(index);
        // In a helper this assertion leaves only the helper, not the calling test; it guards the
        // dereference on the next line.
        ASSERT_NE(button, nullptr);
        const Rect frame = button->convertRect(button->bounds(), nullptr);
        host.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
};

TEST_F(UIAlertViewTest, ShownAlertCanBeReadFromTheVisibleList)
{
    Answerer answerer;
    // The returned pointer is dropped, so the alert has to be kept alive by being shown and is
    // fetched back from the visible list.
    showAlert(&answerer);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    const auto alert = UIAlertView::visibleAlerts().front();
    EXPECT_EQ(alert->title(), "实时解盘提示");
    EXPECT_EQ(alert->message(), "沪指午后翻红");
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "关闭");
    // Relies on the message label being the alert's second subview; a change to the order in which
    // the alert adds its views breaks this.
    const auto* message = dynamic_cast<const UILabel*>(alert->subviews()[1].get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "沪指午后翻红");
    EXPECT_NE(alert->window(), nullptr);
}

TEST_F(UIAlertViewTest, TappedButtonReportsClickThenDismissal)
{
    Answerer answerer;
    const auto alert = showAlert(&answerer);
    tapButton(*alert, 1);
    // The click arrives while the alert is visible, the dismissal once it is gone.
    EXPECT_EQ(
        answerer.calls, (std::vector<std::string>{"clicked 1 visible=1", "dismissed 1 visible=0"}));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(alert->window(), nullptr);
}

TEST_F(UIAlertViewTest, DismissedFromCodeReportsOnlyTheDismissal)
{
    Answerer answerer;
    const auto alert = showAlert(&answerer);
    alert->dismissWithClickedButtonIndex(1, false);
    // Repeating the call on a dismissed alert must do nothing: the log still holds one entry.
    alert->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(answerer.calls, (std::vector<std::string>{"dismissed 1 visible=0"}));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
}

TEST_F(UIAlertViewTest, ButtonlessAlertIsClosedFromCode)
{
    Answerer answerer;
    const auto alert = showAlert(&answerer, "", {});
    EXPECT_EQ(alert->numberOfButtons(), 0);
    // Without buttons the cancel index is -1, yet the dismissal below still reports whatever index
    // it was given, here 0.
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    alert->dismissWithClickedButtonIndex(0, true);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(answerer.calls, (std::vector<std::string>{"dismissed 0 visible=0"}));
}

TEST_F(UIAlertViewTest, GoneDelegateIsNotCalled)
{
    auto answerer = std::make_unique<Answerer>();
    const auto alert = showAlert(answerer.get());
    // The alert holds a raw pointer from the caller's side but notices the delegate's end:
    // delegate() turns null, and the tap still closes the alert.
    answerer.reset();
    tapButton(*alert, 0);
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(UIAlertViewTest, AlertTakesTheTouchesMeantForTheScreenBeneath)
{
    LifetimeToken token;
    int taps = 0;
    // The tap at (160, 440) is the exact centre of this button, so only the alert can keep it from
    // counting.
    auto beneath = std::make_shared<UIButton>(Rect{0, 400, 320, 80});
    beneath->addTarget(
        token.weak(), [&taps](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(beneath);
    Answerer answerer;
    showAlert(&answerer);
    host.tap({160, 440});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(answerer.calls.empty());
}

}  // namespace
