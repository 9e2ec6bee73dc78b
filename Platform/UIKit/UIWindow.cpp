/*
 * Turns the fingers the host reports into touches on views, and settles with the scroll views
 * around each view who gets them. sendTouches keeps one entry in active_ per finger down and sorts
 * a report into lists by phase; the watch methods decide whether the view hears a finger now,
 * later or no more. The lists go out once the whole report is sorted, while a cancel from a
 * take-over and a late begin go out at once. Lifted fingers leave active_ last, so the events
 * still contain them. The rest swaps the root view, stacks overlays by layer, routes the wheel and
 * draws at the end of a turn when asked.
 */
#include "UIKit/UIWindow.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cmath>

namespace {

// A second tap on the same view counts as a double tap when it comes this soon and this near.
constexpr double kMultiTapSeconds = 0.35;
// A straight-line distance from where the last tap ended: 12 across and 16 down is exactly 20 and
// still counts.
constexpr double kMultiTapDistance = 20;
// A scroll view that delays content touches holds a touch's begin this long, in case it turns
// into a drag.
constexpr double kContentTouchDelay = 0.15;

// A second finger on a view that takes several makes the fingers a gesture of that view (a
// pinch), not a drag: the scroll views around stop watching them, and a begin still delayed is
// added to `began`, where the view hears its fingers in the order they came down. (A template
// over the window's list of touches, whose element type is the window's own.)
template <typename ActiveTouches>
void keepGestureOn(ActiveTouches& active, const UIView* view, UITouchSet& began)
{
    // Fingers a scroll view has taken do not count, so one dragging finger and one new finger make
    // no gesture.
    const auto onView = [view](const auto& a) { return a.touch->view() == view && !a.taken; };
    if (std::count_if(active.begin(), active.end(), onView) < 2) {
        return;
    }
    for (auto& finger : active) {
        if (!onView(finger)) {
            continue;
        }
        // stopWatching names no touch, so the check spares a scroll view that by now follows
        // another finger.
        for (const auto& watcher : finger.watchers) {
            if (const auto scroller = watcher.lock();
                scroller && scroller->watches(*finger.touch)) {
                scroller->stopWatching();
            }
        }
        // With no watchers left, watchMoved finds nobody who could take the finger, and its moves
        // go straight to the view.
        finger.watchers.clear();
        // Setting the flag also disarms the delayed call still waiting in the run loop, which
        // returns when it finds the begin delivered.
        if (!finger.contentBegan) {
            finger.contentBegan = true;
            began.push_back(finger.touch);
        }
    }
    const auto cameDown = [&active](const UITouchRef& touch) {
        return std::find_if(
            active.begin(), active.end(), [&touch](const auto& a) { return a.touch == touch; });
    };
    // If the new finger is already in the list when the held one is added, the order is second,
    // first. New fingers go to the end of active, so sorting by position there gives first,
    // second.
    std::stable_sort(
        began.begin(), began.end(), [&cameDown](const UITouchRef& a, const UITouchRef& b) {
            return cameDown(a) < cameDown(b);
        });
}

}  // namespace

UIWindow::UIWindow(const Rect& frame)
    : UIView(frame)
{
    RunLoop::main().addTurnObserver(lifetime_.weak(), [this] {
        if (displayDue_) {
            // Cleared before drawing, so that a viewShown call made while drawing asks for another
            // pass at the next turn instead of being lost.
            displayDue_ = false;
            displayIfNeeded();
        }
    });
}

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    // Without this the same controller would go through a transition from itself to itself, with
    // its view taken out and put back.
    if (controller == root_) {
        return;
    }
    // Holds the old controller until the transition is over, since root_ no longer does.
    const std::shared_ptr<UIViewController> old = std::move(root_);
    root_ = std::move(controller);
    if (root_ != nullptr) {
        // Called for its effect: the new view is loaded before the transition starts.
        root_->view();
    }
    UIViewController::transition(old.get(), root_.get(), false, [&] {
        // Asking first avoids loading a view just to remove it.
        if (old != nullptr && old->isViewLoaded()) {
            old->view()->removeFromSuperview();
        }
        if (root_ != nullptr) {
            const auto& view = root_->view();
            view->setFrame(UIScreen::mainScreen().applicationFrame());
            // Index 0 is the bottom of the stack, so overlays already in the window stay above the
            // new screen.
            insertSubview(view, 0);
        }
    });
}

