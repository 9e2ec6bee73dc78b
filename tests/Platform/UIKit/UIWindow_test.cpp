/*
 * Checks how UIWindow hands fingers to views: which view gets a touch, how long it keeps it, how
 * unhandled touches climb to the superview, and how taps are counted. A test sends fingers with an
 * id, a point and a phase; the window hits a view, calls its touch methods, and the views write
 * each call into one shared recorder. The order of the recorded lines is therefore the order of
 * delivery across views. An id ties the phases of one finger together, so a sequence has to begin
 * before it can move or end.
 */
#include "UIKit/UIWindow.h"

#include "UIKit/UIEvent.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down each touch call it gets as "<tag> <phase> x,y prev x,y n=<touches in event>".
class Recorder {
public:
    std::vector<std::string> calls;

    // The positions are in the noting view's own coordinates, so one touch reads differently in
    // two views. They are those of the first touch in the set, cut to whole numbers, and the set
    // must not be empty. The last number, own, counts the touches handed to this call, while n
    // counts those of the whole event.
    void note(
        const UIView& view, const char* phase, const UITouchSet& touches, const UIEvent& event)
    {
        const Point at = touches.front()->locationInView(&view);
        const Point prev = touches.front()->previousLocationInView(&view);
        calls.push_back(std::to_string(view.tag()) + " " + phase + " " + std::to_string(int(at.x)) +
            "," + std::to_string(int(at.y)) + " prev " + std::to_string(int(prev.x)) + "," +
            std::to_string(int(prev.y)) + " n=" + std::to_string(event.allTouches().size()) +
            " own=" + std::to_string(touches.size()));
    }
};

// A view that handles touches (or passes them on when `handles` is false, after noting them).
class TouchView : public UIView {
public:
    // The recorder is kept by reference and has to outlive the view. With `handles` false each
    // override also calls the UIView method, which sends the touch on to the superview.
    TouchView(const Rect& frame, int tag, Recorder& recorder, bool handles)
        : UIView(frame)
        , recorder_(recorder)
        , handles_(handles)
    {
        setTag(tag);
    }
    void touchesBegan(const UITouchSet& t, const UIEvent& e) override
    {
        if (handle("began", t, e))
            UIView::touchesBegan(t, e);
    }
    void touchesMoved(const UITouchSet& t, const UIEvent& e) override
    {
        if (handle("moved", t, e))
            UIView::touchesMoved(t, e);
    }
    void touchesEnded(const UITouchSet& t, const UIEvent& e) override
    {
        if (handle("ended", t, e))
            UIView::touchesEnded(t, e);
    }
    void touchesCancelled(const UITouchSet& t, const UIEvent& e) override
    {
        if (handle("cancelled", t, e))
            UIView::touchesCancelled(t, e);
    }

private:
    // Notes the call; true when the touches go on up the chain.
    bool handle(const char* phase, const UITouchSet& t, const UIEvent& e)
    {
        recorder_.note(*this, phase, t, e);
        return !handles_;
    }
    Recorder& recorder_;
    bool handles_;
};

// In window coordinates outer covers 100 to 200 and inner 110 to 150, so a finger at 120,120 is at
// 10,10 in inner and 20,20 in outer.
class UIWindowTouches : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->addSubview(outer);
        outer->addSubview(inner);
        window->makeKeyAndVisible();
    }

    // Sends one finger as an event of its own. Tests that need two fingers in the same event call
    // sendTouches directly.
    void send(int id, Point at, UITouchPhase phase)
    {
        const UIWindow::Finger finger{id, at, phase};
        window->sendTouches({&finger, 1});
    }

    // Declared before the views, which hold a reference to it, so it is built before them and
    // destroyed after them.
    Recorder recorder;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
    // outer (1) handles what reaches it; inner (2) at 10,10 inside it passes everything on.
    std::shared_ptr<TouchView> outer =
        std::make_shared<TouchView>(Rect{100, 100, 100, 100}, 1, recorder, true);
    std::shared_ptr<TouchView> inner =
        std::make_shared<TouchView>(Rect{10, 10, 40, 40}, 2, recorder, false);
};

