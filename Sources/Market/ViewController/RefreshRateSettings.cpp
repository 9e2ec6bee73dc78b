/*
 * Shows a slider for each of the engine's refresh intervals and hands the changed ones back on
 * save. One index runs through kRows, the sliders, the value labels and chosenSeconds_, so their
 * order must agree. Moving a slider changes only chosenSeconds_ and its label. viewWillAppear
 * refills both from the engine, so choices that were not saved are lost when the screen appears
 * again.
 */
#include "Market/ViewController/RefreshRateSettings.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/TimerState.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISlider.h"

#include <cstdio>

namespace {

constexpr const char* kTitle = "刷新频率";
constexpr const char* kSectionTitle = "请在变更后，点[保存]按钮方可生效";
constexpr double kRowHeight = 44;
constexpr Rect kTitleFrame{10, 0, 65, 44};
constexpr Rect kSliderFrame{80, 12, 180, 20};
constexpr Rect kValueFrame{260, 0, 35, 44};
constexpr UIColor kDarkGrey{1.0f / 3, 1.0f / 3, 1.0f / 3, 1};

// One row a timer, in the order of the engine's timers 1 to 4.
struct TimerRow {
    const char* title;
    float minimum, maximum;
    // Pointers to members, applied to the engine's TimerState, let one loop read and restart any
    // of the timers without a switch.
    float TimerState::*interval;
    TimerRef TimerState::*timer;
};
constexpr TimerRow kRows[RefreshRateSettings::kTimers] = {
    {"列表刷新", 1, 30, &TimerState::t1, &TimerState::updatetimer1},
    {"分时刷新", 1, 30, &TimerState::t2, &TimerState::updatetimer2},
    {"K线刷新", 5, 60, &TimerState::t3, &TimerState::updatetimer3},
    {"首页刷新", 5, 60, &TimerState::t4, &TimerState::updatetimer4},
};

// Takes the zero-based row index and reads the engine's current interval, tenths included.
float intervalOf(int timer)
{
    return DataEngine::Instance().timers().*kRows[timer].interval;
}

std::shared_ptr<UILabel> rowLabel(const Rect& frame, double fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clear());
    label->setFont(UIFont::boldSystem(fontSize));
    label->setTextColor(kDarkGrey);
    return label;
}

}  // namespace

void RefreshRateSettings::loadSelfView()
{
    FormSection section{kSectionTitle, {}};
    for (int timer = 0; timer < kTimers; ++timer) {
        const TimerRow& row = kRows[timer];
        auto rowView = std::make_shared<UIView>(
            Rect{0, 0, UIScreen::mainScreen().applicationFrame().width, kRowHeight});
        rowView->setBackgroundColor(UIColor::clear());
        auto title = rowLabel(kTitleFrame, 16);
        title->setText(row.title);
        rowView->addSubview(title);

        // A reference to the array slot, so the slider made here is the one that viewWillAppear
        // and sliderAction reach later.
        auto& slider = sliders_[std::size_t(timer)];
        slider = std::make_shared<UISlider>(kSliderFrame);
        slider->setMinimumValue(row.minimum);
        slider->setMaximumValue(row.maximum);
        // Tags start at 1, and sliderAction subtracts the 1 again; a control with tag 0 gives -1
        // and is ignored there.
        slider->setTag(timer + 1);
        slider->addAction(this, &RefreshRateSettings::sliderAction, UIControlEventValueChanged);
        rowView->addSubview(slider);

        auto& value = valueLabels_[std::size_t(timer)];
        value = rowLabel(kValueFrame, 15);
        value->setTextAlignment(TextAlignment::Right);
        rowView->addSubview(value);
        section.rows.push_back({"", rowView, kRowHeight});
    }
    buildForm(kTitle, {section},
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Save});
}

// The sliders start from the engine's intervals in whole seconds (15.1 shows 15).
void RefreshRateSettings::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    for (int timer = 0; timer < kTimers; ++timer) {
        // Dropping the tenths here lets saveAction compare like with like, so an untouched slider
        // counts as unchanged.
        chosenSeconds_[std::size_t(timer)] = int(intervalOf(timer));
        sliders_[std::size_t(timer)]->setValue(float(chosenSeconds_[std::size_t(timer)]));
        showChosen(timer);
    }
}

// The value is cut, not rounded: the label shows the lower second until the thumb reaches the next.
void RefreshRateSettings::sliderAction(UIControl& sender)
{
    const int timer = sender.tag() - 1;
    // The index comes from a tag, so it is checked before it is used on the arrays.
    if (timer < 0 || timer >= kTimers)
        return;
    chosenSeconds_[std::size_t(timer)] = int(sliders_[std::size_t(timer)]->value());
    showChosen(timer);
}

void RefreshRateSettings::showChosen(int timer)
{
    // Room enough for any int: at most 11 characters, plus three bytes for the sign in UTF-8 and
    // the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%d秒", chosenSeconds_[std::size_t(timer)]);
    valueLabels_[std::size_t(timer)]->setText(text);
}

// Only a timer whose whole seconds changed is restarted; timer n gets n tenths on top.
void RefreshRateSettings::saveAction(UIControl&)
{
    DataEngine& engine = DataEngine::Instance();
    for (int timer = 0; timer < kTimers; ++timer) {
        const int chosen = chosenSeconds_[std::size_t(timer)];
        // The stored interval carries its tenths, so only whole seconds are compared: the third
        // timer at 5.3 with 5 chosen is skipped. With 8 chosen it gets 8 + 0.1 * 3 = 8.3.
        if (chosen == int(intervalOf(timer)))
            continue;
        const float interval = float(chosen + 0.1 * (timer + 1));
        engine.changeTimertime(engine.timers().*kRows[timer].timer, interval);
    }
}
