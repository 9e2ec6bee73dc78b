#pragma once

#include "UIKit/UISegmentedControl.h"

#include <memory>
#include <string>

// The right-hand button of the screens' navigation bars ("查询", "保存"): a one-segment
// momentary control, 45 x 30, grey on a clear background. Its taps come as value changes.
std::shared_ptr<UISegmentedControl> makeNavigationBarButton(const std::string& title);
