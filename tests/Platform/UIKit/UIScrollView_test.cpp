#include "UIKit/UIControl.h"
#include "UIKit/UIScrollView.h"
#include "ScrollTouchTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class UIScrollViewTest : public ScrollTouchTest {
protected:
    void SetUp() override
    {
        ScrollTouchTest::SetUp();
        scroller->setContentSize({320, 2000});
        scroller->setDelegate(&recorder);
        scroller->addSubview(cell);
        window->addSubview(scroller);
    }

    double offsetY() const { return scroller->contentOffset().y; }

    ScrollRecorder recorder;
    std::shared_ptr<UIScrollView> scroller = std::make_shared<UIScrollView>(Rect{0, 20, 320, 460});
    std::shared_ptr<PhaseView> cell = std::make_shared<PhaseView>(Rect{0, 0, 320, 44});
};

TEST_F(UIScrollViewTest, ATapReachesTheContentAtOnceOrAfterTheDelay)
{
    down({100, 40});
    EXPECT_TRUE(cell->phases.empty());  // held back while it may become a drag
    up({100, 40});
    EXPECT_EQ(cell->phases, (std::vector<std::string>{"began", "ended"}));

    cell->phases.clear();
    down({100, 40});
    loop().advance(0.2);
    EXPECT_EQ(cell->phases, (std::vector<std::string>{"began"}));
    up({100, 40});

    cell->phases.clear();
    scroller->setDelaysContentTouches(false);
    down({100, 40});
    EXPECT_EQ(cell->phases, (std::vector<std::string>{"began"}));
    up({100, 40});
    EXPECT_EQ(offsetY(), 0);

    // A quick jitter short of a drag is still a tap: nothing glides.
    down({100, 40});
    moveFrames({100, 40}, {100, 34}, 1);
    up({100, 34});
    EXPECT_FALSE(scroller->isDecelerating());
    EXPECT_EQ(offsetY(), 0);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(UIScrollViewTest, ADragOfTwentyPointsScrollsAndCancelsTheContentsTouch)
{
    scroller->setDelaysContentTouches(false);
    down({100, 60});
    moveFrames({100, 60}, {100, 40}, 4);
    EXPECT_TRUE(scroller->isDragging());
    EXPECT_EQ(offsetY(), 20);
    EXPECT_EQ(cell->phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
    loop().advance(0.3);  // held still: no flick
    up({100, 40});
    EXPECT_FALSE(scroller->isDragging());
    EXPECT_EQ(offsetY(), 20);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
    EXPECT_EQ(cell->phases.back(), "cancelled");
}

TEST_F(UIScrollViewTest, AQuickDragOnDelayedContentNeverReachesIt)
{
    drag({100, 60}, {100, 20}, 4, 0.3);
    EXPECT_TRUE(cell->phases.empty());
    EXPECT_EQ(offsetY(), 40);
}

TEST_F(UIScrollViewTest, AFlickDeceleratesAndStopsOnTheClock)
{
    // 20 points a frame upward: the content moves down the page at 1200 points a second.
    down({100, 400});
    const Point end = moveFrames({100, 400}, {100, 200}, 10);
    up(end);
    const double released = offsetY();
    EXPECT_EQ(released, 200);
    EXPECT_TRUE(scroller->isDecelerating());
    loop().advance(0.5);
    const double halfway = offsetY();
    EXPECT_GT(halfway, released + 200);
    loop().advance(5);
    EXPECT_FALSE(scroller->isDecelerating());
    // A flick of v points a second travels v / 2 in all (less the last crawl below 4 points a second).
    EXPECT_NEAR(offsetY(), released + 1200 / ScrollMotion::kDecayPerSecond, 3);
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string>{"willBeginDragging", "didEndDragging decelerate",
            "willBeginDecelerating", "didEndDecelerating"}));
}

TEST_F(UIScrollViewTest, AFlickPastTheEndBouncesBackToIt)
{
    scroller->setContentOffset({0, 1400});  // 140 points before the end
    down({100, 400});
    moveFrames({100, 400}, {100, 200}, 10);
    up({100, 200});
    loop().advance(0.4);
    EXPECT_GT(offsetY(), scroller->maximumContentOffset().y);
    loop().advance(3);
    EXPECT_EQ(offsetY(), scroller->maximumContentOffset().y);
    EXPECT_EQ(recorder.calls.back(), "didEndDecelerating");
}

TEST_F(UIScrollViewTest, APullPastTheTopIsSeenOnReleaseAndBouncesBack)
{
    down({100, 100});
    moveFrames({100, 100}, {100, 200}, 10);
    // The content follows at half the finger's pace past the edge.
    EXPECT_EQ(offsetY(), -50);
    EXPECT_EQ(scroller->overscroll().top, 50);
    loop().advance(0.3);
    up({100, 200});
    EXPECT_EQ(recorder.offsetAtEndOfDrag, -50);
    EXPECT_EQ(recorder.calls.back(), "willBeginDecelerating");
    loop().advance(2);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_EQ(recorder.calls.back(), "didEndDecelerating");

    scroller->setBounces(false);
    drag({100, 100}, {100, 200}, 10, 0.3);
    EXPECT_EQ(offsetY(), 0);
}

// A delegate that holds the content 44 points above the top while it loads, as a pull-to-page
// list does, by setting the offset whenever it moves.
class HoldingDelegate : public UIScrollViewDelegate {
public:
    bool holding = false;
    void scrollViewDidScroll(UIScrollView& s) override
    {
        if (holding && s.contentOffset().y != -44)
            s.setContentOffset({0, -44});
    }
    void scrollViewDidEndDragging(UIScrollView& s, bool) override
    {
        if (s.contentOffset().y < -44) {
            holding = true;
            s.setContentOffset({0, -44});
        }
    }
};

