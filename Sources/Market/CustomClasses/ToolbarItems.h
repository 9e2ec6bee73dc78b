#pragma once

#include "UIKit/UIBarButtonItem.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

// One item of a screen's bottom tool bar: its tag and title.
struct ToolbarEntry {
    int tag;
    const char* title;
};

// The plain items of a bottom tool bar, each a sixth of the screen wide (so a bar of five
// leaves the last sixth free), their taps sent to the action while the target lives.
std::vector<std::shared_ptr<UIBarButtonItem>> makeToolbarItems(
    std::span<const ToolbarEntry> entries, std::weak_ptr<const void> target,
    const std::function<void(UIBarButtonItem&)>& action);
