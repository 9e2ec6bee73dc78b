/*
 * Drives the trade form controls by simulated touches and checks the state, text, colours and
 * frames that result. The base fixture owns a headless host and a key window; a test puts a
 * control into the window with show, taps it by its centre on screen, and reads it back after a
 * render. Controls that report to an owner get a small recording class, whose vectors or counter
 * show what was told and in which order. The date tests also pin the process clock and time zone,
 * which must be put back afterwards.
 */
#include "Trade/View/CheckButton.h"
#include "Trade/View/CustomComboBox.h"
#include "Trade/View/DatePickerView.h"
#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/View/RadioBox.h"

#include "Foundation/WallClock.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The trade form controls in a 320 x 480 key window, touched through the headless host.
class TradeFormControls : public UIKitTest {
protected:
    void SetUp() override
    {
        // The base comes up first and goes down last, so the window is made and released while the
        // set-up of the base is in force.
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        UIKitTest::TearDown();
    }
    template <typename View> std::shared_ptr<View> show(const Rect& frame)
    {
        auto view = std::make_shared<View>(frame);
        window->addSubview(view);
        host.render();
        return view;
    }
    void tapCentre(const UIView& view)
    {
        // Converting to nullptr gives window coordinates; the window has the bounds of the screen,
        // so the host can use them as touch points.
        const Rect f = view.convertRect(view.bounds(), nullptr);
        host.tap({f.x + f.width / 2, f.y + f.height / 2});
        host.render();
    }
    static Point centreOnScreen(const UIView& view)
    {
        const Rect f = view.convertRect(view.bounds(), nullptr);
        return {f.x + f.width / 2, f.y + f.height / 2};
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
};

struct StepperPress {
    bool plus;
    int value;
    const char* text;
};

struct StepperCase {
    const char* name;
    // Step, bounds and start count units of the last decimal: with bit 2, a value of 12345 is
    // shown as 123.45.
    int step, bit, minVal, maxVal, start;
    std::vector<StepperPress> presses;
};

TEST_F(TradeFormControls, StepperStepsTheValueAndShowsItWithinTheBounds)
{
    // Steps down stop at 0, even with minVal 5: 3 - 5 gives 0, and in the row below the bottom the
    // value stays 0 while the text reads 5. Going up, the value runs past maxVal and just the text
    // is held: from 9 with a top of 10 it reaches 12, so three presses down are needed before the
    // text changes to 9. The last row adds 1000 to 2147483000, which would pass the int limit, and
    // expects 2147483647. A value of 0 with minVal 0 reads as two dashes.
    const StepperCase cases[] = {
        {"defaults", 1, 0, 0, 999999999, 0, {{true, 1, "1"}, {false, 0, "--"}, {false, 0, "--"}}},
        {"floor at zero", 5, 0, 0, 999999999, 3, {{false, 0, "--"}}},
        {"two decimals", 5, 2, 0, 999999999, 12340, {{true, 12345, "123.45"}}},
        {"over the top", 1, 0, 0, 10, 9,
            {{true, 10, "10"}, {true, 11, "10"}, {true, 12, "10"}, {false, 11, "10"},
                {false, 10, "10"}, {false, 9, "9"}}},
        {"top 10, step 5, two decimals", 5, 2, 0, 10, 0,
            {{true, 5, "0.05"}, {true, 10, "0.10"}, {true, 15, "0.10"}}},
        {"below the bottom", 1, 0, 5, 999999999, 0, {{false, 0, "5"}, {false, 0, "5"}}},
        {"no wrap at the largest value", 1000, 0, 0, 5000, 2147483000,
            {{true, 2147483647, "5000"}, {true, 2147483647, "5000"}}},
    };
    for (const StepperCase& c : cases) {
        auto stepper = show<MiniCtrlerView>({65, 150, 230, 30});
        EXPECT_EQ(stepper->txtField().text(), "") << c.name;
        stepper->setDiffVal(c.step);
        stepper->setBit(c.bit);
        stepper->setMinVal(c.minVal);
        stepper->setMaxVal(c.maxVal);
        stepper->setCurValue(c.start);
        // The setters leave the text empty; the first press is what writes it.
        EXPECT_EQ(stepper->txtField().text(), "") << c.name;
        for (const StepperPress& press : c.presses) {
            tapCentre(press.plus ? stepper->btnAdd() : stepper->btnDiff());
            EXPECT_EQ(stepper->curValue(), press.value) << c.name;
            EXPECT_EQ(stepper->txtField().text(), press.text) << c.name;
        }
        stepper->removeFromSuperview();
    }
}

TEST_F(TradeFormControls, StepperStepsFromItsValueNotFromTypedText)
{
    auto stepper = show<MiniCtrlerView>({65, 150, 230, 30});
    // The typed digits are appended to the shown 1 and make 177, yet the stored value is still 1,
    // so the next press gives 2.
    tapCentre(stepper->btnAdd());
    tapCentre(stepper->txtField());
    host.typeText("77");
    EXPECT_EQ(stepper->txtField().text(), "177");
    tapCentre(stepper->btnAdd());
    EXPECT_EQ(stepper->txtField().text(), "2");
}

TEST_F(TradeFormControls, StepperLayoutOverlapsTheButtonsUntilAdjusted)
{
    auto stepper = show<MiniCtrlerView>({0, 0, 230, 30});
    // The field runs from 42 to 188 and the right button starts at 185, so each button is
    // overlapped by 3. Width 30 moves the right button to 230 - 30 = 200, and the field then fills
    // exactly 30 to 200.
    EXPECT_EQ(stepper->btnDiff().frame(), (Rect{0, 0, 45, 30}));
    EXPECT_EQ(stepper->btnAdd().frame(), (Rect{185, 0, 45, 30}));
    EXPECT_EQ(stepper->txtField().frame(), (Rect{42, 0, 146, 30}));
    stepper->setAdjustBtnWidth(30);
    EXPECT_EQ(stepper->btnAdd().frame(), (Rect{200, 0, 30, 30}));
    EXPECT_EQ(stepper->txtField().frame(), (Rect{30, 0, 170, 30}));
}

class SwitchTest : public TradeFormControls {
protected:
    void SetUp() override
    {
        TradeFormControls::SetUp();
        control = show<CustomSwitchCtrl>({25, 60, 160, 30});
        control->setLeftLabelTitle("买");
        control->setRightLabelTtitle("卖");
        host.render();
    }
    // The knob is 80 wide in a control of 160, so its centre is at 40 on the left side and 120 on
    // the right.
    double knobX() const { return control->flipBtn().center().x; }
    // Value, title and colour are checked together since they must change as one; true stands for
    // the left side.
    void expectSide(bool left, const char* where) const
    {
        EXPECT_EQ(control->isValue(), left) << where;
        EXPECT_EQ(control->flipBtn().currentTitle(), left ? "买" : "卖") << where;
        EXPECT_EQ(control->flipBtn().backgroundColor(),
            left ? control->leftColor() : control->rightColor())
            << where;
    }
    std::shared_ptr<CustomSwitchCtrl> control;
};

TEST_F(SwitchTest, TappingTheUncoveredTitleSlidesTheKnobOver)
{
    expectSide(true, "new");
    EXPECT_EQ(control->labelRight().currentTitle(), "卖");
    // The knob covers the title of its own side, so the tap has to land on the other title.
    tapCentre(control->labelRight());
    expectSide(false, "right tapped");
    EXPECT_EQ(control->flipBtn().frame(), (Rect{80, 0, 80, 30}));
    tapCentre(control->labelLeft());
    expectSide(true, "left tapped");
    EXPECT_EQ(control->flipBtn().frame(), (Rect{0, 0, 80, 30}));
}

TEST_F(SwitchTest, DraggedKnobStopsAtTheEndsAndSnapsToItsHalf)
{
    struct Case {
        const char* name;
        double moveBy;  // from the knob's centre, to the right
        bool release;   // lifted on the knob (else dragged off and lifted away from it)
        double endX;
        bool left;
    };
    // Starting at 40 with the middle at 80, a move of 45 reaches 85 and snaps on to 120, while 35
    // reaches 75 and falls back to 40. A move of 300 is held at 120.
    const Case cases[] = {
        {"far past the right end", 300, true, 120, false},
        {"a little past the middle", 45, true, 120, false},
        {"short of the middle", 35, true, 40, true},
        {"no movement", 0, true, 40, true},
    };
    for (const Case& c : cases) {
        control->moveFlipBtnAnimate({0, 0, 80, 30}, false);
        const Point from = centreOnScreen(control->flipBtn());
        host.drag(from, {from.x + c.moveBy, from.y}, 5);
        host.render();
        EXPECT_DOUBLE_EQ(knobX(), c.endX) << c.name;
        expectSide(c.left, c.name);
    }
    // Dragged off the far end to the left, it stays flush with that end.
    control->moveFlipBtnAnimate({80, 0, 80, 30}, false);
    const Point from = centreOnScreen(control->flipBtn());
    host.drag(from, {from.x - 400, from.y}, 8);
    EXPECT_DOUBLE_EQ(knobX(), 40);
    expectSide(true, "far past the left end");
}

TEST_F(SwitchTest, KnobLeftHalfWayKeepsWhereTheDragPutIt)
{
    // A drag that leaves the knob and ends well away from it: no snap.
    const Point from = centreOnScreen(control->flipBtn());
    // Separate touch calls let the path bend: 45 to the right on the knob, then 200 down, far
    // below the control of height 30.
    host.touchDown(from);
    host.touchMove({from.x + 45, from.y});
    host.touchMove({from.x + 45, from.y + 200});
    host.touchUp({from.x + 45, from.y + 200});
    // 40 + 45 = 85 is kept as it is. The side is still chosen from it, and 85 lies past the middle
    // at 80.
    EXPECT_DOUBLE_EQ(knobX(), 85);
    expectSide(false, "past the middle");
}

TEST_F(SwitchTest, NewColoursPaintTheKnobOfTheChosenSide)
{
    tapCentre(control->labelRight());
    const UIColor blue{0, 0, 1, 1};
    const UIColor yellow{1, 1, 0, 1};
    control->setFlipBtnDspColor(blue, yellow);
    EXPECT_EQ(control->flipBtn().backgroundColor(), yellow);
}

TEST_F(TradeFormControls, CheckBoxShowsItsStateAndTheImagesGiven)
{
    auto box = show<CheckButton>({200, 60, 120, 30});
    ASSERT_NE(box->checkImg(), nullptr);
    ASSERT_NE(box->uncheckImg(), nullptr);
    EXPECT_TRUE(box->checkVal());
    EXPECT_EQ(box->currentImage(), box->checkImg());
    box->changCheckBoxStatus();
    EXPECT_FALSE(box->checkVal());
    EXPECT_EQ(box->currentImage(), box->uncheckImg());
    box->changeCheckBoxImg("radioBox_check.png", "radioBox_uncheck.png");
    EXPECT_EQ(box->currentImage(), UIImage::imageNamed("radioBox_uncheck.png"));
    box->changCheckBoxStatus();
    EXPECT_EQ(box->currentImage(), UIImage::imageNamed("radioBox_check.png"));
}

class RadioDelegate : public customRadioBoxOperation {
public:
    void btnClick(RadioBox& group, UIButton& sender) override
    {
        calls.push_back({&group, sender.tag()});
    }
    std::vector<std::pair<RadioBox*, int>> calls;
};

TEST_F(TradeFormControls, RadioGroupChecksTheTappedItemAndTellsItsDelegate)
{
    auto group = show<RadioBox>({0, 105, 320, 30});
    RadioDelegate delegate;
    group->attach(&delegate);
    group->setItemsArray(std::vector<std::string>{"开仓", "平仓", "平今"});
    group->setNeedsLayout();
    host.render();
    const std::vector<UIButton*> items = group->itemButtons();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A third of 320 is cut to 106, giving starts of 0, 106 and 212 and leaving 2 points free
        // at the right.
        EXPECT_EQ(items[i]->frame(), (Rect{106.0 * double(i), 0, 106, 30})) << i;
        EXPECT_EQ(items[i]->currentImage(), i == 0 ? group->checkImg() : group->uncheckImg()) << i;
    }
    for (int pass = 0; pass < 2; ++pass) {  // the second tap on the same item is told again
        tapCentre(*items[1]);
        ASSERT_EQ(delegate.calls.size(), std::size_t(pass + 1));
        EXPECT_EQ(delegate.calls.back(), std::make_pair(group.get(), 1));
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->currentImage(), i == 1 ? group->checkImg() : group->uncheckImg())
                << i;
    }
    // An index of no item unchecks every item and tells no one.
    group->setRadioCheck(7);
    EXPECT_EQ(delegate.calls.size(), 2u);
    for (UIButton* item : items)
        EXPECT_EQ(item->currentImage(), group->uncheckImg());
}

