/*
 * Steps a K-line chart to older or newer bars while one of two buttons is held. A press records
 * the direction and steps once, a repeating timer on the main run loop calls step() with that
 * direction, and a release clears it. The step size is kept in the chart as its acceleration
 * number, not here. The timer starts in the constructor, before a chart is attached, so step() and
 * klinePage() must accept a null chart.
 */
#include "Market/ViewController/KLineStepButtons.h"

#include "Market/View/KLineChartView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"

#include <algorithm>

namespace {

constexpr int kBackTag = 0;
constexpr int kForwardTag = 1;

}  // namespace

KLineStepButtons::KLineStepButtons(double interval)
    : interval_(interval)
{
    start();
}

KLineStepButtons::~KLineStepButtons()
{
    stop();
}

void KLineStepButtons::start()
{
    timer_ = RunLoop::main().scheduleTimer(
        interval_, true, [this](Timer&) { onTimer(); }, lifetime_.weak());
}

void KLineStepButtons::stop()
{
    if (timer_)
        timer_->invalidate();
    // Cleared as well as invalidated, because klineMove() starts a new timer only when this is
    // null.
    timer_.reset();
}

void KLineStepButtons::addTo(UIView& parent, double width, double top)
{
    back_ =
        makeButton("PrevK.png", kBackTag, {width - kBackRightGap, top, kButtonSize, kButtonSize});
    forward_ = makeButton(
        "NextK.png", kForwardTag, {width - kForwardRightGap, top, kButtonSize, kButtonSize});
    parent.addSubview(back_);
    parent.addSubview(forward_);
}

std::shared_ptr<UIButton> KLineStepButtons::makeButton(
    const char* image, int tag, const Rect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTag(tag);
    button->addTarget(
        lifetime_.weak(), [this](UIControl& sender) { klineMove(sender); },
        UIControlEventTouchDown);
    // A release outside or a cancelled touch must count too, or held_ would stay set and the timer
    // would go on stepping.
    button->addTarget(
        lifetime_.weak(), [this](UIControl& sender) { klinePage(sender); },
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
    return button;
}

void KLineStepButtons::step(Direction direction)
{
    if (chart_ == nullptr)
        return;
    const float bars = chart_->accelerationNum();
    if (direction == Direction::Back)
        chart_->drawPrevKline();
    else if (direction == Direction::Forward)
        chart_->drawNextKLine();
    // Raised after the move, so a first press moves with 1.0 set and leaves 1.1 for the next step;
    // 7.95 becomes 8.0, not 8.05.
    chart_->setAccelerationNum(float(std::min(double(bars) + kStepGrowth, kLargestStep)));
}

// A press after stop() starts the timer again, so holding a button keeps stepping.
void KLineStepButtons::klineMove(UIControl& sender)
{
    held_ = sender.tag() == kBackTag  ? Direction::Back
        : sender.tag() == kForwardTag ? Direction::Forward
                                      : Direction::None;
    step(held_);
    if (!timer_)
        start();
}

void KLineStepButtons::klinePage(UIControl&)
{
    held_ = Direction::None;
    if (chart_ == nullptr)
        return;
    chart_->setAccelerationNum(kFirstStep);
    chart_->autoHideCursor();
}

void KLineStepButtons::onTimer()
{
    step(held_);
}
