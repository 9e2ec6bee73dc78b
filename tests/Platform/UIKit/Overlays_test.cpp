/*
 * Drives taps, drags and typed text through a headless host to check what lies over or beside an
 * ordinary screen: pop-up menus, alerts, action sheets, a toolbar item and a tab bar. The fixture
 * gives each test a key window filled by one view that logs its touches, so an empty log shows
 * that an overlay kept a touch to itself. Small delegates turn callbacks into strings or tags,
 * which lets one comparison check both their order and their number. Where a view slides into
 * place, the test advances the run loop's clock before it reads frames or taps.
 */
#include "Host/HeadlessHost.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/SystemItemImages.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIPopUpLayer.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen view that writes down every touch that reaches it.
class TouchLog : public UIView {
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet&, const UIEvent&) override { phases.push_back("began"); }
    void touchesEnded(const UITouchSet&, const UIEvent&) override { phases.push_back("ended"); }
    std::vector<std::string> phases;
};

class OverlaysTest : public UIKitTest {
protected:
    // The window has to exist before the touch log, which takes its size from the window's bounds
    // and so covers it from edge to edge.
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        screen = std::make_shared<TouchLog>(window->bounds());
        screen->setBackgroundColor({0.9f, 0.92f, 0.95f, 1});
        window->addSubview(screen);
    }
    // Passing nullptr converts the view's bounds to window coordinates, which is what the host's
    // tap takes. A 90 by 40 button at (10, 10) in a menu whose origin is (0, 300) becomes {10,
    // 310, 90, 40}, so the tap lands at (55, 330).
    void tapCentre(const UIView& view)
    {
        const Rect f = view.convertRect(view.bounds(), nullptr);
        host.tap({f.x + f.width / 2, f.y + f.height / 2});
    }

    // Declared first, so it is destroyed after the window and the screen view.
    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<TouchLog> screen;
};

TEST_F(OverlaysTest, PopUpMenuClosesOnAnOutsideTouchAndTheScreenSeesNothing)
{
    auto menu = std::make_shared<UIView>(Rect{0, 300, 320, 130});
    menu->setBackgroundColor({0.1f, 0.1f, 0.12f, 0.95f});
    auto item = std::make_shared<UIButton>(Rect{10, 10, 90, 40});
    item->setTitle("自选", UIControlStateNormal);
    menu->addSubview(item);
    int itemTaps = 0;
    int closed = 0;
    // The button's action is tied to this token and runs only while the token lives, so it must
    // stay in scope for the taps below.
    LifetimeToken owner;
    item->addTarget(
        owner.weak(), [&](UIControl&) { ++itemTaps; }, UIControlEventTouchUpInside);
    // The second argument lets an outside touch close the menu; the callback counts the closings.
    UIPopUpLayer::of(*window).present(menu, true, [&] { ++closed; });
    saveScreenshotForReview("popup-menu");

    // A touch inside the menu reaches its button and leaves the menu open.
    tapCentre(*item);
    EXPECT_EQ(itemTaps, 1);
    EXPECT_TRUE(UIPopUpLayer::of(*window).isPresenting(*menu));
    // The menu starts at y 300, so (160, 100) lies outside it. This one tap both closes the menu
    // and is used up: the screen's log stays empty although nothing covers the screen afterwards.
    host.tap({160, 100});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_TRUE(screen->phases.empty());
    // Closed: touches reach the screen again.
    host.tap({160, 100});
    // Exactly one pair of phases: the tap that closed the menu added none, not even a late
    // "ended".
    EXPECT_EQ(screen->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(OverlaysTest, MenuThatStaysOpenSwallowsOutsideTouches)
{
    auto menu = std::make_shared<UIView>(Rect{0, 300, 320, 130});
    // With false, an outside touch is still swallowed but no longer closes the menu; it stays
    // until dismiss is called.
    UIPopUpLayer::of(*window).present(menu, false);
    host.tap({160, 100});
    EXPECT_TRUE(UIPopUpLayer::of(*window).isPresenting(*menu));
    EXPECT_TRUE(screen->phases.empty());
    UIPopUpLayer::of(*window).dismiss(*menu);
    host.tap({160, 100});
    // Two entries are the "began" and "ended" of the second tap alone.
    EXPECT_EQ(screen->phases.size(), 2u);
}

TEST_F(OverlaysTest, LayersStackPopUpsUnderAlertsUnderTheKeyboard)
{
    // The alert is shown before the pop-up on purpose. If the window merely appended overlays, the
    // pop-up would end up on top; the expected order shows that the layer decides, not the order
    // of the calls.
    auto shown = std::make_shared<UIAlertView>("提示", "正在登录", nullptr, "确定");
    shown->show();
    auto menu = std::make_shared<UIView>(Rect{0, 0, 100, 100});
    UIPopUpLayer::of(*window).present(menu, true);
    const auto& order = window->subviews();
    // An assertion rather than an expectation, because the lines below index up to order[2].
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], screen);
    EXPECT_EQ(window->layerOf(order[1].get()), UIWindowLayer::PopUps);
    EXPECT_EQ(window->layerOf(order[2].get()), UIWindowLayer::Alerts);
}

