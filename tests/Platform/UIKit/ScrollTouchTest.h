#pragma once

// Fingers on a window with the run loop's manual clock: each move comes one frame after the
// last, so scroll views measure real velocities.

#include "UIKit/UIEvent.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <string>
#include <vector>

// Writes down what a scroll view tells its delegate, with the vertical offset at the time.
class ScrollRecorder : public UIScrollViewDelegate {
public:
    std::vector<std::string> calls;
    double offsetAtEndOfDrag = 0;
    int scrolls = 0;

    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(UIScrollView&) override
    {
        calls.push_back("willBeginDragging");
    }
    void scrollViewDidEndDragging(UIScrollView& s, bool decelerate) override
    {
        offsetAtEndOfDrag = s.contentOffset().y;
        calls.push_back(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override
    {
        calls.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override
    {
        calls.push_back("didEndDecelerating");
    }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override
    {
        calls.push_back("didEndScrollingAnimation");
    }
    void scrollViewDidScrollToTop(UIScrollView&) override { calls.push_back("didScrollToTop"); }
};

// A content view that writes down the phases it hears ("began", "moved", ...).
class PhaseView : public UIView {
public:
    explicit PhaseView(const Rect& frame)
        : UIView(frame)
    {
    }
    std::vector<std::string> phases;
    void touchesBegan(const UITouchSet&, const UIEvent&) override { phases.push_back("began"); }
    void touchesMoved(const UITouchSet&, const UIEvent&) override { phases.push_back("moved"); }
    void touchesEnded(const UITouchSet&, const UIEvent&) override { phases.push_back("ended"); }
    void touchesCancelled(const UITouchSet&, const UIEvent&) override
    {
        phases.push_back("cancelled");
    }
};

class ScrollTouchTest : public UIKitTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override
    {
        UIKitTest::SetUp();
        window->makeKeyAndVisible();
    }

    void finger(Point at, UITouchPhase phase)
    {
        const UIWindow::Finger report{0, at, phase};
        window->sendTouches({&report, 1});
    }
    void down(Point at) { finger(at, UITouchPhase::Began); }
    void up(Point at) { finger(at, UITouchPhase::Ended); }
    // Moves from one point to another in equal steps, one frame apart; returns the end.
    Point moveFrames(Point from, Point to, int steps)
    {
        for (int step = 1; step <= steps; ++step) {
            loop().advance(kFrame);
            const double t = double(step) / steps;
            finger(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, UITouchPhase::Moved);
        }
        return to;
    }
    // A whole drag: down, moves, then (after `rest` seconds held still) up.
    void drag(Point from, Point to, int steps, double rest = 0)
    {
        down(from);
        moveFrames(from, to, steps);
        loop().advance(rest);
        up(to);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
};
