/*
 * Sends touches up the responder chain. Each begin leaves a note on the touch of the responder it
 * is handed to, and moves, ends and cancellations share one filter that reads those notes back, so
 * both halves must use the same next responder.
 */
#include "UIKit/UIResponder.h"

#include <algorithm>

void UIResponder::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    if (UIResponder* next = nextResponder()) {
        for (const UITouchRef& touch : touches) {
            // Noted before the begin is handed over, so the record stands while the next responder
            // handles it.
            touch->noteBeganReached(*next);
        }
        next->touchesBegan(touches, event);
    }
}

// A responder that took a touch's begin for itself keeps the rest of it from the chain above.
template <typename Call> void UIResponder::passOn(const UITouchSet& touches, Call call) const
{
    UIResponder* next = nextResponder();
    if (next == nullptr) {
        return;
    }
    UITouchSet reached;
    // Of two moving touches where one had its begin passed on, just that one goes up.
    std::copy_if(touches.begin(), touches.end(), std::back_inserter(reached),
        [next](const UITouchRef& touch) { return touch->beganReached(*next); });
    if (!reached.empty()) {
        call(*next, reached);
    }
}

void UIResponder::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    passOn(touches,
        [&](UIResponder& next, const UITouchSet& reached) { next.touchesMoved(reached, event); });
}

void UIResponder::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    passOn(touches,
        [&](UIResponder& next, const UITouchSet& reached) { next.touchesEnded(reached, event); });
}

void UIResponder::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    passOn(touches, [&](UIResponder& next, const UITouchSet& reached) {
        next.touchesCancelled(reached, event);
    });
}
