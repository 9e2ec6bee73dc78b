#pragma once

#include "Market/ViewController/FuturesMinuteViewController.h"
#include "UIKit/UIApplication.h"

class ViewBaseController;

// What the futures screen's landscape pages do when the platform shows or turns them as screens
// of their own. Their host embeds them and sends them none of this (it lays out, turns and
// refreshes them itself); a page pushed by itself would get it.
namespace futures_landscape_turn {

// The page's root view laid across an upright screen: centred on it, given a quarter turn while
// the status bar still stands upright (the other way round when upside down), none in
// landscape; the navigation and status bars hidden.
void turnToLandscape(ViewBaseController& page);

// Turned to landscape the page stays, bars hidden and its view unturned; turned upright it
// leaves for the futures chart screen, which shows `shown` (false is returned in landscape).
bool leaveUnlessLandscape(ViewBaseController& page, UIInterfaceOrientation orientation,
    FuturesMinuteViewController::Page shown);

}  // namespace futures_landscape_turn