TEST_F(UIScrollViewTest, ADelegateMayHoldTheContentPastTheTopAfterRelease)
{
    HoldingDelegate holder;
    scroller->setDelegate(&holder);
    drag({100, 100}, {100, 220}, 10, 0.3);
    loop().advance(2);
    EXPECT_FALSE(scroller->isDecelerating());
    EXPECT_EQ(offsetY(), -44);
}

TEST_F(UIScrollViewTest, PagingSnapsToThePageTheReleaseChooses)
{
    scroller->setContentSize({320 * 5, 460});
    scroller->setPagingEnabled(true);
    const struct {
        double distance;  // finger travel to the left
        int steps;        // frames it takes
        double rest;      // held still before lifting
        double page;      // where it rests, the cases following on
    } cases[] = {
        {100, 10, 0.3, 0},  // less than half a page, slowly: back
        {200, 10, 0.3, 1},  // more than half: on
        {60, 3, 0, 2},      // short but quick: on
        {-60, 3, 0, 1},     // quick, the other way: back
    };
    for (const auto& c : cases) {
        const double start = 200;
        drag({start, 200}, {start - c.distance, 200}, c.steps, c.rest);
        loop().advance(2);
        EXPECT_EQ(scroller->contentOffset().x, c.page * 320) << c.distance;
        EXPECT_EQ(recorder.calls.back(), "didEndDecelerating") << c.distance;
    }
}

TEST_F(UIScrollViewTest, NestedScrollViewsMoveOnlyTheOneForTheDragsDirection)
{
    auto inner = std::make_shared<UIScrollView>(Rect{0, 100, 320, 100});
    inner->setContentSize({1000, 100});
    inner->setDirectionalLockEnabled(true);
    scroller->setDirectionalLockEnabled(true);
    scroller->addSubview(inner);
    const struct {
        Point to;
        Point inner;
        double outer;
    } cases[] = {
        {{40, 160}, {160, 0}, 0},    // sideways (slightly down): the inner one, on its axis only
        {{200, 60}, {160, 0}, 100},  // up: the outer one
    };
    for (const auto& c : cases) {
        drag({200, 160}, c.to, 8, 0.3);
        loop().advance(2);
        EXPECT_EQ(inner->contentOffset(), c.inner);
        EXPECT_EQ(offsetY(), c.outer);
    }
}

TEST_F(UIScrollViewTest, ADragNoScrollViewCanMakeGoesToTheContentAtOnce)
{
    down({100, 40});
    moveFrames({100, 40}, {160, 40}, 3);  // sideways: this scroll view only moves up and down
    EXPECT_EQ(cell->phases, (std::vector<std::string>{"began", "moved", "moved", "moved"}));
    up({160, 40});
    EXPECT_EQ(cell->phases.back(), "ended");
    EXPECT_EQ(scroller->contentOffset(), (Point{0, 0}));
}

TEST_F(UIScrollViewTest, AControlThatHasItsTouchKeepsIt)
{
    auto control = std::make_shared<UIControl>(Rect{0, 100, 320, 44});
    scroller->addSubview(control);
    int drags = 0;
    control->addTarget(
        scroller->lifetime(), [&drags](UIControl&) { ++drags; }, UIControlEventTouchDragInside);
    scroller->setDelaysContentTouches(false);
    drag({100, 140}, {100, 100}, 4, 0.3);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_EQ(drags, 4);
    EXPECT_FALSE(scroller->isTracking());
}

TEST_F(UIScrollViewTest, ATouchOnGlidingContentStopsItAndGoesNoFurther)
{
    down({100, 400});
    moveFrames({100, 400}, {100, 200}, 10);
    up({100, 200});
    loop().advance(0.2);
    down({100, 40});
    const double stopped = offsetY();
    loop().advance(1);
    up({100, 40});
    EXPECT_EQ(offsetY(), stopped);
    EXPECT_TRUE(cell->phases.empty());
    EXPECT_FALSE(scroller->isDecelerating());
}

TEST_F(UIScrollViewTest, CodeScrollsWithAnimationAndTheStatusBarScrollsToTop)
{
    scroller->setContentOffset({0, 300}, true);
    loop().advance(0.1);
    EXPECT_GT(offsetY(), 0);
    EXPECT_LT(offsetY(), 300);
    loop().advance(0.5);
    EXPECT_EQ(offsetY(), 300);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"didEndScrollingAnimation"}));

    down({160, 5});  // the status bar strip
    up({160, 5});
    loop().advance(0.5);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_EQ(recorder.calls.back(), "didScrollToTop");

    scroller->scrollRectToVisible({0, 900, 320, 44}, false);
    EXPECT_EQ(offsetY(), 944 - 460);
}

TEST_F(UIScrollViewTest, TheWheelScrollsTheScrollViewUnderThePointerWithinItsRange)
{
    EXPECT_TRUE(window->sendScrollWheel({100, 100}, {0, 120}));
    EXPECT_EQ(offsetY(), 120);
    EXPECT_TRUE(window->sendScrollWheel({100, 100}, {0, -500}));
    EXPECT_EQ(offsetY(), 0);
    EXPECT_FALSE(window->sendScrollWheel({100, 100}, {0, -40}));  // already at the top
    EXPECT_EQ(recorder.scrolls, 2);
}

}  // namespace
