#include "UIKit/UISegmentedControl.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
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
        control->setFrame({10, 100, 300, 30});
        window->addSubview(control);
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
    EXPECT_EQ(dynamic_cast<UILabel&>(*control->subviews()[1]).text(), "K线");
    control->insertSegmentWithTitle("资讯", 0);
    EXPECT_EQ(dynamic_cast<UILabel&>(*control->subviews()[0]).text(), "资讯");
    EXPECT_EQ(control->titleForSegmentAtIndex(3), "F10");
}

TEST_F(UISegmentedControlTest, TouchSelectsAndReportsOnlyChanges)
{
    host.tap({160, 115});
    host.tap({160, 115});
    host.tap({260, 115});
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
}

TEST_F(UISegmentedControlTest, SelectionFromCodeSendsNothing)
{
    control->setSelectedSegmentIndex(1);
    control->setSelectedSegmentIndex(7);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
}

TEST_F(UISegmentedControlTest, MomentaryReportsEveryTouchAndKeepsNoSelection)
{
    control->setMomentary(true);
    host.tap({60, 115});
    host.tap({60, 115});
    EXPECT_EQ(changes, (std::vector<int>{0, 0}));
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
}

}  // namespace

// The bar style puts every title in white on the tint, also for segments made before the
// style was chosen.
TEST(UISegmentedControlStyle, BarTitlesAreWhiteWhicheverCameFirst)
{
    UISegmentedControl control(std::vector<std::string>{"添加", "清空"});
    control.setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    control.insertSegmentWithTitle("更多", 2);
    for (const auto& view : control.subviews()) {
        const auto& label = dynamic_cast<UILabel&>(*view);
        EXPECT_EQ(label.textColor(), UIColor::white()) << label.text();
    }
}
