#pragma once

#include "Market/CustomClasses/ScreenId.h"

#include <cstdint>
#include <optional>

class UIViewController;

// How screens open and close each other: by screen id, through the one screen manager of the
// run. The toolkit knows the manager only through this interface; the manager installs itself
// while it lives, and with none installed every jump does nothing.
class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;

    // The installed navigator, or null.
    static ScreenNavigator* current();
    // Installs the navigator; the same object uninstalls itself with nullptr.
    static void install(ScreenNavigator* navigator);

    // Opens the screen of the id (a slot, a list id or a menu id) with at most one configuration
    // number.
    virtual void switchCurView(int viewId, const std::optional<int32_t>& userInfo) = 0;
    // Pops back to the slot's screen; false, with nothing changed, when it is not on the stack.
    virtual bool popViewEx(bool animated, ScreenId slot) = 0;
    virtual void popView(bool animated) = 0;
    // Back to the home screen, the screens above it dropping their views first.
    virtual void popToRootView() = 0;
    // Back to the home screen with the navigation bar shown or hidden.
    virtual void popToRootView(bool showBar) = 0;
    // The screen kept in the slot; null while its screen is not built.
    virtual UIViewController* screenIn(ScreenId slot) const = 0;
    // The screen on top of the navigation stack, or null.
    virtual UIViewController* topScreen() const = 0;
};
