#pragma once

#include "Market/ViewController/LandscapeMinutePage.h"

#include <memory>

class FuturesMinuteFullScreen;

// The landscape minute page of the futures chart screen: the landscape futures minute chart of
// the engine's current product. The host places the page in its landscape container, turns the
// device's rotations into its own layout and refreshes through processRefresh; a light refresh
// asks for nothing once a whole trading day of minute values is held.
class FutureMinuteHViewController : public LandscapeMinutePage {
public:
    // A light (false) refresh continues the minute values from the held position; a full one
    // asks for the static record and the whole day.
    void processRefresh(bool force) override;
    void responseUpdate(const void* timer) override;

    // The host embeds the page and sends it none of these; the platform would, to a page shown
    // on its own (futures_landscape_turn). Appearing, the page lies across the screen and the
    // chart works out its ranges; shown with no minute values held, it asks anew; leaving
    // turns the chart's touches back on; turned upright, it goes back to the futures chart
    // screen on the minute page.
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(
        UIInterfaceOrientation orientation, double duration) override;

    FuturesMinuteFullScreen* fullMinView() const { return fullMinView_.get(); }

protected:
    std::shared_ptr<MinuteChartBase> makeChart(const Rect& frame) override;

private:
    std::shared_ptr<FuturesMinuteFullScreen> fullMinView_;
};
