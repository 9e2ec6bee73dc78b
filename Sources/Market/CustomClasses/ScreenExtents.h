#pragma once

#include "UIKit/UIScreen.h"

#include <algorithm>

// The screen's long and short sides, whichever way it is turned: the list screens lay out their
// portrait frames from these.
struct ScreenExtents {
    double longSide, shortSide;
};

inline ScreenExtents screenExtents()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    return {std::max(bounds.width, bounds.height), std::min(bounds.width, bounds.height)};
}
