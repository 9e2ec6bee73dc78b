/*
 * Builds only the parts the chrome description names, in a fixed order and through the screen's
 * own helpers, and hands the strip back to the caller.
 */
#include "Market/ViewController/ScreenChrome.h"

#include "Market/CustomClasses/ViewBaseController.h"

FootIndexStrip addScreenChrome(ViewBaseController& screen, const ScreenChrome& chrome)
{
    // view() is dereferenced without a check, so it has to yield a view by now.
    UIView& root = *screen.view();
    if (chrome.toolbar == ScreenChrome::Toolbar::AtFoot)
        screen.addBottomToolbar(root);
    FootIndexStrip foot;
    if (chrome.strip == ScreenChrome::Strip::AtFoot)
        foot = addFootIndexStrip(root, screen, &ViewBaseController::btnAction);
    if (chrome.menu)
        screen.addFunctionMenu(*chrome.menu);
    switch (chrome.rightButton) {
    case ScreenChrome::RightButton::None: break;
    case ScreenChrome::RightButton::Search: screen.showNavRightBtn(); break;
    case ScreenChrome::RightButton::Save: screen.showNavRightSaveBtn(); break;
    }
    return foot;
}
