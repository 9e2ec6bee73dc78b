/*
 * Gives a list screen its black root view, relays status bar turns to its layout, and shows or
 * takes apart titles that carry a page counter. The held orientation belongs to the caller: the
 * turn handler compares it with the current one, overwrites it, and tells `relayOut` whether they
 * differed.
 */
#include "Market/ViewController/ListScreenLayout.h"

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <utility>

std::shared_ptr<UIView> setListScreenRoot(UIViewController& screen)
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root =
        std::make_shared<UIView>(Rect{0, 0, app.width, app.height - UINavigationBar::kHeight});
    root->setBackgroundColor(UIColor::black());
    screen.setView(root);
    return root;
}

void relayOutOnTurnsWhileShown(ViewBaseController& screen, UIInterfaceOrientation& held,
    std::function<void(bool turned)> relayOut)
{
    NotificationCenter::defaultCenter().addObserver(&screen,
        UIApplicationDidChangeStatusBarOrientationNotification,
        [&screen, &held, relayOut = std::move(relayOut)](const Notification&) {
            // Returning before the take leaves `held` at the old orientation, so the screen's next
            // take still reports the turn.
            if (!screen.isViewLoaded() || screen.view()->window() == nullptr)
                return;
            relayOut(takeStatusBarOrientation(held));
            screen.removeMenuView();
        });
}

void showCountedTitle(
    ViewBaseController& screen, const std::string& counted, const std::string& untitled)
{
    screen.titleC->setTitleText(counted);
    if (screen.title().empty())
        screen.setTitle(untitled);
}

std::string countedName(const std::string& counted)
{
    // "Name 1/5" has its first space at 4 and gives "Name"; with no space, find returns npos and
    // the whole text comes back.
    return counted.substr(0, counted.find(' '));
}

bool takeStatusBarOrientation(UIInterfaceOrientation& held)
{
    const UIInterfaceOrientation now = UIApplication::sharedApplication().statusBarOrientation();
    const bool turned = now != held;
    held = now;
    return turned;
}
