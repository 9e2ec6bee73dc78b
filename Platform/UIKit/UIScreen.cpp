/*
 * Works out the screen's rectangles afresh on each call from the shared application's orientation
 * and status bar state, so callers should not hold on to them.
 */
#include "UIKit/UIScreen.h"

#include "UIKit/UIApplication.h"

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

Rect UIScreen::bounds() const
{
    if (isLandscape(UIApplication::sharedApplication().statusBarOrientation())) {
        return {0, 0, kLongSide, kShortSide};
    }
    return {0, 0, kShortSide, kLongSide};
}

Rect UIScreen::applicationFrame() const
{
    const Rect screen = bounds();
    if (UIApplication::sharedApplication().isStatusBarHidden()) {
        return screen;
    }
    // Upright with the bar shown this gives {0, 20, 320, 460}.
    return {0, kStatusBarHeight, screen.width, screen.height - kStatusBarHeight};
}
