#pragma once

#include "Market/ViewController/LandscapeKLinePage.h"

#include <memory>

class HFuturesKLineView;

// The landscape K-line page of the futures chart screen: the landscape futures K-line chart of
// the engine's current product and the step buttons. The host changes the chart's cycle and
// indicator through the page's bView and refreshes through processRefresh.
class FuturesKLineHViewController : public LandscapeKLinePage {
public:
    static constexpr double kStepInterval = 0.2;

    FuturesKLineHViewController();

    // A light (false) refresh with bars held asks for the newest bars; otherwise the whole load.
    void processRefresh(bool force) override;
    // Back to portrait from a cycle other than day: the day bars the portrait page starts on,
    // after the queue is cleared. Nothing on the day cycle.
    void requestDayBarsForPortrait();

    // The host embeds the page and sends it none of these; the platform would, to a page shown
    // on its own (futures_landscape_turn). Appearing, the page lies across the screen; shown
    // with no bars held, it asks anew; leaving releases the bars; turned upright, it goes back
    // to the futures chart screen on the K-line page with the day bars asked for.
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(
        UIInterfaceOrientation orientation, double duration) override;

    HFuturesKLineView* klineView() const { return klineView_.get(); }

protected:
    std::shared_ptr<KLineChartView> makeChart(const Rect& frame) override;

private:
    std::shared_ptr<HFuturesKLineView> klineView_;
};
