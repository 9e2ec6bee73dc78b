#pragma once

#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UIView;
class UIViewController;
class ViewBaseController;

// What the list screens (own stocks, sectors, futures products) share of their layout and of
// turning with the device.

namespace list_screen {

constexpr double kStripHeight = 31;
// From the foot of the screen (its long side upright) to the top of the kinds strip, which
// stands on the index strip.
constexpr double kStripGap = bottom_bars::kIndexStripGap + kStripHeight;
// Turned, from the foot of the screen to the top of the kinds strip.
constexpr double kLandscapeStripGap = 84;
// The turned layout was made for a navigation bar of 32 points; ours keeps its upright height,
// so the strips and the list give up the difference to stay on the screen.
constexpr double kTurnedLift = UINavigationBar::kHeight - 32;

}  // namespace list_screen

// The screen's black root view, set on it: the application frame's width, its height less the
// navigation bar.
std::shared_ptr<UIView> setListScreenRoot(UIViewController& screen);

// On each turn of the status bar while `screen` is on display: the orientation taken into
// `held`, `relayOut` told whether it changed, the screen's menu put away. Screens off display lay
// out as they appear. The observer is keyed by the screen: its destructor's removeObserver(this)
// ends it.
void relayOutOnTurnsWhileShown(ViewBaseController& screen, UIInterfaceOrientation& held,
    std::function<void(bool turned)> relayOut);

// The grid's title with its page counter, heard once the grid took its answer, into the
// screen's title view; a screen still without a title takes `untitled`.
void showCountedTitle(
    ViewBaseController& screen, const std::string& counted, const std::string& untitled);
// The name in a counted title, before the counter.
std::string countedName(const std::string& counted);

// The status bar's orientation into `held`, the one the screen lays out for; whether it differs
// from the one held before.
bool takeStatusBarOrientation(UIInterfaceOrientation& held);

// As a list screen appears or turns: the grid started over in the order `sortId` (direction 0)
// when the screen was asked to (`resetStatus` 1, then cleared), else drawn again when the screen
// turned meanwhile.
template <class Grid>
void refreshGridAsShown(Grid& grid, int& resetStatus, bool turned, int sortId = 0)
{
    if (resetStatus == 1) {
        resetStatus = 0;
        grid.clearViewData();
        grid.reset();
        grid.setSortOrder(sortId, 0);
        grid.buildListHeader();
        grid.markSortColumn();
    } else if (!turned) {
        return;
    }
    grid.reloadTitle();
    grid.reloadContents();
}

// The strip of list kinds above the tool bar, without its arrow buttons, its items `itemWidth`
// wide, answering to `screen` and added to `root`.
template <class Screen>
std::shared_ptr<ScrollViewToolBar> addListStrip(
    UIView& root, const Rect& frame, double itemWidth, Screen& screen)
{
    auto strip = std::make_shared<ScrollViewToolBar>(frame, &screen);
    strip->setBtn1Hidden(true);
    strip->setBtn2Hidden(true);
    strip->setItemWidthInBar(itemWidth);
    strip->attach(&screen);
    root.addSubview(strip);
    return strip;
}
