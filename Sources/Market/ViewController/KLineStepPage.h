#pragma once

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class KLineChartView;
class UIButton;

// What the K-line pages of the chart screens share: the chart and the two step buttons over it
// that scroll it to older or newer bars. A press steps once and holds the direction, the page's
// repeating timer steps on while it is held, a release (inside, outside or cancelled) stops and
// lets the chart hide its cursor a while later. Every tick grows the step by a tenth up to 8
// bars, held or not, so a press after a long pause starts fast; a release puts it back to 1.
class KLineStepPage : public ViewBaseController {
public:
    // Which step button is held.
    enum class StepDirection { None = 0, Back = 1, Forward = 2 };
    static constexpr double kStepInterval = 0.2;

    // Starts the step timer, stopped by stopTimers or with the page.
    KLineStepPage();
    ~KLineStepPage() override;

    // The host calls this when it leaves the navigation stack: the step timer ends, until the
    // next press of a step button starts it again.
    void stopTimers();

    void klineMove(UIControl& sender);
    void klinePage(UIControl& sender);
    void onTimer();

    StepDirection heldDirection() const { return dspKlineType; }
    UIButton* backButton() const { return backButton_.get(); }
    UIButton* forwardButton() const { return forwardButton_.get(); }

protected:
    // The chart the buttons step; null before the page's view is built.
    virtual KLineChartView* steppedChart() const = 0;
    // Places the two buttons on the page's root view over a chart of that height.
    void addStepButtons(UIView& root, double chartHeight);

private:
    void startStepTimer();
    // One step of the chart in the held direction; the step grows either way.
    void step(StepDirection direction);

    std::shared_ptr<UIButton> backButton_, forwardButton_;
    StepDirection dspKlineType = StepDirection::None;
    TimerRef stepTimer;
};
