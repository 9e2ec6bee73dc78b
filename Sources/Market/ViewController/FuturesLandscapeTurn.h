#pragma once

#include "Market/ViewController/FuturesMinuteViewController.h"
#include "UIKit/UIApplication.h"

class UINavigationController;
class UIView;

// What the futures screen's landscape halves do when their pair is shown or turned as a screen
// of its own. Their host embeds the pair and sends it none of this (it lays out, turns and
// refreshes the halves itself). `navigation` is the host's, null while it has none.
namespace futures_landscape_turn {

// The half's root view laid across an upright screen: centred on it, given a quarter turn
// while the status bar still stands upright (the other way round when upside down), none in
// landscape; the navigation and status bars hidden.
void turnToLandscape(UIView& root, UINavigationController* navigation);

// Turned to landscape the half stays, bars hidden and its view unturned; turned upright it
// leaves for the futures chart screen, which shows `shown` (false is returned in landscape).
bool leaveUnlessLandscape(UIView& root, UINavigationController* navigation,
    UIInterfaceOrientation orientation, FuturesMinuteViewController::Page shown);

}  // namespace futures_landscape_turn
