#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WTCustomMenuView.h"
#include "Market/ViewController/KLineStepButtons.h"

#include <memory>

class KLineView;
class UIButton;

// The K-line page of the stock and index chart screens: the chart, two step buttons that
// scroll it to older or newer bars (faster while held) and the request group that loads and
// refreshes the bars of the engine's current security. The host screen decides when the page
// refreshes and changes the chart's cycle and indicator itself; the page is never pushed.
class KlineInScrollViewController : public ViewBaseController, public WTCustomMenuOperation {
public:
    // Which step button is held.
    using StepDirection = KLineStepButtons::Direction;
    static constexpr double kStepInterval = 0.2;
    static constexpr int32_t kLoadBars = 150;

    // The page's step timer runs from the start, until stopTimers or the page's end.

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
    // The host calls this when it leaves the navigation stack: the step timer ends, until the
    // next press of a step button starts it again.
    void stopTimers();

    void responseKline(const void* answer) override;
    void responseStockEXRight(const void* answer) override;
    void toolbarAction(UIBarButtonItem& item) override;
    void WTmenuItemClick(UIButton* sender) override;
    // The trade pop-up, also the stock screen's: out of sight at once, or slid up or down by
    // its own height. Nothing slides it: no control shows it.
    void WTremoveMenuView();
    void WTshowMenuView();
    void WTremoveMenuViewAnimate();

    // The step buttons: a press steps once and holds the direction, the timer steps on while
    // it is held, a release (inside, outside or cancelled) stops.
    void klineMove(UIControl& sender) { steps.klineMove(sender); }
    void klinePage(UIControl& sender) { steps.klinePage(sender); }
    void onTimer() { steps.onTimer(); }

    StepDirection heldDirection() const { return steps.heldDirection(); }
    UIButton* backButton() const { return steps.backButton(); }
    UIButton* forwardButton() const { return steps.forwardButton(); }
    WTCustomMenuView* tradeMenu() const { return wtcustommenu.get(); }

private:
    void slideTradeMenu(double down);

    std::shared_ptr<KLineView> klineView;
    std::shared_ptr<WTCustomMenuView> wtcustommenu;
    KLineStepButtons steps{kStepInterval};
};
