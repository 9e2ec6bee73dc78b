#pragma once

#include "Market/ViewController/LandscapeMinutePage.h"

#include <memory>

class FuturesMinuteFullScreen;

// The landscape minute half of the futures chart screen: the landscape futures minute chart of
// the engine's current product. A light refresh asks for nothing once a whole trading day of
// minute values is held. Shown on its own, the pair gives this half what the platform gives a
// page pushed by itself (futures_landscape_turn): appearing it lies across the screen and the
// chart works out its ranges, shown it asks anew with no minute values held, leaving turns the
// chart's touches back on, and turned upright it goes back to the futures chart screen on the
// minute page.
class FutureMinuteHViewController : public LandscapeMinutePage {
public:
    // A light (false) refresh continues the minute values from the held position; a full one
    // asks for the static record and the whole day.
    void processRefresh(bool force) override;
    void responseUpdate(const void* timer) override;

    void viewWillAppear() override;
    void showSelfView() override;
    void viewWillDisappear() override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    FuturesMinuteFullScreen* fullMinView() const { return fullMinView_.get(); }

protected:
    std::shared_ptr<MinuteChartBase> makeChart(const Rect& frame) override;

private:
    std::shared_ptr<FuturesMinuteFullScreen> fullMinView_;
};