TEST_F(UIWindowTouches, ASequenceStaysWithItsViewAndUnhandledTouchesBubble)
{
    send(0, {120, 120}, UITouchPhase::Began);
    send(0, {125, 130}, UITouchPhase::Moved);
    send(0, {300, 300}, UITouchPhase::Moved);  // far outside: still the inner view's touch
    send(0, {300, 310}, UITouchPhase::Ended);
    // Inner notes each call first and outer second. The view is chosen when the finger comes down
    // and not looked up again, so at 300,300 inner still gets 300 - 110 = 190, well outside its
    // 40x40 bounds.
    const std::vector<std::string> expected = {
        "2 began 10,10 prev 10,10 n=1 own=1",
        "1 began 20,20 prev 20,20 n=1 own=1",
        "2 moved 15,20 prev 10,10 n=1 own=1",
        "1 moved 25,30 prev 20,20 n=1 own=1",
        "2 moved 190,190 prev 15,20 n=1 own=1",
        "1 moved 200,200 prev 25,30 n=1 own=1",
        "2 ended 190,200 prev 190,190 n=1 own=1",
        "1 ended 200,210 prev 200,200 n=1 own=1",
    };
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(window->activeTouchCount(), 0);
}

TEST_F(UIWindowTouches, TouchesOnNothingTouchableAndUnknownFingersAreIgnored)
{
    inner->setUserInteractionEnabled(false);
    send(0, {120, 120}, UITouchPhase::Began);  // reaches outer directly
    // No touch began under this id, so there is no view to send the move to.
    send(5, {10, 10}, UITouchPhase::Moved);    // never came down
    outer->setHidden(true);
    send(1, {150, 150}, UITouchPhase::Began);  // the window itself, which passes it on to nobody
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], "1 began 20,20 prev 20,20 n=1 own=1");
}

TEST_F(UIWindowTouches, ASecondFingerNeedsMultipleTouchAndTheEventCountsEveryFinger)
{
    // With inner gone, both fingers land on outer itself and its own multiple touch setting
    // decides.
    inner->removeFromSuperview();
    send(0, {110, 110}, UITouchPhase::Began);
    send(1, {150, 150}, UITouchPhase::Began);  // outer takes one finger at a time
    EXPECT_EQ(window->activeTouchCount(), 1);
    // Finger 0 is lifted before the setting changes, so the next event starts with no finger down.
    send(0, {110, 110}, UITouchPhase::Ended);
    outer->setMultipleTouchEnabled(true);
    const UIWindow::Finger two[] = {
        {0, {110, 110}, UITouchPhase::Began}, {1, {150, 150}, UITouchPhase::Began}};
    // Both fingers begin in one event on one view, so the view gets a single call with both
    // touches. Its first touch is finger 0, at 110 - 100 = 10.
    window->sendTouches(two);
    EXPECT_EQ(recorder.calls.back(), "1 began 10,10 prev 10,10 n=2 own=2");
    // Finger 1 moves alone: the call carries one touch (own=1) while the event still counts the
    // resting finger (n=2).
    send(1, {160, 150}, UITouchPhase::Moved);
    EXPECT_EQ(recorder.calls.back(), "1 moved 60,50 prev 50,50 n=2 own=1");
}

