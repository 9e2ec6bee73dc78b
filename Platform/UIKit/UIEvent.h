#pragma once

#include "UIKit/UITouch.h"

// The touches on the screen at one moment: every finger down, whichever view it belongs to,
// including those that lift in this event.
class UIEvent {
public:
    UIEvent(UITouchSet touches, double timestamp)
        : touches_(std::move(touches))
        , timestamp_(timestamp)
    {
    }

    const UITouchSet& allTouches() const { return touches_; }
    UITouchSet touchesForView(const UIView* view) const;
    double timestamp() const { return timestamp_; }

private:
    UITouchSet touches_;
    double timestamp_ = 0;
};