void UIWindow::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

// The window must already be owned by a shared_ptr, or shared_from_this throws; a constructor
// cannot call this.
void UIWindow::makeKeyWindow()
{
    UIApplication::sharedApplication().setKeyWindow(
        std::static_pointer_cast<UIWindow>(shared_from_this()));
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication().keyWindow() == this;
}

// The pointer leads into active_, so it holds only until a finger is added or erased.
UIWindow::ActiveTouch* UIWindow::find(int id)
{
    const auto found = std::find_if(
        active_.begin(), active_.end(), [id](const ActiveTouch& a) { return a.id == id; });
    return found == active_.end() ? nullptr : &*found;
}

// Weighs a new finger on `view` against every finger already down. It has to run before the new
// finger joins active_, or a single-touch view would be refused because of that finger itself.
bool UIWindow::accepts(const UIView* view) const
{
    for (const ActiveTouch& active : active_) {
        const UIView* holder = active.touch->view();
        if (holder == view && !view->isMultipleTouchEnabled()) {
            return false;
        }
        // Exclusive touch works both ways: an exclusive view that holds a finger shuts out other
        // views, and an exclusive view gets none while another view holds one. A finger whose view
        // is gone blocks nothing.
        if (holder != view && holder != nullptr &&
            (holder->isExclusiveTouch() || view->isExclusiveTouch())) {
            return false;
        }
    }
    return true;
}

// Asked when a finger comes down, with the time since the last tap ended. After a single tap that
// ended at 10.0, a finger at 10.3 close by gets 2 and one at 10.5 gets 1. The count has no upper
// limit, so a third quick tap gets 3.
int UIWindow::tapCountFor(const UIView* view, Point location, double now) const
{
    const bool again = lastTap_.view.lock().get() == view &&
        now - lastTap_.time <= kMultiTapSeconds &&
        std::hypot(location.x - lastTap_.location.x, location.y - lastTap_.location.y) <=
            kMultiTapDistance;
    return again ? lastTap_.count + 1 : 1;
}

// Looks for the touch itself, because a finger's id can serve a new finger once the old entry is
// erased.
UIWindow::ActiveTouch* UIWindow::find(const UITouch* touch)
{
    const auto found = std::find_if(active_.begin(), active_.end(),
        [touch](const ActiveTouch& a) { return a.touch.get() == touch; });
    return found == active_.end() ? nullptr : &*found;
}

// Includes the fingers that scroll views have taken and those whose begin is still delayed, not
// just the ones views are hearing about.
UIEvent UIWindow::currentEvent(double now) const
{
    UITouchSet all;
    for (const ActiveTouch& active : active_) {
        all.push_back(active.touch);
    }
    return UIEvent(all, now);
}