TEST_F(TradeFormControls, RadioGroupWithoutItemsOrDelegate)
{
    auto group = show<RadioBox>({0, 105, 320, 30});
    EXPECT_TRUE(group->itemButtons().empty());
    group->setItemsArray(std::vector<std::string>{});
    group->setNeedsLayout();
    host.render();
    EXPECT_TRUE(group->itemButtons().empty());
    group->setItemsArray(std::vector<std::string>{"开仓", "平仓"});
    group->setNeedsLayout();
    host.render();
    tapCentre(*group->itemButtons()[1]);
    EXPECT_EQ(group->selIndex(), 1);
    EXPECT_EQ(group->itemButtons()[1]->currentImage(), group->checkImg());
}

class ComboOwner : public customComboBoxSelcet {
public:
    void comboxClick(CustomComboBox& box, UIButton&) override
    {
        clicks.push_back(box.isListOpen());
    }
    void comboxSelect(CustomComboBox& box, const std::string& title) override
    {
        chosen.push_back(title);
        box.btnResponse().setTitle(title, UIControlStateNormal);
    }
    std::vector<bool> clicks;  // whether the list was open when told
    std::vector<std::string> chosen;
};

TEST_F(TradeFormControls, ComboBoxOpensItsListAndReportsTheChosenRow)
{
    auto box = show<CustomComboBox>({110, 10, 165, 30});
    ComboOwner owner;
    box->attach(&owner);
    box->setContentArray(std::vector<std::string>{"item1", "item2", "item3", "item4"});
    box->setTblItemHeight(30);
    // The open list becomes a subview of the window, so this frame is in window coordinates: it
    // starts at y 40, the bottom edge of the box at 10 + 30.
    box->tblV().setFrame({100, 40, 185, 150});
    box->tblV().reloadData();
    EXPECT_EQ(box->labelTag().text(), "▼");
    EXPECT_FALSE(box->isListOpen());

    tapCentre(box->labelTag());  // the mark passes the tap to the button
    ASSERT_TRUE(box->isListOpen());
    EXPECT_EQ(box->tblV().superview(), window.get());
    EXPECT_EQ(box->tblV().rectForRowAtIndexPath({0, 2}).height, 30);
    tapCentre(box->btnResponse());
    EXPECT_FALSE(box->isListOpen());
    // The owner is told after the list has changed state: true for the opening tap, false for the
    // closing one.
    EXPECT_EQ(owner.clicks, (std::vector<bool>{true, false}));

    tapCentre(box->btnResponse());
    // The row's rectangle is in the table's coordinates and is read while the list is open,
    // because the conversion to the screen goes through the window the table hangs in.
    const Rect row = box->tblV().rectForRowAtIndexPath({0, 2});
    const Rect onScreen = box->tblV().convertRect(row, nullptr);
    host.tap({onScreen.x + onScreen.width / 2, onScreen.y + onScreen.height / 2});
    host.render();
    EXPECT_EQ(owner.chosen, (std::vector<std::string>{"item3"}));
    EXPECT_EQ(box->btnResponse().currentTitle(), "item3");
    EXPECT_FALSE(box->isListOpen());
}

