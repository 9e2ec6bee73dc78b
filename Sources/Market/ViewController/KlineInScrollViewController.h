#pragma once

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class KLineView;
class UIButton;

// The K-line page of the stock and index chart screens: the chart, two step buttons that
// scroll it to older or newer bars (faster while held) and the request group that loads and
// refreshes the bars of the engine's current security. The host screen decides when the page
// refreshes and changes the chart's cycle and indicator itself; the page is never pushed.
class KlineInScrollViewController : public ViewBaseController {
public:
    // Starts the page's step timer (0.2 s), stopped by stopTimers or with the page.
    KlineInScrollViewController();
    ~KlineInScrollViewController() override;

    void loadSelfView() override;
    // One request group: the newest bars while the market trades (full false, bars held),
    // otherwise the whole load.
    void processRefresh(bool full);
    // Releases the held bars and puts the chart back to the day cycle and the volume pane.
    void reset();
    int getKlineCycle() const;
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // The chart (also the page's bView); null before the page's view is built.
    KLineView* klineChart() const;
    // The host calls this when it leaves the navigation stack: the step timer ends.
    void stopTimers();

private:
    std::shared_ptr<KLineView> klineView;
    TimerRef stepTimer;
};