void UIWindow::sendTouches(std::span<const Finger> fingers)
{
    const double now = RunLoop::main().now();
    // Indexed by the phase's number, so the size must grow with the enum.
    UITouchSet byPhase[5];
    for (const Finger& finger : fingers) {
        const Point location = convertPointFromView(finger.location, nullptr);
        ActiveTouch* active = find(finger.id);
        if (finger.phase == UITouchPhase::Began) {
            // A second begin for an id that is down is dropped. A tap that scrolled to the top
            // gets no entry, so its later moves and its lift find no active touch and are dropped
            // below.
            if (active != nullptr || statusBarTapped(finger.location)) {
                continue;
            }
            UIView* hit = hitTest(location, nullptr);
            if (hit == nullptr || !accepts(hit)) {
                continue;
            }
            auto touch = std::make_shared<UITouch>(
                hit->weak_from_this(), location, now, tapCountFor(hit, location, now));
            // Added before the steps below because keepGestureOn counts the new finger among those
            // on the view.
            active_.push_back({finger.id, touch, {}, {}, false, false});
            if (watchBegan(active_.back(), hit)) {
                byPhase[int(UITouchPhase::Began)].push_back(touch);
            }
            if (hit->isMultipleTouchEnabled()) {
                keepGestureOn(active_, hit, byPhase[int(UITouchPhase::Began)]);
            }
            continue;
        }
        if (active == nullptr) {
            continue;
        }
        const UITouchRef touch = active->touch;
        touch->update(finger.phase, location, now);
        if (finger.phase == UITouchPhase::Moved) {
            if (watchMoved(*active)) {
                byPhase[int(UITouchPhase::Moved)].push_back(touch);
            }
            continue;
        }
        // Says that the view has not heard of this touch at all, which decides below whether a
        // begin must go before the end.
        const bool delayed = !active->contentBegan && !active->taken;
        watchLifted(*active);
        // The view has already had its cancel or never heard the begin, so the lift concerns just
        // the scroll view.
        if (active->taken) {
            continue;
        }
        if (delayed) {
            // A tap that ended before its delay ran out: the view hears both now.
            if (finger.phase != UITouchPhase::Ended) {
                continue;
            }
            active->contentBegan = true;
            byPhase[int(UITouchPhase::Began)].push_back(touch);
        }
        byPhase[int(finger.phase)].push_back(touch);
    }
    const UIEvent event = currentEvent(now);
    // Began goes first, so a short tap whose begin and end fall into the same report reaches its
    // view in the right order.
    for (const UITouchPhase phase :
        {UITouchPhase::Began, UITouchPhase::Moved, UITouchPhase::Ended, UITouchPhase::Cancelled}) {
        deliver(byPhase[int(phase)], phase, event);
    }
    // Drags taken by a scroll view and cancelled touches are not in this list, so they leave the
    // last tap as it was. When several fingers lift together, the last in the list is remembered.
    for (const UITouchRef& touch : byPhase[int(UITouchPhase::Ended)]) {
        lastTap_ = {touch->view() ? touch->view()->weak_from_this() : std::weak_ptr<UIView>(),
            touch->windowLocation(), now, touch->tapCount()};
    }
    // Goes by the touch's phase and not by the lists, so that lifted fingers a scroll view had
    // taken, or whose begin was dropped, are erased too.
    std::erase_if(active_, [](const ActiveTouch& a) {
        return a.touch->phase() == UITouchPhase::Ended ||
            a.touch->phase() == UITouchPhase::Cancelled;
    });
}

// Every scroll view around the view that will scroll watches the touch. One that was gliding
// stops and takes it at once; otherwise the view hears the begin now, or after a delay when a
// scroll view delays content touches.
bool UIWindow::watchBegan(ActiveTouch& active, UIView* hit)
{
    // Starts at the hit view itself, which may be a scroll view, and climbs, so the watchers are
    // stored innermost first; watchMoved relies on that order.
    for (UIView* view = hit; view != nullptr; view = view->superview()) {
        auto scroller = std::dynamic_pointer_cast<UIScrollView>(view->weak_from_this().lock());
        if (scroller != nullptr && scroller->watch(active.touch)) {
            active.watchers.push_back(scroller);
        }
    }
    bool delays = false;
    // Runs over a copy because takeOver empties active.watchers from inside the loop.
    for (const auto& watcher : std::vector(active.watchers)) {
        const auto scroller = watcher.lock();
        if (scroller != nullptr && scroller->wantsTouchAtOnce()) {
            takeOver(active, scroller);
            return false;
        }
        delays = delays || (scroller != nullptr && scroller->delaysContentTouches());
    }
    if (!delays) {
        active.contentBegan = true;
        return true;
    }
    // The task keeps a weak reference: if the finger has lifted by then, the touch is gone or no
    // longer in active_, and nothing is delivered.
    RunLoop::main().postDelayed(kContentTouchDelay, lifetime(),
        [this, touch = std::weak_ptr<UITouch>(active.touch)] { deliverDelayedBegin(touch); });
    return false;
}

void UIWindow::deliverDelayedBegin(const std::weak_ptr<UITouch>& touch)
{
    const UITouchRef held = touch.lock();
    ActiveTouch* active = held != nullptr ? find(held.get()) : nullptr;
    // The delay has been overtaken when the finger lifted, a scroll view took it, or a second
    // finger or an unwanted drag brought the begin forward.
    if (active == nullptr || active->taken || active->contentBegan) {
        return;
    }
    active->contentBegan = true;
    deliver({held}, UITouchPhase::Began, currentEvent(RunLoop::main().now()));
}

