#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/KLineStepButtons.h"

#include <memory>

class FuturesKLineView;
class UIButton;

// The K-line page of the futures chart screen: the futures chart with its step buttons and the
// request group that loads or extends the bars of the engine's current contract (productCode).
// The host screen's tool bars switch the chart's cycle and indicator and ask for the bars of a
// new cycle themselves; the page is never pushed.
class FuturesKLineViewController : public ViewBaseController {
public:
    using StepDirection = KLineStepButtons::Direction;
    static constexpr double kStepInterval = 0.2;
    static constexpr int32_t kLoadBars = 150;
    // Own-stock buttons for the page, which none of its views carries.
    static constexpr int kAddOwnStockTag = 0;
    static constexpr int kOpenOwnStocksTag = 1;

    void loadSelfView() override;
    // Bars held and not forced: the newest bars while the market trades (5 on the one-minute
    // cycle, else 1), nothing while it does not; otherwise the 150-bar load.
    void processRefresh(bool full);
    // Releases the bars and puts the chart back to the day cycle and the volume pane.
    void reset();
    int getKlineCycle() const;
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // The host embeds the page and sends it no appearance call, so these act only for a page
    // shown on its own: the first showing loads the bars unless they and the contract's
    // static record are held; timer 3 refreshes as processRefresh(false).
    void showSelfView() override;
    void removeSelfView() override;
    void responseKline(const void* answer) override;
    void responseUpdate(const void* timer) override;
    // Tag 0 adds the contract to the own stocks, tag 1 opens the own-stock list.
    void btnAction(UIControl& sender) override;

    FuturesKLineView* klineChart() const { return klineView.get(); }
    // The host calls this when it leaves the navigation stack: the step timer ends, until the
    // next press of a step button starts it again.
    void stopTimers() { steps.stop(); }

    // The step buttons: a press steps once and holds the direction, the timer steps on while
    // it is held, a release (inside, outside or cancelled) stops.
    void klineMove(UIControl& sender) { steps.klineMove(sender); }
    void klinePage(UIControl& sender) { steps.klinePage(sender); }
    void onTimer() { steps.onTimer(); }

    StepDirection heldDirection() const { return steps.heldDirection(); }
    UIButton* backButton() const { return steps.backButton(); }
    UIButton* forwardButton() const { return steps.forwardButton(); }

private:
    std::shared_ptr<FuturesKLineView> klineView;
    KLineStepButtons steps{kStepInterval};
};
