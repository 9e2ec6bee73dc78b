/*
 * Fills both ends of the navigation bar and handles going back. The left end takes either a login
 * and register pair, made once and kept, or a greeting label made at each call; the right end
 * takes one titled button bound to a member function. backBtn pops a screen while there is one
 * below it and otherwise asks whether to quit, with the answer arriving in
 * alertViewClickedButtonAtIndex. changeUISegmentFont stands apart and restyles the labels in a
 * view tree.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/Log.h"
#include "Foundation/WallClock.h"
#include "Market/CustomClasses/NavigationBarButton.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UISegmentedControl.h"

#include <cmath>

namespace {

constexpr double kBarHeight = 44;
constexpr Size kPairButton{50, 32};
constexpr double kPairGap = 5;
// With these sizes the pair sits 6 points down in the 44-point bar and is 105 wide; the second
// button starts at 55 within it.
constexpr Rect kPairFrame{
    5, (kBarHeight - kPairButton.height) / 2, 2 * kPairButton.width + kPairGap, kPairButton.height};
constexpr Rect kGreetingFrame{5, 0, 180, kBarHeight};
constexpr double kSegmentLabelMinWidth = 120;
// Both buttons call the same btnAction, so the tag is what sets them apart there.
constexpr int kLoginTag = 1;
constexpr int kRegisterTag = 2;
// Buttons are numbered in the order backBtn gives them: 0 is "确定" and 1 is "取消".
constexpr int kExitButton = 0;

std::shared_ptr<UIButton> pairButton(const std::string& title, int tag, double x)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({x, 0, kPairButton.width, kPairButton.height});
    button->setTag(tag);
    button->setBackgroundImage(UIImage::imageNamed("Btn_W45H32.png"), UIControlStateNormal);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::white(), UIControlStateNormal);
    button->setTitleColor(UIColor{0.5f, 0.5f, 0.5f, 1.0f}, UIControlStateHighlighted);
    button->titleLabel().setFont(UIFont::boldSystem(16));
    return button;
}

// "上午好!" before noon, "下午好!" from noon on, by the local clock whatever the language.
std::string greeting()
{
    return WallClock::localNow().hour >= 12 ? "下午好!" : "上午好!";
}

}  // namespace

std::shared_ptr<UIView> ViewBaseController::makeLoginPair(ViewBaseController& screen)
{
    auto pair = std::make_shared<UIView>(kPairFrame);
    pair->setBackgroundColor(UIColor::clear());
    for (const auto& button : {pairButton("登录", kLoginTag, 0),
             pairButton("注册", kRegisterTag, kPairButton.width + kPairGap)}) {
        button->addAction(&screen, &ViewBaseController::btnAction, UIControlEventTouchUpInside);
        pair->addSubview(button);
    }
    return pair;
}

void ViewBaseController::showLeftNavCustomView(bool showGreeting)
{
    if (!showGreeting) {
        // The pair can be kept because its texts do not change and its actions are bound to this
        // same screen.
        if (mNavLeftView == nullptr)
            mNavLeftView = makeLoginPair(*this);
        setLeftNavCustomView(mNavLeftView);
        return;
    }
    // The label is built at each call because its text depends on the user name and the hour. It
    // does not change by itself, so a greeting set at 11:59 still says "上午好!" at noon until this
    // runs again.
    auto label = std::make_shared<UILabel>(kGreetingFrame);
    label->setBackgroundColor(UIColor::clear());
    label->setFont(UIFont::boldSystem(12));
    label->setTextColor(UIColor::white());
    label->setTextAlignment(TextAlignment::Center);
    label->setText(std::string(fixedTextView(DataEngine::Instance().account().reg_username)) + " " +
        greeting());
    setLeftNavCustomView(label);
}

void ViewBaseController::setLeftNavCustomView(const std::shared_ptr<UIView>& view)
{
    navigationItem().setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(view));
}

void ViewBaseController::showNavRightButton(
    const std::string& title, void (ViewBaseController::*action)(UIControl&))
{
    auto segment = makeNavigationBarButton(title);
    // The action hangs on the value-changed event, unlike the login pair's buttons, which use
    // touch-up inside.
    segment->addAction(this, action, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(segment));
}

void ViewBaseController::showNavRightBtn()
{
    showNavRightButton("查询", &ViewBaseController::findStockAction);
}

void ViewBaseController::findStockAction(UIControl&)
{
    ScreenNavigator::active().findStock();
}

void ViewBaseController::showNavRightSaveBtn()
{
    showNavRightButton("保存", &ViewBaseController::saveAction);
}

void ViewBaseController::backBtn()
{
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    const UINavigationController* nav =
        delegate != nullptr ? delegate->navigationController() : nullptr;
    // The root screen counts as one, so a pop needs at least two. Without a navigation controller
    // the exit question is asked as well.
    if (nav != nullptr && nav->viewControllers().size() >= 2) {
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popView(true);
        return;
    }
    // The alert is kept in a member so that the answer handler can recognise it by its address.
    alertExit = std::make_shared<UIAlertView>(
        "系统提示", "您确定要退出系统么?", this, "确定", std::vector<std::string>{"取消"});
    alertExit->show();
}

// Leaving goes through the application's termination, which stops the run loop; the screens,
// the network thread and the engine are torn down after it has returned, in that order.
void ViewBaseController::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    // Other alerts also name this screen as their delegate, such as the notice in sendSMS, and
    // their first button is 0 too. Without the address test, closing that notice would end the
    // application.
    if (&alertView != alertExit.get() || buttonIndex != kExitButton)
        return;
    hylog("Exit System\n");
    UIApplication::sharedApplication().terminate();
}

void ViewBaseController::changeUISegmentFont(UIView& view, const UIFont& font)
{
    if (auto* label = dynamic_cast<UILabel*>(&view)) {
        Rect frame = label->frame();
        // A width that is no number becomes the least width too.
        const double whole = std::trunc(frame.width);
        // A width of 150.7 becomes 150 and one of 80 becomes 120. The origin is left alone, so a
        // widened label grows to the right.
        frame.width = whole > kSegmentLabelMinWidth ? whole : kSegmentLabelMinWidth;
        label->setFrame(frame);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(font);
    }
    // The walk goes on below labels too, so a label nested at any depth gets the font.
    for (const auto& subview : view.subviews())
        changeUISegmentFont(*subview, font);
}
