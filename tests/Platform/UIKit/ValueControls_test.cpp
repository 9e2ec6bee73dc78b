/*
 * Drives the switch, slider, picker and date picker the way a user does and checks the values they
 * end up with and the changes they report. The host taps and drags at window points and renders
 * the window to pixels; the controls answer through value-changed actions or a delegate, and the
 * tests compare the collected list with what was done. A change made from code must not appear in
 * that list. The fixture gives each test a fresh window, and puts back the clock, which is shared
 * by the whole process.
 */
#include "Foundation/WallClock.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISlider.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ValueControlsTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setBackgroundColor(UIColor::white());
        window->makeKeyAndVisible();
    }
    // The clock is set through static calls and would carry a test's date and zone into later
    // tests, so both are reset even for tests that never touched them.
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        UIKitTest::TearDown();
    }
    // Every value-changed of the control, as the value read at that moment.
    template <typename Control, typename Read> void record(Control& control, Read read)
    {
        // The action is registered on this very control, so the sender can be cast back to its own
        // type. The reader runs inside the action, which keeps the value of that moment rather
        // than the final one.
        control.addTarget(
            owner.weak(),
            [this, read](
                UIControl& sender) { values.push_back(read(static_cast<Control&>(sender))); },
            UIControlEventValueChanged);
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    LifetimeToken owner;
    std::vector<double> values;
};

TEST_F(ValueControlsTest, SwitchTurnsOverOnATapAndNotFromCode)
{
    auto toggle = std::make_shared<UISwitch>(Rect{100, 100, 10, 10});
    window->addSubview(toggle);
    // The switch has a fixed size: it keeps the origin it is given and replaces the 10x10.
    EXPECT_EQ(toggle->frame(), (Rect{100, 100, UISwitch::kWidth, UISwitch::kHeight}));
    record(*toggle, [](UISwitch& s) { return double(s.isOn()); });
    saveScreenshotForReview("switch-off");
    host.tap({140, 110});
    EXPECT_TRUE(toggle->isOn());
    saveScreenshotForReview("switch-on");
    // Turns the switch off from code between two taps. Had this been reported, the list would read
    // 1, 0, 1 instead of 1, 1.
    toggle->setOn(false, true);
    host.tap({140, 110});
    // Dragged away before lifting: no change.
    host.drag({140, 110}, {140, 300});
    EXPECT_EQ(values, (std::vector<double>{1, 1}));
}

