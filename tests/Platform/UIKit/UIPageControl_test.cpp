/*
 * Checks the dots of a page control and its answer to taps by rendering the window without a
 * display and reading single pixels. Each test starts with five pages and the third one current,
 * which puts the current dot in the middle of the screen.
 */
#include "UIKit/UIPageControl.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

namespace {

class UIPageControlTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(control);
        control->setNumberOfPages(5);
        control->setCurrentPage(2);
    }
    // Renders anew on each call, so a probe sees the latest change. The row is the control's
    // middle, 420 + 36 / 2 = 438.
    Surface::Pixel at(double x) { return host.render().pixel(int(x), 420 + 18); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<UIPageControl> control = std::make_shared<UIPageControl>(Rect{0, 420, 320, 36});
    HeadlessHost host;
};

TEST_F(UIPageControlTest, TheCurrentDotIsBrightAndTapsStepOnePage)
{
    // Five dots 16 points apart about the middle: the current (third) one at 160 is white.
    EXPECT_EQ(at(160), (Surface::Pixel{255, 255, 255, 255}));
    // The dot to the left, 160 - 16, is neither white nor the black ground: it is there, but
    // dimmer.
    EXPECT_NE(at(144), (Surface::Pixel{255, 255, 255, 255}));
    EXPECT_NE(at(144), (Surface::Pixel{0, 0, 0, 255}));
    int changes = 0;
    control->addTarget(
        window->lifetime(), [&changes](UIControl&) { ++changes; }, UIControlEventValueChanged);
    // A tap right of the middle steps forward and one left of it steps back, however far out it
    // lands. From page 2 the taps lead to 3, 4, 4 and 3.
    const struct {
        double x;
        int page;
    } taps[] = {{300, 3}, {300, 4}, {300, 4}, {20, 3}};
    for (const auto& tap : taps) {
        host.tap({tap.x, 430});
        EXPECT_EQ(control->currentPage(), tap.page);
    }
    EXPECT_EQ(changes, 3);  // not at the last page
    // A page past the end is brought back to the last one, index 4 of five.
    control->setCurrentPage(9);
    EXPECT_EQ(control->currentPage(), 4);
}

TEST_F(UIPageControlTest, ASinglePageCanHide)
{
    control->setNumberOfPages(1);
    // A single dot sits in the middle, so the same probe finds it white, and black once it is
    // hidden.
    EXPECT_EQ(at(160), (Surface::Pixel{255, 255, 255, 255}));
    control->setHidesForSinglePage(true);
    EXPECT_EQ(at(160), (Surface::Pixel{0, 0, 0, 255}));
}

}  // namespace
