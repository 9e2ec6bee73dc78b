/*
 * Lays a landscape half across a screen that is still upright, and later decides whether a turn
 * keeps that half or leaves it for the futures chart screen. The page to show travels to that
 * screen through the navigator's memory, not as an argument.
 */
#include "Market/ViewController/FuturesLandscapeTurn.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace futures_landscape_turn {

namespace {

void hideBars(UINavigationController* navigation)
{
    if (navigation != nullptr)
        navigation->setNavigationBarHidden(true, false);
    UIApplication::sharedApplication().setStatusBarHidden(true, false);
}

}  // namespace

void turnToLandscape(UIView& root, UINavigationController* navigation)
{
    const Rect screen = UIScreen::mainScreen().bounds();
    root.setTransform(CGAffineTransform::identity());
    // Half sizes are rounded up, so a width of 375 from x 0 gives a centre at 188. The quarter
    // turn below then pivots on that point.
    root.setCenter(
        {screen.x + std::ceil(screen.width / 2), screen.y + std::ceil(screen.height / 2)});
    switch (UIApplication::sharedApplication().statusBarOrientation()) {
    case UIInterfaceOrientation::Portrait:
        root.setTransform(CGAffineTransform::makeRotation(std::numbers::pi / 2));
        break;
    case UIInterfaceOrientation::PortraitUpsideDown:
        root.setTransform(CGAffineTransform::makeRotation(-std::numbers::pi / 2));
        break;
    case UIInterfaceOrientation::LandscapeRight:
    case UIInterfaceOrientation::LandscapeLeft: break;
    }
    hideBars(navigation);
}

bool leaveUnlessLandscape(UIView& root, UINavigationController* navigation,
    UIInterfaceOrientation orientation, FuturesMinuteViewController::Page shown)
{
    if (isLandscape(orientation)) {
        hideBars(navigation);
        root.setTransform(CGAffineTransform::makeRotation(0));
        return false;
    }
    // Stored before navigating, because the futures screen reads this number in viewWillAppear to
    // choose its page. A screen already on the stack is popped back to; only when that fails is it
    // switched to.
    ScreenNavigator::active().memory().nFuturesMinViewPageNumber = int32_t(shown);
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (navigator != nullptr && !navigator->popViewEx(true, ScreenId::FuturesChart))
        navigator->switchCurView(int(ScreenId::FuturesChart), std::nullopt);
    return true;
}

}  // namespace futures_landscape_turn