// The innermost watcher that sees a drag it can make takes the touch, unless the view already
// tracks it and may not lose it; then the view keeps it and no scroll view moves.
bool UIWindow::watchMoved(ActiveTouch& active)
{
    const UITouch& touch = *active.touch;
    if (active.taken) {
        if (const auto owner = active.owner.lock()) {
            owner->touchMoved(touch);
            // A touch taken as it came down, to stop a glide, has not begun a drag yet; that
            // happens here once the movement is enough for its owner.
            if (owner->dragWouldBegin(touch)) {
                owner->beginDrag(touch);
            }
        }
        return false;
    }
    for (const auto& watcher : std::vector(active.watchers)) {
        const auto scroller = watcher.lock();
        if (scroller == nullptr || !scroller->watches(touch)) {
            continue;
        }
        scroller->touchMoved(touch);
        if (!scroller->dragWouldBegin(touch)) {
            continue;
        }
        // A view that has heard the begin loses the touch only if the scroll view may cancel
        // content touches and agrees for this view. While the begin is delayed there is nothing to
        // cancel, so neither is asked.
        if (active.contentBegan &&
            !(scroller->canCancelContentTouches() &&
                scroller->touchesShouldCancelInContentView(touch.view()))) {
            // All watchers give up, the outer ones too, and the cleared list makes that last until
            // the finger lifts. The move then goes on to the view.
            for (const auto& other : active.watchers) {
                if (const auto stopped = other.lock()) {
                    stopped->stopWatching();
                }
            }
            active.watchers.clear();
            break;
        }
        // Comes before beginDrag, so the view hears its cancel before the content starts to move.
        takeOver(active, scroller);
        scroller->beginDrag(touch);
        return false;
    }
    const bool watched =
        std::any_of(active.watchers.begin(), active.watchers.end(), [&touch](const auto& w) {
            const auto scroller = w.lock();
            return scroller != nullptr && scroller->watches(touch);
        });
    if (!active.contentBegan && !watched) {
        // No scroll view wants this drag (it goes a way none of them moves): the view has it now.
        active.contentBegan = true;
        deliver({active.touch}, UITouchPhase::Began, currentEvent(RunLoop::main().now()));
    }
    // While the begin is still held back the move is not passed on; the view starts later with the
    // touch at its latest place.
    return active.contentBegan;
}

void UIWindow::takeOver(ActiveTouch& active, const std::shared_ptr<UIScrollView>& scroller)
{
    const UITouchRef touch = active.touch;
    if (active.contentBegan) {
        // The strong reference keeps the view alive through its own handler, which may remove it
        // from the tree.
        if (const auto view = touch->view() ? touch->view()->shared_from_this() : nullptr) {
            view->touchesCancelled({touch}, currentEvent(RunLoop::main().now()));
        }
    }
    for (const auto& watcher : active.watchers) {
        const auto other = watcher.lock();
        if (other != nullptr && other != scroller) {
            other->stopWatching();
        }
    }
    active.watchers.clear();
    active.taken = true;
    active.owner = scroller;
    touch->handOver(scroller);
}

// Serves ended and cancelled fingers alike; the touch already carries its new phase. A taken
// finger concerns just its owner, any other one all its watchers.
void UIWindow::watchLifted(ActiveTouch& active)
{
    if (active.taken) {
        if (const auto owner = active.owner.lock()) {
            owner->touchLifted(*active.touch);
        }
        return;
    }
    for (const auto& watcher : std::vector(active.watchers)) {
        if (const auto scroller = watcher.lock()) {
            scroller->touchLifted(*active.touch);
        }
    }
}

// False lets the touch go on to the normal hit test, also when the one candidate found did not
// scroll.
bool UIWindow::statusBarTapped(Point screenLocation)
{
    if (UIApplication::sharedApplication().isStatusBarHidden() ||
        screenLocation.y >= UIScreen::kStatusBarHeight) {
        return false;
    }
    std::vector<UIScrollView*> candidates;
    const auto visit = [&candidates](const auto& self, UIView* view) -> void {
        // Stops at a hidden view with its whole subtree, so scroll views on a hidden screen do not
        // make the choice ambiguous.
        if (view->isHidden()) {
            return;
        }
        if (auto* scroller = dynamic_cast<UIScrollView*>(view);
            scroller != nullptr && scroller->scrollsToTop()) {
            candidates.push_back(scroller);
        }
        for (const auto& subview : view->subviews()) {
            self(self, subview.get());
        }
    };
    visit(visit, this);
    // With more than one the choice would be a guess, so none scrolls.
    return candidates.size() == 1 && candidates.front()->scrollToTop();
}

