/*
 * Relays status bar turns to a screen on display, using an orientation the caller holds and shares
 * with the handler by reference.
 */
#include "Market/ViewController/ListScreenTurns.h"

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <utility>

void relayOutOnTurnsWhileShown(ViewBaseController& screen, UIInterfaceOrientation& held,
    std::function<void(bool turned)> relayOut)
{
    NotificationCenter::defaultCenter().addObserver(&screen,
        UIApplicationDidChangeStatusBarOrientationNotification,
        [&screen, &held, relayOut = std::move(relayOut)](const Notification&) {
            // The view is asked for only once loaded, and a view without a window skips the take,
            // leaving `held` unchanged.
            if (!screen.isViewLoaded() || screen.view()->window() == nullptr)
                return;
            relayOut(takeStatusBarOrientation(held));
            screen.removeMenuView();
        });
}

bool takeStatusBarOrientation(UIInterfaceOrientation& held)
{
    const UIInterfaceOrientation now = UIApplication::sharedApplication().statusBarOrientation();
    // Compared before `held` is overwritten, so a second call without a turn between gives false.
    const bool turned = now != held;
    held = now;
    return turned;
}
