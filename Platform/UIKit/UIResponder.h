#pragma once

#include "Foundation/RunLoop.h"
#include "UIKit/UITouch.h"

#include <memory>

class UIEvent;

// Something that can take touches. What a responder does not handle goes to its next
// responder: a view's is its screen (when it is a screen's root view) or else its superview.
//
// Work scheduled for a responder (delayed calls, timers, control actions) names its lifetime as
// the target, so none of it runs once the view or screen is gone.
class UIResponder {
public:
    virtual ~UIResponder() = default;

    std::weak_ptr<const void> lifetime() const { return lifetime_.weak(); }

    virtual UIResponder* nextResponder() const { return nullptr; }

    // Each passes the touches on to the next responder; override to handle them. Moves, ends
    // and cancellations are passed on only for touches whose begin was passed on too.
    virtual void touchesBegan(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesMoved(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesEnded(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesCancelled(const UITouchSet& touches, const UIEvent& event);

private:
    template <typename Call> void passOn(const UITouchSet& touches, Call call) const;

    LifetimeToken lifetime_;
};