// The innermost view under the pointer that the wheel moves: a scroll view's content or a
// picker's wheel.
bool UIWindow::sendScrollWheel(Point location, Point delta)
{
    const Point point = convertPointFromView(location, nullptr);
    // A scroll view that cannot move by this delta passes the wheel outwards, so an inner list at
    // its end lets the outer one scroll.
    for (UIView* view = hitTest(point, nullptr); view != nullptr; view = view->superview()) {
        auto* scroller = dynamic_cast<UIScrollView*>(view);
        auto* picker = dynamic_cast<UIPickerView*>(view);
        if ((scroller != nullptr && scroller->scrollByWheel(delta)) ||
            (picker != nullptr &&
                picker->turnByWheel(picker->convertPointFromView(point, this), delta.y))) {
            return true;
        }
    }
    return false;
}

// Sends cancel reports down the normal path, so scroll views hear the lift as well. The reports
// are gathered first because sendTouches erases from active_.
void UIWindow::cancelAllTouches()
{
    std::vector<Finger> fingers;
    for (const ActiveTouch& active : active_) {
        fingers.push_back({active.id, active.touch->windowLocation(), UITouchPhase::Cancelled});
    }
    sendTouches(fingers);
}

// Each view gets one call with its own touches of the phase, in the order they came down.
void UIWindow::deliver(const UITouchSet& touches, UITouchPhase phase, const UIEvent& event)
{
    // Strong references to all receivers are taken before the first call, since one view's handler
    // may remove another.
    std::vector<std::shared_ptr<UIView>> views;
    for (const UITouchRef& touch : touches) {
        UIView* view = touch->view();
        if (view != nullptr && std::none_of(views.begin(), views.end(), [view](const auto& v) {
                return v.get() == view;
            })) {
            views.push_back(view->shared_from_this());
        }
    }
    for (const auto& view : views) {
        UITouchSet own;
        std::copy_if(touches.begin(), touches.end(), std::back_inserter(own),
            [&view](const UITouchRef& t) { return t->view() == view.get(); });
        switch (phase) {
        case UITouchPhase::Began: view->touchesBegan(own, event); break;
        case UITouchPhase::Moved: view->touchesMoved(own, event); break;
        case UITouchPhase::Ended: view->touchesEnded(own, event); break;
        case UITouchPhase::Cancelled: view->touchesCancelled(own, event); break;
        case UITouchPhase::Stationary: break;
        }
    }
}

UIWindowLayer UIWindow::layerOf(const UIView* view) const
{
    for (const Overlay& overlay : overlays_) {
        if (overlay.view.lock().get() == view) {
            return overlay.layer;
        }
    }
    return UIWindowLayer::Screens;
}

void UIWindow::addOverlay(const std::shared_ptr<UIView>& view, UIWindowLayer layer)
{
    // Drops dead entries and the view's own former one, so adding a view again moves it to the new
    // layer.
    std::erase_if(
        overlays_, [&view](const Overlay& o) { return o.view.expired() || o.view.lock() == view; });
    overlays_.push_back({view, layer});
    // Finds the lowest subview of a higher layer. With a screen, an alert and the keyboard in
    // place, a pop-up goes below the alert, while a second alert goes below the keyboard and so
    // above the first. The view itself is skipped, as it may already be a subview.
    const auto above = std::find_if(subviews().begin(), subviews().end(),
        [&](const std::shared_ptr<UIView>& v) { return v != view && layerOf(v.get()) > layer; });
    if (above == subviews().end()) {
        addSubview(view);
    } else {
        insertSubviewBelow(view, above->get());
    }
}

UIView* UIWindow::firstResponder() const
{
    UIView* view = firstResponder_.lock().get();
    // Checked at each reading, so a view that leaves the window needs no call to stop being first
    // responder, and counts again if it returns.
    return view != nullptr && view->window() == this ? view : nullptr;
}

void UIWindow::setFirstResponder(UIView* view)
{
    firstResponder_ = view != nullptr ? view->weak_from_this() : std::weak_ptr<UIView>();
}
