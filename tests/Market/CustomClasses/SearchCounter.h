#pragma once

#include "Market/CustomClasses/ScreenId.h"
#include "Market/CustomClasses/ScreenNavigator.h"

#include <cstdint>
#include <optional>

// Counts the search screens opened; every other move of the screens is ignored.
class SearchCounter : public ScreenNavigator {
public:
    void switchCurView(int viewId, const std::optional<int32_t>&) override
    {
        searchesOpened += viewId == int(ScreenId::Keypad) ? 1 : 0;
    }
    bool popViewEx(bool, ScreenId) override { return false; }
    void popView(bool) override {}
    void popToRootView() override {}
    void popToRootView(bool) override {}
    UIViewController* screenIn(ScreenId) const override { return nullptr; }
    UIViewController* topScreen() const override { return nullptr; }
    int searchesOpened = 0;
};
