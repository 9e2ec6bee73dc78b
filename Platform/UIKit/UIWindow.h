#pragma once

#include "Foundation/RunLoop.h"
#include "UIKit/UIView.h"

#include <memory>
#include <span>
#include <vector>

class UIScrollView;
class UIViewController;

// What lies over the screens, lowest first: menus that pop up over a screen, alerts and sheets,
// then the keyboard, which stays usable for text fields inside alerts.
enum class UIWindowLayer { Screens = 0, PopUps = 1, Alerts = 2, Keyboard = 3 };

// The root of a view tree, the size of the screen. The key window is the one the host shows and
// sends touches to. It turns the host's fingers into touches: each finger belongs to the view it
// came down on, goes through that view's responder chain, and is part of every event until it
// lifts, unless a scroll view around that view takes it over as a drag (see UIScrollView: the
// view then gets touchesCancelled, or never hears of a touch whose begin was still delayed).
class UIWindow : public UIView {
public:
    // One finger's report from the host, in screen coordinates; ids tell the fingers apart.
    struct Finger {
        int id = 0;
        Point location;
        UITouchPhase phase = UITouchPhase::Began;
    };

    explicit UIWindow(const Rect& frame = {});
    ~UIWindow() override;

    // The screen whose view fills the window below the status bar; a new root replaces the old
    // one in the screen order of UIViewController.
    UIViewController* rootViewController() const { return root_.get(); }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // Delivers one event: the fingers that came down, moved or lifted at the same moment. A
    // finger that comes down is ignored when it lands on nothing that takes touches, on a view
    // already holding a finger that takes one at a time, or across an exclusive-touch view.
    void sendTouches(std::span<const Finger> fingers);
    // Cancels every finger down (the application stops being active).
    void cancelAllTouches();
    int activeTouchCount() const { return int(active_.size()); }

    // A mouse wheel turned over a point of the screen: the innermost scroll view there that can
    // move by the delta (points) does. False when none could.
    bool sendScrollWheel(Point location, Point delta);

    // Adds a view above every subview of a lower layer and below every one of a higher layer;
    // subviews added otherwise belong to the screens.
    void addOverlay(const std::shared_ptr<UIView>& view, UIWindowLayer layer);
    UIWindowLayer layerOf(const UIView* view) const;

    // The view typing goes to, or null; a view that has left the window no longer counts.
    UIView* firstResponder() const;
    void setFirstResponder(UIView* view);

    // A view whose drawing changes state came into the window or was shown in it: the window
    // lays out and draws what is due at the end of the run loop's turn, before the next task,
    // timer or event is handled, so that drawing (a quote bar hiding its price arrow) comes
    // before the answer that sets the state again. Only the next frame puts the pictures
    // together; turns that show no such view leave all drawing to the frame.
    void viewShown() { displayDue_ = true; }

private:
    struct ActiveTouch {
        int id = 0;
        UITouchRef touch;
        // The scroll views around the view it came down on that may still take it, innermost
        // first; the one that took it; whether its view has heard touchesBegan (false while the
        // begin is delayed).
        std::vector<std::weak_ptr<UIScrollView>> watchers;
        std::weak_ptr<UIScrollView> owner;
        bool taken = false;
        bool contentBegan = false;
    };
    struct LastTap {
        std::weak_ptr<UIView> view;
        Point location;
        double time = 0;
        int count = 0;
    };

    bool accepts(const UIView* view) const;
    int tapCountFor(const UIView* view, Point location, double now) const;
    ActiveTouch* find(int id);
    ActiveTouch* find(const UITouch* touch);
    void deliver(const UITouchSet& touches, UITouchPhase phase, const UIEvent& event);
    UIEvent currentEvent(double now) const;
    // Take-over steps: a touch comes down (true when its view hears the begin now), moves
    // (true when it still goes to its view), lifts; a delayed begin comes due.
    bool watchBegan(ActiveTouch& active, UIView* hit);
    bool watchMoved(ActiveTouch& active);
    void watchLifted(ActiveTouch& active);
    void takeOver(ActiveTouch& active, const std::shared_ptr<UIScrollView>& scroller);
    void deliverDelayedBegin(const std::weak_ptr<UITouch>& touch);
    // A touch in the status bar strip scrolls the one scroll view that scrolls to top.
    bool statusBarTapped(Point screenLocation);

    struct Overlay {
        std::weak_ptr<UIView> view;
        UIWindowLayer layer;
    };

    std::shared_ptr<UIViewController> root_;
    std::vector<Overlay> overlays_;
    std::weak_ptr<UIView> firstResponder_;
    std::vector<ActiveTouch> active_;
    LastTap lastTap_;
    bool displayDue_ = false;
    LifetimeToken lifetime_;
};
