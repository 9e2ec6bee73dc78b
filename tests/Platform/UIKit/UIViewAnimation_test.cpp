#include "UIKit/UIViewAnimation.h"

#include "UIKit/UIView.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class UIViewAnimationTest : public UIKitTest {
protected:
    void TearDown() override
    {
        UIViewAnimation::setTweening(false);
        UIKitTest::TearDown();
    }
    std::shared_ptr<UIView> view = std::make_shared<UIView>(Rect{0, 0, 100, 100});
};

TEST_F(UIViewAnimationTest, ModelValuesChangeAtOnceAndTheStopHandlerRunsOnTheClock)
{
    std::vector<std::string> stops;
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(0.3);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    UIViewAnimation::setAnimationDidStop([&stops](const std::string& name, bool finished) {
        stops.push_back(name + (finished ? " finished" : " cut"));
    });
    view->setFrame({0, 200, 100, 100});
    UIViewAnimation::commitAnimations();
    EXPECT_EQ(view->frame(), (Rect{0, 200, 100, 100}));
    EXPECT_EQ(view->presentation().center, (Point{50, 250}));  // no tweening without a window
    loop().advance(0.29);
    EXPECT_TRUE(stops.empty());
    loop().advance(0.02);
    EXPECT_EQ(stops, (std::vector<std::string>{"animationID finished"}));
    UIViewAnimation::commitAnimations();  // nothing open: nothing happens
    loop().advance(1);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(UIViewAnimationTest, BlockAnimationsCompleteAfterTheirDelayAndDuration)
{
    int completions = 0;
    UIViewAnimation::animate(
        0.5, [this] { view->setAlpha(0); }, [&completions](bool) { ++completions; });
    EXPECT_EQ(view->alpha(), 0);
    loop().advance(0.49);
    EXPECT_EQ(completions, 0);
    loop().advance(0.01);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIViewAnimationTest, ATweenMovesWhatIsDrawnAlongTheCurve)
{
    UIViewAnimation::setTweening(true);
    UIViewAnimation::beginAnimations();
    UIViewAnimation::setAnimationDuration(1);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::Linear);
    view->setCenter({150, 50});
    view->setAlpha(0.5);
    view->setTransform(CGAffineTransform::makeRotation(M_PI));
    UIViewAnimation::commitAnimations();
    loop().advance(0.5);
    EXPECT_TRUE(UIViewAnimation::isRunning());
    const ViewAppearance half = view->presentation();
    EXPECT_NEAR(half.center.x, 100, 1e-9);
    EXPECT_NEAR(half.alpha, 0.75, 1e-9);
    // Half of a half turn is a quarter turn, not a squashed view.
    EXPECT_NEAR(std::hypot(half.transform.a, half.transform.b), 1, 1e-9);
    EXPECT_NEAR(std::fabs(half.transform.b), 1, 1e-9);
    loop().advance(0.6);
    EXPECT_FALSE(UIViewAnimation::isRunning());
    EXPECT_EQ(view->presentation().center, (Point{150, 50}));
}

}  // namespace
