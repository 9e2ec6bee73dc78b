/*
 * Lets a chart page step its chart to older or newer bars while a button is held. The derived page
 * supplies the chart through steppedChart() and places the buttons with addStepButtons(); a press
 * sets the direction, the timer repeats it and a release clears it. The chart is asked for anew at
 * each step and release, so it may be null or change in between. The step size is stored in the
 * chart itself.
 */
#include "Market/ViewController/KLineStepPage.h"

#include "Market/View/KLineChartView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr double kStepButtonSize = 40;
constexpr double kBackButtonRightGap = 115;
constexpr double kForwardButtonRightGap = 55;
constexpr float kFirstStep = 1.0f;
constexpr double kStepGrowth = 0.1;
constexpr double kLargestStep = 8.0;
constexpr int kBackTag = 0;
constexpr int kForwardTag = 1;

} // namespace

KLineStepPage::KLineStepPage()
{
    // steppedChart() is still pure virtual at this point, so the constructor only schedules the
    // timer and takes no step.
    startStepTimer();
}

KLineStepPage::~KLineStepPage()
{
    stopTimers();
}

void KLineStepPage::startStepTimer()
{
    stepTimer = RunLoop::main().scheduleTimer(kStepInterval, true, [this](Timer&) { onTimer(); }, lifetime());
}

void KLineStepPage::stopTimers()
{
    if (stepTimer)
        stepTimer->invalidate();
    // The null timer is what tells klineMove() to start a new one.
    stepTimer.reset();
}

void KLineStepPage::addStepButtons(UIView& root, double chartHeight)
{
    const double width = UIScreen::mainScreen().bounds().width;
    const int fontHeight = Util::GetSysFontHeight();
    // The last 20 is half the button size, so the rest gives the buttons' centre. With a font
    // height of 15 and a chart height of 300: 15 + 0.7 * (300 - 30 - 6) - 20 = 179.8.
    const double buttonY = fontHeight + 0.7 * (chartHeight - 2.0 * fontHeight - 6) - 20;
    const auto makeStepButton = [&](const char* image, int tag, double rightGap) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({width - rightGap, buttonY, kStepButtonSize, kStepButtonSize});
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->setTag(tag);
        button->addAction(this, &KLineStepPage::klineMove, UIControlEventTouchDown);
        button->addAction(this, &KLineStepPage::klinePage,
                          UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
        root.addSubview(button);
        return button;
    };
    backButton_ = makeStepButton("PrevK.png", kBackTag, kBackButtonRightGap);
    forwardButton_ = makeStepButton("NextK.png", kForwardTag, kForwardButtonRightGap);
}

void KLineStepPage::step(StepDirection direction)
{
    KLineChartView* chart = steppedChart();
    if (chart == nullptr)
        return;
    const float bars = chart->accelerationNum();
    if (direction == StepDirection::Back)
        chart->drawPrevKline();
    else if (direction == StepDirection::Forward)
        chart->drawNextKLine();
    // At a tenth per tick and a tick every 0.2 seconds, a held button goes from 1 to the limit of
    // 8 in about 70 ticks, or 14 seconds.
    chart->setAccelerationNum(float(std::min(double(bars) + kStepGrowth, kLargestStep)));
}

// A press after stopTimers starts the timer again, so holding a button keeps stepping.
void KLineStepPage::klineMove(UIControl& sender)
{
    // Any tag other than kBackTag counts as forward.
    dspKlineType = sender.tag() == kBackTag ? StepDirection::Back : StepDirection::Forward;
    step(dspKlineType);
    if (!stepTimer)
        startStepTimer();
}

void KLineStepPage::klinePage(UIControl&)
{
    // Cleared before the null test, so a release ends the stepping even when there is no chart.
    dspKlineType = StepDirection::None;
    KLineChartView* chart = steppedChart();
    if (chart == nullptr)
        return;
    chart->setAccelerationNum(kFirstStep);
    chart->autoHideCursor();
}

void KLineStepPage::onTimer()
{
    step(dspKlineType);
}
