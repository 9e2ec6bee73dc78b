/*
 * Passes the window's one first responder pointer between views; a view takes it only once the
 * current holder has agreed to resign.
 */
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

bool UIView::becomeFirstResponder()
{
    UIWindow* home = window();
    if (home == nullptr || !canBecomeFirstResponder()) {
        return false;
    }
    if (isFirstResponder()) {
        return true;
    }
    if (UIView* current = home->firstResponder();
        current != nullptr && !current->resignFirstResponder()) {
        return false;
    }
    home->setFirstResponder(this);
    return true;
}

bool UIView::resignFirstResponder()
{
    if (!isFirstResponder()) {
        return true;
    }
    if (!canResignFirstResponder()) {
        return false;
    }
    // A first responder has a window, as isFirstResponder has just checked, so this needs no null
    // test.
    window()->setFirstResponder(nullptr);
    return true;
}

bool UIView::isFirstResponder() const
{
    const UIWindow* home = window();
    return home != nullptr && home->firstResponder() == this;
}
