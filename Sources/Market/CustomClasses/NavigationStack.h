#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UINavigationController.h"

// Pops the navigation controller back to the screen, as both screen managers go back to one of
// their slots; false, with nothing changed, without a navigation controller or when the screen
// is not on its stack.
inline bool popBackTo(UINavigationController* nav, const UIViewController* screen, bool animated)
{
    if (!ViewBaseController::_isfindVBCinNav(nav, screen))
        return false;
    nav->popToViewController(screen, animated);
    return true;
}
