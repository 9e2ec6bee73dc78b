#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/KLineStepButtons.h"

#include <cstdint>
#include <memory>

class KLineChartView;
class UIButton;
class UIView;

// What the portrait K-line pages of the chart screens share: the K-line chart across the page,
// above the room its host screen keeps for its bars and strips, and the two step buttons that
// scroll it to older or newer bars (faster while held). The host screen decides when the page
// refreshes and changes the chart's cycle and indicator itself; the page is never pushed. The
// stock and futures pages differ in their chart and their request group.
class PortraitKLinePage : public ViewBaseController {
public:
    // Which step button is held.
    using StepDirection = KLineStepButtons::Direction;
    static constexpr double kStepInterval = 0.2;
    static constexpr int32_t kLoadBars = 150;

    // Releases the held bars and puts the chart back to the day cycle and the volume pane.
    void reset();
    // The chart's cycle; day before the view is built.
    int getKlineCycle() const;
    // Hides the cursor, then turns the chart's touches on or off.
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // Null before the page's view is built.
    KLineChartView* chart() const { return chartView.get(); }
    // The step timer runs from the start. The stock and index screens call this when they
    // leave the navigation stack: the timer ends, until the next press of a step button starts
    // it again. On the futures screen it runs for the whole run.
    void stopTimers() { steps.stop(); }

    // The step buttons: a press steps once and holds the direction, the timer steps on while
    // it is held, a release (inside, outside or cancelled) stops.
    void klineMove(UIControl& sender) { steps.klineMove(sender); }
    void klinePage(UIControl& sender) { steps.klinePage(sender); }
    void onTimer() { steps.onTimer(); }

    StepDirection heldDirection() const { return steps.heldDirection(); }
    UIButton* backButton() const { return steps.backButton(); }
    UIButton* forwardButton() const { return steps.forwardButton(); }

protected:
    // The chart's frame: the page's width, above the host's chrome.
    static Rect chartFrame();
    // The page's root view, not yet the page's view, holding `chart` (also the page's bView)
    // and the step buttons over it.
    std::shared_ptr<UIView> loadChart(std::shared_ptr<KLineChartView> chart);

private:
    std::shared_ptr<KLineChartView> chartView;
    KLineStepButtons steps{kStepInterval};
};
