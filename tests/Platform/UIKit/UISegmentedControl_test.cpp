/*
 * Checks a segmented control's labels, selection, change events, colours and title layout. Most
 * tests share a control of three segments in a window: the host taps it or renders it, and a
 * callback stores the selected index each time the control reports a change. The last test needs
 * no window, since it only reads the labels' text colour.
 */
#include "UIKit/UISegmentedControl.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class UISegmentedControlTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        control =
            std::make_shared<UISegmentedControl>(std::vector<std::string>{"分时", "K线", "F10"});
        // Three segments share the 300 points, 100 each, so taps at x 60, 160 and 260 land in the
        // middle of segments 0, 1 and 2. A y of 115 is halfway down.
        control->setFrame({10, 100, 300, 30});
        window->addSubview(control);
        // The callback captures this, and the token registered with it is a member of the same
        // fixture, so the two end together.
        control->addTarget(
            token.weak(),
            [this](UIControl&) { changes.push_back(control->selectedSegmentIndex()); },
            UIControlEventValueChanged);
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UISegmentedControl> control;
    LifetimeToken token;
    std::vector<int> changes;
};

TEST_F(UISegmentedControlTest, SegmentsAreLabelSubviewsInOrder)
{
    ASSERT_EQ(control->subviews().size(), 3u);
    // The cast is to a reference, so a subview that is no label throws and fails the test instead
    // of yielding null.
    EXPECT_EQ(dynamic_cast<UILabel&>(*control->subviews()[1]).text(), "K线");
    control->insertSegmentWithTitle("资讯", 0);
    EXPECT_EQ(dynamic_cast<UILabel&>(*control->subviews()[0]).text(), "资讯");
    // Inserting at 0 moves the others up by one, which takes "F10" from index 2 to 3.
    EXPECT_EQ(control->titleForSegmentAtIndex(3), "F10");
}

TEST_F(UISegmentedControlTest, TouchSelectsAndReportsOnlyChanges)
{
    // The second tap hits the segment already selected and reports nothing, so three taps give two
    // changes.
    host.tap({160, 115});
    host.tap({160, 115});
    host.tap({260, 115});
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
}

TEST_F(UISegmentedControlTest, SelectionFromCodeSendsNothing)
{
    control->setSelectedSegmentIndex(1);
    // There is no segment 7, so this clears the selection made just before instead of keeping it
    // or taking the last segment.
    control->setSelectedSegmentIndex(7);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
}

TEST_F(UISegmentedControlTest, MomentaryReportsEveryTouchAndKeepsNoSelection)
{
    control->setMomentary(true);
    host.tap({60, 115});
    host.tap({60, 115});
    // The callback reads the index from the control, so the touched segment is still selected
    // while the event is sent and is cleared only afterwards.
    EXPECT_EQ(changes, (std::vector<int>{0, 0}));
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
}

// Tabs show the selected segment in the tint over the window's ground; buttons (momentary)
// all wear the tint, the one under the finger darker.
TEST_F(UISegmentedControlTest, BarTabsFillOnlyTheSelectedSegmentAndBarButtonsFillThemAll)
{
    window->setBackgroundColor(UIColor::black());
    control->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    // With no background of its own, the control lets the window's black show through wherever a
    // segment is not filled.
    control->setBackgroundColor(UIColor::clear());
    control->setTintColor({0.4f, 0.4f, 0.4f, 1});
    // 0.4 of 255 is 102 in each channel.
    const Surface::Pixel tint{102, 102, 102, 255};
    const Surface::Pixel pressed{71, 71, 71, 255};
    const Surface::Pixel ground{0, 0, 0, 255};
    struct Case {
        bool momentary;
        int selected;
        Surface::Pixel expected[3];
    };
    const Case cases[] = {
        {false, 1, {ground, tint, ground}},
        {false, UISegmentedControl::UISegmentedControlNoSegment, {ground, ground, ground}},
        {true, UISegmentedControl::UISegmentedControlNoSegment, {tint, tint, tint}},
        {true, 2, {tint, tint, pressed}},
    };
    for (const Case& c : cases) {
        control->setMomentary(c.momentary);
        // Selecting from code on a momentary control gives the look of a held finger without a
        // touch: in the last case only segment 2 is darker.
        control->setSelectedSegmentIndex(c.selected);
        const Surface& screen = host.render();
        SavePictureOnFailure keep(screen);
        for (int segment = 0; segment < 3; ++segment) {
            // The segment's rectangle is in the control's coordinates and the picture in the
            // window's, so it is converted first. Segment 1, at 100 within the control, is probed
            // at x 116, y 115.
            const Rect part = control->convertRect(control->rectForSegment(segment), nullptr);
            // Beside the centred title, inside the outline.
            EXPECT_TRUE(pixelNear(
                screen, int(part.x) + 6, int(part.y + part.height / 2), c.expected[segment]))
                << c.momentary << " " << c.selected << " " << segment;
        }
    }
}

// A screen may restyle the title labels at any time, even resize them after the control has
// laid them out (widened for a bold font set after each change): the next frame puts every title
// back over the middle of its segment.
TEST_F(UISegmentedControlTest, TitlesStayCentredWhateverFrameIsSetOnTheirLabels)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        Rect (*reframe)(Rect laidOut);
    };
    const Case cases[] = {
        {"widened to the right",
            [](Rect f) {
                return Rect{f.x, f.y, f.width + 16, f.height};
            }},
        {"narrowed and moved",
            [](Rect f) {
                return Rect{f.x + 9, f.y + 3, f.width - 30, 20};
            }},
        {"shrunk to nothing",
            [](Rect f) {
                return Rect{f.x, f.y, 0, 0};
            }},
    };
    for (const Case& c : cases) {
        // Lays the titles out first, so that each case distorts a proper frame and not what the
        // case before left behind.
        host.render();
        host.tap({160, 115});
        // Widened by 16, the middle title would run from 100 to 216 and be centred on 158 instead
        // of 150.
        for (const auto& view : control->subviews())
            view->setFrame(c.reframe(view->frame()));
        host.render();
        for (int segment = 0; segment < control->numberOfSegments(); ++segment) {
            const Rect part = control->rectForSegment(segment);
            const Rect title = control->subviews()[std::size_t(segment)]->frame();
            // Both rectangles are in the control's coordinates, so they compare without
            // conversion.
            EXPECT_DOUBLE_EQ(title.x + title.width / 2, part.x + part.width / 2)
                << c.what << " " << segment;
            // The centre alone would not show a title left too narrow to read, so the full width
            // must be back too.
            EXPECT_DOUBLE_EQ(title.width, part.width) << c.what << " " << segment;
        }
    }
}

}  // namespace

// The bar style puts every title in white on the tint, also for segments made before the
// style was chosen.
TEST(UISegmentedControlStyle, BarTitlesAreWhiteWhicheverCameFirst)
{
    UISegmentedControl control(std::vector<std::string>{"添加", "清空"});
    control.setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    // Two segments exist before the style is set and this one comes after it, so the loop covers
    // both orders.
    control.insertSegmentWithTitle("更多", 2);
    for (const auto& view : control.subviews()) {
        const auto& label = dynamic_cast<UILabel&>(*view);
        EXPECT_EQ(label.textColor(), UIColor::white()) << label.text();
    }
}
