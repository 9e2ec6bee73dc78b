/*
 * Picks out, in their order, the event's touches that belong to one view.
 */
#include "UIKit/UIEvent.h"

UITouchSet UIEvent::touchesForView(const UIView* view) const
{
    UITouchSet found;
    for (const UITouchRef& touch : touches_) {
        if (touch->view() == view) {
            found.push_back(touch);
        }
    }
    return found;
}
