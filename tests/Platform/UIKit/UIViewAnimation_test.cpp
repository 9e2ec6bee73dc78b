#include "UIKit/UIViewAnimation.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewTransition.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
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

// A transition draws the view's new look coming in over the block's duration: a curl fades it
// in over what lies beneath, a flip widens it from a sliver about its middle. Halfway the picture
// is neither the old look nor the new one; once the time has passed it is exactly the new one,
// and without tweening (headless runs) the new look shows at once.
TEST_F(UIViewAnimationTest, ATransitionBringsTheNewLookInOverTheBlocksDuration)
{
    struct Case {
        UIViewAnimationTransition transition;
        bool tweening;
        bool showsHalfway;
    };
    const Case cases[] = {
        {UIViewAnimationTransition::CurlUp, true, true},
        {UIViewAnimationTransition::CurlDown, true, true},
        {UIViewAnimationTransition::FlipFromLeft, true, true},
        {UIViewAnimationTransition::FlipFromRight, true, true},
        {UIViewAnimationTransition::None, true, false},
        {UIViewAnimationTransition::CurlUp, false, false},
    };
    HeadlessHost host;
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    window->setBackgroundColor(UIColor::white());
    window->addSubview(view);
    window->makeKeyAndVisible();
    view->setFrame({100, 100, 100, 100});
    const Surface::Pixel red{255, 0, 0, 255};
    const Surface::Pixel blue{0, 0, 255, 255};
    // The middle, and a point near the left edge a flip leaves uncovered halfway.
    const Point probes[] = {{150, 150}, {104, 150}};
    for (const Case& c : cases) {
        UIViewAnimation::setTweening(c.tweening);
        view->setBackgroundColor({1, 0, 0, 1});
        loop().advance(1);
        const Surface& before = host.render();
        for (const Point p : probes)
            ASSERT_TRUE(pixelNear(before, int(p.x), int(p.y), red));
        beginTransition(*view, c.transition, "animationID", 0.6, UIViewAnimationCurve::EaseInOut);
        view->setBackgroundColor({0, 0, 1, 1});
        UIViewAnimation::commitAnimations();
        loop().advance(0.3);
        const Surface& halfway = host.render();
        SavePictureOnFailure keep(halfway);
        bool between = false;
        for (const Point p : probes) {
            const int x = int(p.x), y = int(p.y);
            EXPECT_FALSE(pixelNear(halfway, x, y, red)) << int(c.transition);
            between = between || !pixelNear(halfway, x, y, blue);
        }
        EXPECT_EQ(between, c.showsHalfway) << int(c.transition) << " " << c.tweening;
        loop().advance(0.31);
        const Surface& after = host.render();
        for (const Point p : probes)
            EXPECT_TRUE(pixelNear(after, int(p.x), int(p.y), blue, 0)) << int(c.transition);
    }
}

}  // namespace
