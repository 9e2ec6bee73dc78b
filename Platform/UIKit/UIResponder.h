#pragma once

#include "UIKit/UITouch.h"

class UIEvent;

// Something that can take touches. What a responder does not handle goes to its next
// responder: a view's is its screen (when it is a screen's root view) or else its superview.
class UIResponder {
public:
    virtual ~UIResponder() = default;

    virtual UIResponder* nextResponder() const { return nullptr; }

    // Each passes the touches on to the next responder; override to handle them.
    virtual void touchesBegan(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesMoved(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesEnded(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesCancelled(const UITouchSet& touches, const UIEvent& event);
};
