#include "UIKit/UITouch.h"

#include "UIKit/UIView.h"

UITouch::UITouch(std::weak_ptr<UIView> view, Point windowLocation, double timestamp, int tapCount)
    : view_(std::move(view)),
      location_(windowLocation),
      previous_(windowLocation),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

Point UITouch::locationInView(const UIView* view) const {
    return view == nullptr ? location_ : view->convertPointFromView(location_, nullptr);
}

Point UITouch::previousLocationInView(const UIView* view) const {
    return view == nullptr ? previous_ : view->convertPointFromView(previous_, nullptr);
}

void UITouch::update(UITouchPhase phase, Point windowLocation, double timestamp) {
    previous_ = location_;
    location_ = windowLocation;
    phase_ = phase;
    timestamp_ = timestamp;
}