TEST_F(ValueControlsTest, SwitchWordSitsInTheMiddleOfTheTrack)
{
    struct Case {
        bool on;
        int left, right;  // the columns of the track the thumb leaves uncovered, inside its ends
        // Tells the word's pixels from the track's: light ones when on, dark ones when off.
        bool (*ink)(Surface::Pixel);
    };
    const Case cases[] = {
        {true, 104, 150, [](Surface::Pixel p) { return p.red > 200 && p.blue > 200; }},
        {false, 146, 186, [](Surface::Pixel p) { return p.red < 160; }},
    };
    const Rect frame{100, 100, UISwitch::kWidth, UISwitch::kHeight};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on ? "开" : "关");
        auto toggle = std::make_shared<UISwitch>(frame);
        toggle->setOn(c.on, false);
        window->addSubview(toggle);
        const Surface& screen = host.render();
        SavePictureOnFailure keep(screen);
        // Starting values that any match replaces. If no pixel matches, bottom stays below top and
        // the assertion stops the test before a middle is worked out from them.
        int top = 1000;
        int bottom = -1;
        // Leaves out three rows at the top and bottom, so that the track's edge isn't taken for
        // part of the word.
        for (int y = int(frame.y) + 3; y < int(frame.maxY()) - 3; ++y) {
            for (int x = c.left; x < c.right; ++x) {
                if (c.ink(screen.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(bottom, top);
        // Both rows are inclusive, hence the + 1: ink on rows 108 to 118 spans 108 to 119, with
        // its middle at 113.5.
        EXPECT_NEAR((top + bottom + 1) / 2.0, frame.y + frame.height / 2, 1.5);
        // The next switch takes the same place and must be drawn without this one.
        toggle->removeFromSuperview();
    }
}

// The switch keeps the pixels of its look while its state holds: each turn and each press shows
// as a switch first drawn in that state shows it.
TEST_F(ValueControlsTest, SwitchShowsEveryStateItIsPutIn)
{
    struct State {
        bool on, highlighted;
    };
    // Each step changes one of the two flags, and the last returns to the first state. A picture
    // kept from an earlier state would therefore show up as a difference.
    const State states[] = {
        {true, false}, {false, false}, {false, true}, {true, true}, {true, false}};
    const Point kept{100, 100};
    const Point fresh{100, 200};
    auto toggle = std::make_shared<UISwitch>(Rect{kept.x, kept.y, 0, 0});
    window->addSubview(toggle);
    for (const State& state : states) {
        SCOPED_TRACE(std::string(state.on ? "on" : "off") + (state.highlighted ? ", pressed" : ""));
        toggle->setOn(state.on);
        toggle->setHighlighted(state.highlighted);
        // Put in its state before it is first drawn, so it can't hold pixels of another state.
        auto first = std::make_shared<UISwitch>(Rect{fresh.x, fresh.y, 0, 0});
        first->setOn(state.on);
        first->setHighlighted(state.highlighted);
        window->addSubview(first);
        const Surface& screen = host.render();
        SavePictureOnFailure keep(screen);
        // Counts the differing pixels and checks once, rather than failing separately for each
        // pixel.
        int different = 0;
        for (int y = 0; y < int(UISwitch::kHeight); ++y) {
            for (int x = 0; x < int(UISwitch::kWidth); ++x) {
                different += screen.pixel(int(kept.x) + x, int(kept.y) + y) ==
                        screen.pixel(int(fresh.x) + x, int(fresh.y) + y)
                    ? 0
                    : 1;
            }
        }
        EXPECT_EQ(different, 0);
        first->removeFromSuperview();
    }
}

TEST_F(ValueControlsTest, SliderSendsValuesWhileDraggedOnlyWhenContinuous)
{
    struct Case {
        bool continuous;
        size_t sends;
    };
    // Four moves, the last one past the end where the value no longer changes.
    for (const Case c : {Case{true, 3}, Case{false, 1}}) {
        // The list belongs to the fixture, so the second case would otherwise count the first
        // one's sends too.
        values.clear();
        auto slider = std::make_shared<UISlider>(Rect{20, 200, 280, 30});
        slider->setMinimumValue(5);
        slider->setMaximumValue(60);
        slider->setValue(5);
        slider->setContinuous(c.continuous);
        window->addSubview(slider);
        record(*slider, [](UISlider& s) { return double(s.value()); });
        // The thumb's rect is in the slider's coordinates, while the host drags between window
        // points.
        const Rect thumb = slider->convertRect(slider->thumbRect(), nullptr);
        const Point start{thumb.x + thumb.width / 2, thumb.y + thumb.height / 2};
        // The slider is 280 wide, so 400 goes past its end and the value must stop at the maximum,
        // 60. Without continuous sending, the single report comes with that final value.
        host.drag(start, {start.x + 400, start.y});
        EXPECT_EQ(slider->value(), 60) << c.continuous;
        EXPECT_EQ(values.size(), c.sends) << c.continuous;
        EXPECT_EQ(values.back(), 60) << c.continuous;
        // Halfway between 5 and 60, which puts the thumb in the middle for the picture.
        slider->setValue(32.5f);
        saveScreenshotForReview("slider");
        slider->removeFromSuperview();
    }
}

TEST_F(ValueControlsTest, SliderIgnoresAFingerAwayFromTheThumb)
{
    auto slider = std::make_shared<UISlider>(Rect{20, 200, 280, 30});
    window->addSubview(slider);
    record(*slider, [](UISlider& s) { return double(s.value()); });
    // The point is inside the slider, which spans 20 to 300, but the thumb rests at the left end
    // with value 0. The slider must not jump to the finger.
    host.drag({250, 215}, {300, 215});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(values.empty());
}

// Feeds the picker one column of names and writes down each selection the picker reports, as row
// and component. The row count comes from the same list as the titles, so a valid row is always a
// valid index.
class Markets : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return int(names.size()); }
    std::string pickerViewTitleForRow(UIPickerView&, int row, int) override
    {
        return names[size_t(row)];
    }
    void pickerViewDidSelectRow(UIPickerView&, int row, int component) override
    {
        selections.push_back({row, component});
    }
    std::vector<std::string> names{"上海期货", "大连商品", "郑州商品", "中金所", "伦敦金属"};
    std::vector<std::pair<int, int>> selections;
};