// Adds its own controls to an alert just before it appears, and keeps shared pointers to them so
// that the test can tap them. Positions come from the alert's bounds, which must already be known
// when the callback runs: in an alert W wide the switch spans W - 105 to W - 5, and the text field
// leaves 12 points on each side.
class LoginAlert : public UIAlertViewDelegate {
public:
    void willPresentAlertView(UIAlertView& alert) override
    {
        remember = std::make_shared<UISwitch>(Rect{alert.bounds().width - 105, 12, 100, 30});
        alert.addSubview(remember);
        spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
        spinner->setCenter({alert.bounds().width * 0.5, alert.bounds().height - 35});
        alert.addSubview(spinner);
        name = std::make_shared<UITextField>(Rect{12, 45, alert.bounds().width - 24, 28});
        name->setBorderStyle(UITextBorderStyle::RoundedRect);
        name->setPlaceholder("用户名");
        alert.addSubview(name);
    }
    std::shared_ptr<UISwitch> remember;
    std::shared_ptr<UIActivityIndicatorView> spinner;
    std::shared_ptr<UITextField> name;
};

TEST_F(OverlaysTest, AlertTakesViewsAddedAsItPresentsAndTheyWork)
{
    LoginAlert delegate;
    // The message is nothing but line breaks, which add height without visible text and leave room
    // for the delegate's controls.
    auto alert = std::make_shared<UIAlertView>(
        "登录", "\n\n\n", &delegate, "取消", std::vector<std::string>{"确定"});
    alert->show();
    // The switch is created only in willPresentAlertView, so a non-null pointer shows that show()
    // has already called the delegate; the lines below dereference it.
    ASSERT_NE(delegate.remember, nullptr);
    LifetimeToken owner;
    std::vector<bool> values;
    delegate.remember->addTarget(
        owner.weak(), [&](UIControl& s) { values.push_back(static_cast<UISwitch&>(s).isOn()); },
        UIControlEventValueChanged);
    tapCentre(*delegate.remember);
    // A single true means that the switch started off and that one tap changed it once.
    EXPECT_EQ(values, (std::vector<bool>{true}));
    // The tap gives the field the focus, so the text typed next goes into it.
    tapCentre(*delegate.name);
    host.typeText("trader");
    EXPECT_EQ(delegate.name->text(), "trader");
    // The keyboard needs this long to slide in; the frames compared below are those at the end of
    // the slide.
    loop().advance(UIKeyboard::kSlideSeconds);
    // The keyboard lies over the alert's backdrop, and the alert moved up out of its way.
    EXPECT_EQ(window->subviews().back().get(), static_cast<UIView*>(&UIKeyboard::shared()));
    EXPECT_LE(alert->frame().maxY(), UIKeyboard::shared().frame().y);
    alert->setMessage("正在登录，请稍候\n\n\n");
    saveScreenshotForReview("alert-with-views");
    // None of the taps on the switch or the field leaked through to the screen below.
    EXPECT_TRUE(screen->phases.empty());
}