TEST_F(UIWindowTouches, AnExclusiveTouchViewKeepsOtherViewsFromTakingFingers)
{
    auto other = std::make_shared<TouchView>(Rect{0, 300, 100, 100}, 3, recorder, true);
    window->addSubview(other);
    // The exclusive view gets its finger first. The second finger falls on outer, which is free,
    // and is still turned away.
    other->setExclusiveTouch(true);
    send(0, {50, 350}, UITouchPhase::Began);
    send(1, {150, 150}, UITouchPhase::Began);
    EXPECT_EQ(window->activeTouchCount(), 1);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

class TapCounter : public UIView {
public:
    explicit TapCounter(std::vector<int>& taps)
        : UIView({0, 0, 50, 50})
        , taps_(taps)
    {
    }
    // Reads the count as the finger lifts; the superview isn't told.
    void touchesEnded(const UITouchSet& t, const UIEvent&) override
    {
        taps_.push_back(t.front()->tapCount());
    }

private:
    std::vector<int>& taps_;
};

TEST_F(UIWindowTouches, QuickTapsInOnePlaceCountUp)
{
    std::vector<int> taps;
    window->addSubview(std::make_shared<TapCounter>(taps));
    // The waits are the pauses before each tap. Taps 2 and 3 follow after 0.2 s and land 2 and
    // about 5 points from the one before, so they count on. Tap 4 comes too late after 1 s, and
    // tap 5 is quick enough but about 35 points away; both start again at 1.
    const struct {
        double wait;
        Point at;
    } steps[] = {
        {1.0, {20, 20}}, {0.2, {22, 20}}, {0.2, {20, 25}}, {1.0, {20, 20}}, {0.1, {45, 45}}};
    for (const auto& step : steps) {
        loop().advance(step.wait);
        send(0, step.at, UITouchPhase::Began);
        send(0, step.at, UITouchPhase::Ended);
    }
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(UIWindowTouches, ResigningActiveCancelsFingersStillDown)
{
    send(0, {120, 120}, UITouchPhase::Began);
    UIApplication::sharedApplication().becomeActive();
    UIApplication::sharedApplication().resignActive();
    // The cancel climbs like any other phase: inner passes it on, so outer's line is the last.
    EXPECT_EQ(recorder.calls.back(), "1 cancelled 20,20 prev 20,20 n=1 own=1");
    EXPECT_EQ(window->activeTouchCount(), 0);
}

TEST_F(UIWindowTouches, AViewRemovedWhileTouchedNoLongerHearsTheFinger)
{
    send(0, {120, 120}, UITouchPhase::Began);
    // Drops the two lines of the begin, so that what is left at the end can only come from after
    // the removal.
    recorder.calls.clear();
    outer->removeFromSuperview();
    // The test gives up its own pointers as well, so it no longer keeps the views alive when the
    // finger moves on.
    outer.reset();
    inner.reset();
    send(0, {130, 130}, UITouchPhase::Moved);
    send(0, {130, 130}, UITouchPhase::Ended);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(window->activeTouchCount(), 0);
}

// A view that keeps every touch's begin to itself and lets the rest of each touch go by.
class BeginSwallower : public TouchView {
public:
    using TouchView::TouchView;
    // Neither notes the call nor passes it to UIView, so the superview doesn't learn that the
    // touch began.
    void touchesBegan(const UITouchSet&, const UIEvent&) override {}
};

TEST_F(UIWindowTouches, AnAncestorThatNeverSawTheBeginHearsNothingMoreOfTheTouch)
{
    // Covers 160 to 180 in the window, inside outer and clear of inner, so 170,170 lands on it.
    auto swallower = std::make_shared<BeginSwallower>(Rect{60, 60, 20, 20}, 3, recorder, false);
    outer->addSubview(swallower);
    send(0, {170, 170}, UITouchPhase::Began);
    send(0, {175, 175}, UITouchPhase::Moved);
    send(0, {175, 175}, UITouchPhase::Ended);
    // A second sequence, because a touch can finish by ending or by being cancelled and both have
    // to be held back from outer.
    send(1, {170, 170}, UITouchPhase::Began);
    send(1, {170, 170}, UITouchPhase::Cancelled);
    // The swallower notes its own calls and passes them on; the outer view hears none of them.
    for (const std::string& call : recorder.calls) {
        EXPECT_EQ(call.substr(0, 2), "3 ") << call;
    }
    // One move, one end and one cancel. Without this count the loop above would also pass on an
    // empty list.
    EXPECT_EQ(recorder.calls.size(), 3u);
}

}  // namespace
