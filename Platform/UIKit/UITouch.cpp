/*
 * Keeps a finger's current and previous place in window coordinates and converts them when asked,
 * so the answer follows where the view is at that moment. It also remembers which responders its
 * began call reached, and forgets them when another view takes over.
 */
#include "UIKit/UITouch.h"

#include "UIKit/UIView.h"

#include <algorithm>

UITouch::UITouch(std::weak_ptr<UIView> view, Point windowLocation, double timestamp, int tapCount)
    : view_(std::move(view))
    , location_(windowLocation)
    , previous_(windowLocation)
    , timestamp_(timestamp)
    , tapCount_(tapCount)
{
}

Point UITouch::locationInView(const UIView* view) const
{
    return view == nullptr ? location_ : view->convertPointFromView(location_, nullptr);
}

Point UITouch::previousLocationInView(const UIView* view) const
{
    return view == nullptr ? previous_ : view->convertPointFromView(previous_, nullptr);
}

void UITouch::update(UITouchPhase phase, Point windowLocation, double timestamp)
{
    // Taken before the new location is stored, or both would be the same.
    previous_ = location_;
    location_ = windowLocation;
    phase_ = phase;
    timestamp_ = timestamp;
}

void UITouch::handOver(std::weak_ptr<UIView> view)
{
    view_ = std::move(view);
    beganReached_.clear();
}

void UITouch::noteBeganReached(const UIResponder& responder)
{
    beganReached_.push_back(responder.lifetime());
}

bool UITouch::beganReached(const UIResponder& responder) const
{
    const std::weak_ptr<const void> wanted = responder.lifetime();
    return std::any_of(
        beganReached_.begin(), beganReached_.end(), [&](const std::weak_ptr<const void>& r) {
            // Neither ordering before the other means the same owner, so an entry whose owner is
            // gone cannot match a newer object at its address.
            return !r.owner_before(wanted) && !wanted.owner_before(r);
        });
}