// Logs both callbacks in one list, so a test can tell a click followed by a dismissal from a
// dismissal alone.
class SheetAnswers : public UIActionSheetDelegate {
public:
    void actionSheetClickedButtonAtIndex(UIActionSheet&, int index) override
    {
        calls.push_back("clicked " + std::to_string(index));
    }
    void actionSheetDidDismissWithButtonIndex(UIActionSheet&, int index) override
    {
        calls.push_back("dismissed " + std::to_string(index));
    }
    std::vector<std::string> calls;
};

TEST_F(OverlaysTest, ActionSheetOrdersDestructiveOthersCancelAndReportsClicks)
{
    SheetAnswers answers;
    // The constructor takes the cancel title before the destructive one, but the buttons are
    // numbered differently: destructive 0, the others from 1, cancel last. With one other button,
    // cancel is therefore 2.
    auto sheet = std::make_shared<UIActionSheet>(
        "发现新版本", &answers, "取消", "删除", std::vector<std::string>{"升级"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "升级");
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    sheet->showInView(*screen);
    // Lets the sheet finish moving in, so that it rests on the screen's bottom edge before its
    // frame is checked and its button tapped.
    loop().advance(1);
    EXPECT_EQ(sheet->frame().maxY(), screen->frame().maxY());
    saveScreenshotForReview("action-sheet");
    tapCentre(*sheet->buttonAtIndex(1));
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
    EXPECT_TRUE(UIActionSheet::visibleSheets().empty());
    EXPECT_TRUE(screen->phases.empty());
}

// Feeds a picker one column of three fixed rows. The title lookup isn't range-checked, so it
// relies on being asked for rows 0 to 2 only.
class OneColumn : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return 3; }
    std::string pickerViewTitleForRow(UIPickerView&, int row, int) override
    {
        return std::vector<std::string>{"上海期货", "大连商品", "郑州商品"}[size_t(row)];
    }
};

TEST_F(OverlaysTest, ActionSheetHoldsAToolbarAndAPickerBelowItsTitleLines)
{
    SheetAnswers answers;
    OneColumn column;
    // Twelve line breaks as the title make the sheet tall enough to hold the toolbar and the
    // picker added below.
    auto sheet = std::make_shared<UIActionSheet>(std::string(12, '\n'), &answers, "", "");
    sheet->setActionSheetStyle(UIActionSheetStyle::BlackOpaque);
    sheet->showInView(*screen);
    loop().advance(1);
    const double width = sheet->bounds().width;
    auto bar = std::make_shared<UIToolbar>(Rect{0, 0, width, 44});
    sheet->addSubview(bar);
    // The picker takes all the height left under the 44-point toolbar.
    auto picker = std::make_shared<UIPickerView>(Rect{0, 44, width, sheet->bounds().height - 44});
    picker->setDataSource(&column);
    picker->setDelegate(&column);
    picker->setShowsSelectionIndicator(true);
    sheet->addSubview(picker);
    // The title lines must leave room for the toolbar and a full picker, give or take 20 points.
    EXPECT_GE(sheet->bounds().height, 44 + UIPickerView::kHeight - 20);
    saveScreenshotForReview("action-sheet-picker");
    const Rect p = picker->convertRect(picker->bounds(), nullptr);
    // Dragging up by exactly one row height from the picker's middle brings the next row under the
    // indicator, so the selection goes from row 0 to row 1.
    host.drag({160, p.y + p.height / 2}, {160, p.y + p.height / 2 - UIPickerView::kRowHeight});
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // Dismissing from code reports the dismissal with the index passed in, and no click.
    sheet->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"dismissed 0"}));
}

