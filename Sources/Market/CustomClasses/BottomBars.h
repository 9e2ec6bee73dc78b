#pragma once

#include "Market/CustomClasses/IndexStrip.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScreen.h"

// The bars at the foot of an upright market screen, measured from the foot of the screen (its
// long side): the bottom tool bar under the screen's content, and the index strip standing on it.
namespace bottom_bars {

constexpr double kToolbarHeight = 40;
// The status bar and the navigation bar above the screen's view, then the tool bar itself.
constexpr double kToolbarGap =
    UIScreen::kStatusBarHeight + UINavigationBar::kHeight + kToolbarHeight;
constexpr double kIndexStripGap = kToolbarGap + IndexStrip::kHeight;

}  // namespace bottom_bars
