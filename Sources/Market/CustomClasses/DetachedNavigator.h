#pragma once

#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/ScreenNavigator.h"

#include <cstdint>
#include <optional>

// The navigator while no screen manager lives (before start-up, in tests of the jumps'
// requests): it opens nothing and finds no screen, and keeps the screens' memory of its own.
class DetachedNavigator : public ScreenNavigator {
public:
    void switchCurView(int viewId, const std::optional<int32_t>& userInfo) override;
    bool popViewEx(bool, ScreenId) override { return false; }
    void popView(bool) override {}
    void popToRootView() override {}
    void popToRootView(bool) override {}
    UIViewController* screenIn(ScreenId) const override { return nullptr; }
    UIViewController* topScreen() const override { return nullptr; }
    ScreenMemory& memory() override { return memory_; }
    void cancelAutoSwitch() override {}

private:
    ScreenMemory memory_;
};
