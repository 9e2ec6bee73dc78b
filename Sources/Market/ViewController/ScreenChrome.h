#pragma once

#include "Market/CustomClasses/FunctionMenuItems.h"
#include "Market/ViewController/FootIndexStrip.h"

#include <optional>

class ViewBaseController;

// What a market screen shows around its content, as data: the bottom tool bar, the index strip
// standing on it, the function menu behind it and the navigation bar's right button. A screen
// names the parts it has in its loadSelfView, once its root view is set, and addScreenChrome
// builds them; the taps reach the base's hooks (toolbarAction, btnAction for both strip buttons,
// menuItemClick, findStock or saveAction).
struct ScreenChrome {
    enum class Toolbar { None, AtFoot };
    enum class Strip { None, AtFoot };
    enum class RightButton { None, Search, Save };

    Toolbar toolbar = Toolbar::None;
    Strip strip = Strip::None;
    std::optional<FunctionMenuItems> menu = std::nullopt;
    RightButton rightButton = RightButton::None;
};

// Builds the chrome on the screen's view: the tool bar at the upright screen's foot, the strip
// and its ticker over it, the menu hidden behind the tool bar, then the right button. Returns
// the strip, empty when the chrome has none.
FootIndexStrip addScreenChrome(ViewBaseController& screen, const ScreenChrome& chrome);
