/*
 * Follows a finger from touch down to lift or cancel and reports it as event bits to registered
 * actions. Each touch method updates the tracking flags first, then calls its tracking hook, and
 * sends events last, so hooks and actions see the new state. Moves, lifts and cancels are ignored
 * unless a touch down started tracking. The flags for enabled, selected and highlighted combine
 * into the state that subclasses draw from.
 */
#include "UIKit/UIControl.h"

#include <algorithm>

namespace {

// How far beyond its edges a finger still counts as on the control.
constexpr double kTouchSlop = 70;

}  // namespace

UIControl::UIControl(const Rect& frame)
    : UIView(frame)
{
}

// Registrations are not merged: adding the same target and action twice makes it run twice.
void UIControl::addTarget(std::weak_ptr<const void> target, Action action, unsigned events)
{
    if (action == nullptr || events == 0) {
        return;
    }
    actions_.push_back({std::move(target), std::move(action), events});
}

// Clears only the given bits, so an action registered for touch up inside and outside can lose one
// and keep the other. It is dropped once no bits remain.
void UIControl::removeTarget(const std::weak_ptr<const void>& target, unsigned events)
{
    for (Registration& registration : actions_) {
        // Neither pointer ordering before the other means both share one owner. This comparison
        // also works after the target has gone, when lock() could no longer identify it.
        if (!registration.target.owner_before(target) &&
            !target.owner_before(registration.target)) {
            registration.events &= ~events;
        }
    }
    std::erase_if(actions_, [](const Registration& r) { return r.events == 0; });
}

// An action may remove targets, or dismiss and so destroy the control: the walk goes over a
// copy and stops once the control itself has gone.
void UIControl::sendActionsForControlEvents(unsigned events)
{
    // Additions and removals made by an action therefore take effect from the next send, though a
    // target that dies meanwhile is still skipped below.
    const std::vector<Registration> snapshot = actions_;
    const std::weak_ptr<const void> self = lifetime();
    for (const Registration& registration : snapshot) {
        if (self.expired()) {
            return;
        }
        // One matching bit is enough, and the action runs once per send even when several match,
        // as with touch down and its repeat sent together.
        if ((registration.events & events) == 0 || registration.target.expired()) {
            continue;
        }
        registration.action(*this);
    }
}

void UIControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected)
{
    selected_ = selected;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted)
{
    // Dragging sets the same value on every move; stopping here avoids needless redraws.
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// The flags are independent bits: a disabled, selected control gives 2 | 4 = 6.
unsigned UIControl::state() const
{
    unsigned state = UIControlStateNormal;
    if (highlighted_) {
        state |= UIControlStateHighlighted;
    }
    if (!enabled_) {
        state |= UIControlStateDisabled;
    }
    if (selected_) {
        state |= UIControlStateSelected;
    }
    return state;
}

// A disabled control takes no touches, and neither do the views inside it: the control answers
// for its whole area.
UIView* UIControl::hitTest(Point point, const UIEvent* event)
{
    UIView* hit = UIView::hitTest(point, event);
    if (hit == nullptr || !enabled_) {
        return nullptr;
    }
    return hit;
}

// The reach includes its limits: for bounds from 0 to 100 across, x from -70 to 170 counts as
// inside.
bool UIControl::isNearBounds(Point point) const
{
    const Rect& b = bounds();
    return point.x >= b.x - kTouchSlop && point.x <= b.maxX() + kTouchSlop &&
        point.y >= b.y - kTouchSlop && point.y <= b.maxY() + kTouchSlop;
}

void UIControl::beginTracking(const UITouch&)
{
    setHighlighted(true);
}

void UIControl::continueTracking(const UITouch&)
{
    setHighlighted(touchInside_);
}

void UIControl::endTracking(const UITouch&)
{
    setHighlighted(false);
}

void UIControl::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    // Holding a reference keeps a shared control alive until this method returns, even if an
    // action drops its last other owner. The other touch methods do the same.
    const auto keep = weak_from_this().lock();
    const UITouch& touch = *touches.front();
    tracking_ = true;
    touchInside_ = true;
    beginTracking(touch);
    sendActionsForControlEvents(touch.tapCount() > 1
            ? UIControlEventTouchDown | UIControlEventTouchDownRepeat
            : UIControlEventTouchDown);
}

void UIControl::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    const auto keep = weak_from_this().lock();
    if (!tracking_) {
        return;
    }
    const UITouch& touch = *touches.front();
    const bool wasInside = touchInside_;
    // This must be updated before continueTracking(), which takes the highlight from it.
    touchInside_ = isNearBounds(touch.locationInView(this));
    continueTracking(touch);
    unsigned events = touchInside_ ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // Crossing the limit adds enter or exit to the drag event: moving from 60 to 80 beyond the
    // edge sends drag outside together with drag exit.
    if (wasInside != touchInside_) {
        events |= touchInside_ ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    }
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    const auto keep = weak_from_this().lock();
    if (!tracking_) {
        return;
    }
    const UITouch& touch = *touches.front();
    // Cleared before the hook and the actions, so isTracking() is already false when they run.
    tracking_ = false;
    // The place where the finger lifts decides between inside and outside, even if no move
    // reported it.
    touchInside_ = isNearBounds(touch.locationInView(this));
    endTracking(touch);
    sendActionsForControlEvents(
        touchInside_ ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet& touches, const UIEvent&)
{
    const auto keep = weak_from_this().lock();
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // A cancelled touch counts as outside wherever the finger was, and sends cancel instead of a
    // touch up.
    touchInside_ = false;
    endTracking(*touches.front());
    sendActionsForControlEvents(UIControlEventTouchCancel);
}