TEST_F(TradeFormControls, ComboBoxWithoutItemsOrOwnerOpensAnEmptyList)
{
    auto box = show<CustomComboBox>({110, 10, 165, 30});
    box->tblV().setFrame({100, 40, 185, 150});
    // No titles, row height or owner were set; the tap must still toggle the list, with zero rows.
    tapCentre(box->btnResponse());
    EXPECT_TRUE(box->isListOpen());
    EXPECT_EQ(box->tblV().numberOfRowsInSection(0), 0);
    tapCentre(box->btnResponse());
    EXPECT_FALSE(box->isListOpen());
}

class DateOwner : public DatePickerViewOperation {
public:
    void DatePickerVierClick(DatePickerView&) override { ++taps; }
    int taps = 0;
};

class DateField : public TradeFormControls {
protected:
    void SetUp() override
    {
        // Zone and clock are global, so they are fixed before anything is built that may read the
        // date, and reset last, after the window is gone.
        WallClock::setTimeZone("Asia/Shanghai");
        // 2012-03-05 09:30 in Shanghai.
        WallClock::setNowForTesting(1330911000.0);
        TradeFormControls::SetUp();
    }
    void TearDown() override
    {
        TradeFormControls::TearDown();
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
    }
};

TEST_F(DateField, TapShowsThePanelAndTodaysDateWithoutAKeyboard)
{
    auto field = show<DatePickerView>({95, 52, 120, 25});
    DateOwner owner;
    field->attach(&owner);
    field->subview().setFrame({0, 76, 320, 260});
    EXPECT_EQ(field->textField().text(), "");

    tapCentre(field->textField());
    EXPECT_EQ(field->textField().text(), "2012-03-05");
    EXPECT_EQ(field->subview().superview(), window.get());
    EXPECT_EQ(field->subview().tag(), DatePickerView::kPanelShown);
    // Tapping a text field normally makes it first responder; here the panel takes the place of
    // the keyboard.
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(owner.taps, 1);
    tapCentre(field->textField());
    EXPECT_EQ(owner.taps, 2);
    EXPECT_EQ(field->textField().text(), "2012-03-05");
    saveScreenshotForReview("trade-date-panel");

    // Turning the day wheel changes the text at once; closing keeps the day.
    const Rect wheels = field->datePicker().convertRect(field->datePicker().bounds(), nullptr);
    // The panel has three wheels side by side; 5/6 of the width is the middle of the third, the
    // day.
    const double dayX = wheels.x + wheels.width * 5 / 6;
    host.drag({dayX, wheels.y + wheels.height / 2}, {dayX, wheels.y + wheels.height / 2 - 90}, 6);
    // The wheel needs run loop time to come to rest before its day is read.
    RunLoop::main().advance(2);
    host.render();
    const std::string turned = field->textField().text();
    EXPECT_NE(turned, "2012-03-05");
    // rfind with position 0 tests for a prefix: year and month must not move with the day wheel.
    EXPECT_EQ(turned.rfind("2012-03-", 0), 0u) << turned;
    EXPECT_EQ(turned, DatePickerView::formatDate(field->date()));
    field->removePickerView();
    EXPECT_EQ(field->subview().superview(), nullptr);
    EXPECT_EQ(field->subview().tag(), 0);
    EXPECT_EQ(field->textField().text(), turned);
    field->removePickerView();
    EXPECT_EQ(field->subview().tag(), 0);
}

TEST(DatePickerViewText, YearHasFourDigitsMonthAndDayTwo)
{
    WallClock::setTimeZone("Asia/Shanghai");
    EXPECT_EQ(DatePickerView::formatDate(1330911000.0), "2012-03-05");
    // 1356969600 is midnight at the start of 2013 in Shanghai; minus 8 hours plus 1 it is 17:00 on
    // the day before.
    EXPECT_EQ(DatePickerView::formatDate(1356969600.0 - 8 * 3600 + 3600), "2012-12-31");
    WallClock::setTimeZone("");
}

}  // namespace