TEST_F(ValueControlsTest, PickerTurnedByADragSettlesOnARowAndTellsItsDelegate)
{
    Markets markets;
    auto picker = std::make_shared<UIPickerView>(Rect{0, 200, 320, 0});
    picker->setShowsSelectionIndicator(true);
    // The picker is given height 0 and yet is dragged at y 330, 130 below its top: like the
    // switch, it sets its own size.
    picker->setDataSource(&markets);
    picker->setDelegate(&markets);
    window->addSubview(picker);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // Two rows and a bit up: the nearest row is the third.
    host.drag({160, 330}, {160, 330 - 2.3 * UIPickerView::kRowHeight});
    // 2.3 rows round to 2, counted from row 0.
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // Far past the end: the last row.
    host.drag({160, 330}, {160, -400});
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    // A tap one row above the middle.
    host.tap({160, 308 - UIPickerView::kRowHeight});
    // The wheel stands on row 4, the last of five, so the row above the middle is row 3 and the
    // tap brings it there.
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // Back to where it was: no news.
    host.drag({160, 308}, {160, 310});
    picker->selectRow(1, 0);
    // Five actions, a drag, a long drag, a tap, a nudge and a change from code, but three reports.
    // The nudge settles on the row it left, and selectRow isn't a user's choice.
    EXPECT_EQ(markets.selections, (std::vector<std::pair<int, int>>{{2, 0}, {4, 0}, {3, 0}}));
    saveScreenshotForReview("picker");
}

TEST_F(ValueControlsTest, PickerWithoutRowsSelectsNothing)
{
    Markets markets;
    markets.names.clear();
    auto picker = std::make_shared<UIPickerView>(Rect{0, 200, 320, 0});
    picker->setDataSource(&markets);
    window->addSubview(picker);
    host.drag({160, 330}, {160, 200});
    // With no rows there is no row 0 to fall back on, so the answer is -1. A component that
    // doesn't exist, such as 3, gives the same.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_EQ(picker->selectedRowInComponent(3), -1);
    EXPECT_TRUE(markets.selections.empty());
}

TEST_F(ValueControlsTest, DatePickerShowsTheFixedDateAndReportsEveryTurn)
{
    // The zone comes first, since fromLocal reads 9:30 as a time in the current zone. The time is
    // fixed before the picker is made, because a new picker starts at the present moment.
    WallClock::setTimeZone("Asia/Shanghai");
    WallClock::setNowForTesting(WallClock::fromLocal({2012, 3, 5, 9, 30, 0}));
    auto picker = std::make_shared<UIDatePicker>(Rect{0, 200, 320, 0});
    window->addSubview(picker);
    record(*picker, [](UIDatePicker& p) { return p.date(); });
    UIPickerView& wheels = picker->wheels();
    const LocalTime shown = WallClock::local(picker->date());
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", shown.year, shown.month, shown.day);
    EXPECT_EQ(std::string(text), "2012-03-05");
    // Row 0 of the year wheel is kFirstYear, so a year's row is its distance from that.
    EXPECT_EQ(wheels.selectedRowInComponent(0), 2012 - UIDatePicker::kFirstYear);
    saveScreenshotForReview("datepicker");

    // The day wheel turned up to the 31st, then the month back to February: the 29th (2012 is
    // a leap year), the time of day kept.
    const Rect day = wheels.convertRect(wheels.rectForComponent(2), nullptr);
    const Rect month = wheels.convertRect(wheels.rectForComponent(1), nullptr);
    // The wheels are as high as each other and side by side, so one middle serves for both drags.
    const double middle = day.y + day.height / 2;
    // The 5th is row 4; 30 rows further would be row 34, past the end, so the wheel stops at row
    // 30, the 31st of March.
    host.drag({day.x + 20, middle}, {day.x + 20, middle - 30 * UIPickerView::kRowHeight});
    // Dragging down by one row goes back one month. February has no 31st, so the day is cut to the
    // last one it has.
    host.drag({month.x + 20, middle}, {month.x + 20, middle + UIPickerView::kRowHeight});
    // One report for each drag, although the second changes the month and the day together. It
    // also stops the test before values[1] is read from a list that is too short.
    ASSERT_EQ(values.size(), 2u);
    const LocalTime first = WallClock::local(values[0]);
    const LocalTime second = WallClock::local(values[1]);
    EXPECT_EQ(first.day, 31);
    EXPECT_EQ(first.month, 3);
    EXPECT_EQ(second.month, 2);
    EXPECT_EQ(second.day, 29);
    EXPECT_EQ(second.hour, 9);
    // The day wheel has to follow the month: 29 rows are left, and the 29th is row 28.
    EXPECT_EQ(wheels.numberOfRowsInComponent(2), 29);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 28);
}

}  // namespace
