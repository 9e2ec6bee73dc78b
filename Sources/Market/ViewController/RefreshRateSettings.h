#pragma once

#include "Market/ViewController/AccountFormScreen.h"

#include <array>
#include <memory>

class UILabel;
class UISlider;

// How often the engine's refresh timers 1 to 4 fire (quote lists, minute charts, K-lines, the
// home page's own stocks), in whole seconds on four sliders. Nothing changes until "保存": then
// each timer whose whole seconds changed gets the new interval plus its own tenth of a second
// (so the four never fire together) and is restarted by the engine, which stores it.
class RefreshRateSettings : public AccountFormScreen {
public:
    static constexpr int kTimers = 4;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void saveAction(UIControl& sender) override;

    UISlider& slider(int timer) const { return *sliders_[std::size_t(timer)]; }
    const UILabel& valueLabel(int timer) const { return *valueLabels_[std::size_t(timer)]; }

private:
    std::vector<UIView*> formFields() const override { return {}; }
    void sliderAction(UIControl& sender);
    void showChosen(int timer);

    std::array<std::shared_ptr<UISlider>, kTimers> sliders_;
    std::array<std::shared_ptr<UILabel>, kTimers> valueLabels_;
    std::array<int, kTimers> chosenSeconds_{};
};
