#pragma once

#include "Market/ViewController/LandscapeKLinePage.h"

#include <memory>

class HFuturesKLineView;

// The landscape K-line half of the futures chart screen: the landscape futures K-line chart of
// the engine's current product and the step buttons; the host's tool bar changes the chart's
// cycle and indicator. It has no timed refresh of its own. Shown on its own, the pair gives it
// what the platform gives a page pushed by itself (futures_landscape_turn): appearing it lies
// across the screen, shown it asks anew with no bars held, leaving releases the bars, and
// turned upright it goes back to the futures chart screen on the K-line page with the day bars
// asked for.
class FuturesKLineHViewController : public LandscapeKLinePage {
public:
    static constexpr double kStepInterval = 0.2;

    FuturesKLineHViewController();

    // A light (false) refresh with bars held asks for the newest bars; otherwise the whole load.
    void processRefresh(bool force) override;
    // Back to portrait from a cycle other than day: the day bars the portrait page starts on,
    // after the queue is cleared. Nothing on the day cycle.
    void requestDayBarsForPortrait();

    void viewWillAppear() override;
    void showSelfView() override;
    void viewWillDisappear() override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    HFuturesKLineView* klineView() const { return klineView_.get(); }

protected:
    std::shared_ptr<KLineChartView> makeChart(const Rect& frame) override;

private:
    std::shared_ptr<HFuturesKLineView> klineView_;
};
