#pragma once

#include "Foundation/RunLoop.h"
#include "Graphics/Geometry.h"

#include <memory>

class KLineChartView;
class UIButton;
class UIControl;
class UIView;

// The two step buttons of the K-line pages: a press moves the chart one step to older (back)
// or newer (forward) bars and holds the direction, the repeating timer steps on while a button
// is held, and a release (inside, outside or cancelled) stops and lets the chart hide its cursor
// a little later. Every press and every tick, held or not, grow the step by a tenth of a bar up
// to eight, so a press after a long pause starts fast; a release sets it back to one bar.
class KLineStepButtons {
public:
    enum class Direction { None = 0, Back = 1, Forward = 2 };
    static constexpr double kButtonSize = 40;
    static constexpr double kBackRightGap = 115;
    static constexpr double kForwardRightGap = 55;
    static constexpr float kFirstStep = 1.0f;
    static constexpr double kStepGrowth = 0.1;
    static constexpr double kLargestStep = 8.0;

    // The timer starts at once and runs until stop() or the buttons' end.
    explicit KLineStepButtons(double interval);
    ~KLineStepButtons();
    KLineStepButtons(const KLineStepButtons&) = delete;
    KLineStepButtons& operator=(const KLineStepButtons&) = delete;

    // The chart the buttons move; not owned, null moves nothing.
    void attach(KLineChartView* chart) { chart_ = chart; }
    // Both buttons into `parent` at `top`, their right edges measured from `width`.
    void addTo(UIView& parent, double width, double top);
    // Ends the timer; the next press starts it again.
    void stop();

    void klineMove(UIControl& sender);
    void klinePage(UIControl& sender);
    void onTimer();

    Direction heldDirection() const { return held_; }
    UIButton* backButton() const { return back_.get(); }
    UIButton* forwardButton() const { return forward_.get(); }

private:
    void start();
    std::shared_ptr<UIButton> makeButton(const char* image, int tag, const Rect& frame);
    // One step in the direction; the step grows either way.
    void step(Direction direction);

    double interval_;
    KLineChartView* chart_ = nullptr;
    std::shared_ptr<UIButton> back_, forward_;
    Direction held_ = Direction::None;
    TimerRef timer_;
    LifetimeToken lifetime_;
};
