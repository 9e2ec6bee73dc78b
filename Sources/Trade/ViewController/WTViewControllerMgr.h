#pragma once

#include "Trade/View/TradeFunction.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class UINavigationController;
class UIViewController;

// The trade screens by slot; each is made once and kept for the whole run.
enum class TradeSlot : int {
    Assets = 0,
    OrderEntry = 1,
    OrderLists = 2,
    DealReport = 3,
    Transfer = 4,
    PasswordChange = 5,
};

// Owns the trade screens and opens them on the application delegate's navigation controller,
// as the screen manager does for the market screens. It exchanges nothing with any server.
class WTViewControllerMgr {
public:
    static constexpr std::size_t kSlotCount = 6;
    // The view type order entry opens in from the grid and the tool bars.
    static constexpr int32_t kOrderEntryViewType = 2;

    static WTViewControllerMgr& Instance();
    // Lets the trade screens go (the end of the run, and tests).
    static void destroyInstance();

    // Opens the slot's screen, animated: order entry takes the user info as its view type, the
    // order lists as their list kind and always reset on appearing. A slot outside 0-5 or
    // without a screen opens nothing, and a screen already on the stack is not pushed again.
    void switchCurView(int slot, const std::optional<int32_t>& userInfo);
    void switchCurView(TradeSlot slot, const std::optional<int32_t>& userInfo)
    {
        switchCurView(int(slot), userInfo);
    }
    // Back from the top screen (the password screen's way out).
    void popView(bool animated);
    // The rest of the manager's ways round the stack, which no trade screen takes.
    // Pops back to the slot's screen; false, with nothing changed, when it is not on the stack.
    bool popViewEx(bool animated, TradeSlot slot);
    // Back to the root screen at once.
    void popToRootView();
    // Takes the screen off the navigation controller when it is that controller's top screen
    // (the root stays).
    static void popView2(UINavigationController& navigation, const UIViewController& screen);
    // Whether the slot's screen is on the application's navigation stack.
    bool isExistView(TradeSlot slot) const;

    std::shared_ptr<UIViewController>& screenAt(TradeSlot slot)
    {
        return view_array[std::size_t(slot)];
    }
    const std::shared_ptr<UIViewController>& screenAt(TradeSlot slot) const
    {
        return view_array[std::size_t(slot)];
    }

    std::array<std::shared_ptr<UIViewController>, kSlotCount> view_array;

private:
    WTViewControllerMgr();
    static UINavigationController* navigation();
};