// The stop item, bordered with the stop picture, is a framed button showing a white cross, no
// title: white where the arms cross and along them, the bar's black between them; a tap on it
// sends its action.
TEST_F(OverlaysTest, TheStopItemIsAFramedCross)
{
    auto bar = std::make_shared<UIToolbar>(Rect{0, 100, 320, 44});
    bar->setBarStyle(UIBarStyle::Black);
    screen->addSubview(bar);
    auto stop = std::make_shared<UIBarButtonItem>(stopItemImage(), UIBarButtonItemStyle::Bordered);
    int stops = 0;
    stop->setTarget(screen, [&stops](UIBarButtonItem&) { ++stops; });
    bar->setItems({stop});
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    // The cast yields null when the item's view is missing or isn't a button, and the assertion
    // then stops the test before it is used.
    const auto button = std::dynamic_pointer_cast<UIButton>(stop->view());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), "");
    const Rect f = button->convertRect(button->bounds(), nullptr);
    const int cx = int(f.x + f.width / 2);
    const int cy = int(f.y + f.height / 2);
    // Averages the three colour channels in whole numbers: 200, 190 and 180 give 190, which passes
    // the test for white (above 180). The gap between the two limits, 180 and 90, keeps greys from
    // passing as either colour.
    const auto brightness = [&picture](int x, int y) {
        const Surface::Pixel p = picture.pixel(x, y);
        return (p.red + p.green + p.blue) / 3;
    };
    // The centre and a point 4 pixels out on each diagonal arm.
    for (const Point arm : {Point{0, 0}, Point{-4, -4}, Point{4, -4}, Point{-4, 4}, Point{4, 4}})
        EXPECT_GT(brightness(cx + int(arm.x), cy + int(arm.y)), 180) << arm.x << "," << arm.y;
    // Straight up, right, down and left of the centre, 5 pixels out, lie the spaces between the
    // diagonal arms.
    for (const Point gap : {Point{0, -5}, Point{5, 0}, Point{0, 5}, Point{-5, 0}})
        EXPECT_LT(brightness(cx + int(gap.x), cy + int(gap.y)), 90) << gap.x << "," << gap.y;
    tapCentre(*button);
    EXPECT_EQ(stops, 1);
}

class Tabs : public UITabBarDelegate {
public:
    void tabBarDidSelectItem(UITabBar&, UITabBarItem& item) override { tags.push_back(item.tag()); }
    std::vector<int> tags;
};

TEST_F(OverlaysTest, TabBarSelectsTheTappedItemAndTellsEveryTap)
{
    Tabs tabs;
    auto bar = std::make_shared<UITabBar>(Rect{0, 480 - UITabBar::kHeight, 320, UITabBar::kHeight});
    std::vector<std::shared_ptr<UITabBarItem>> items;
    int tag = 1;
    // Tags run from 1 while indexes run from 0, so the item at index 2 carries tag 3.
    for (const char* title : {"净值", "排行", "收益", "分红", "概况"}) {
        items.push_back(std::make_shared<UITabBarItem>(title, nullptr, tag++));
    }
    bar->setItems(items);
    // Selected before the delegate is set, so the log can hold nothing but what the taps cause.
    bar->setSelectedItem(items[0]);
    bar->setDelegate(&tabs);
    window->addSubview(bar);
    const Rect third = bar->convertRect(bar->rectForItem(2), nullptr);
    host.tap({third.x + 10, third.y + 10});
    // The second tap hits an item that is already selected. The delegate hears it all the same,
    // hence two 3s.
    host.tap({third.x + 10, third.y + 10});
    EXPECT_EQ(bar->selectedItem(), items[2].get());
    EXPECT_EQ(tabs.tags, (std::vector<int>{3, 3}));
    saveScreenshotForReview("tab-bar");
}

}  // namespace
