#pragma once

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WTCustomMenuView.h"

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
    enum class StepDirection { None = 0, Back = 1, Forward = 2 };
    static constexpr double kStepInterval = 0.2;
    static constexpr int32_t kLoadBars = 150;

    // Starts the page's step timer, stopped by stopTimers or with the page.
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
    // The host calls this when it leaves the navigation stack: the step timer ends, until the
    // next press of a step button starts it again.
    void stopTimers();

    void responseKline(const void* answer) override;
    void responseStockEXRight(const void* answer) override;
    void toolbarAction(UIBarButtonItem& item) override;
    void WTmenuItemClick(UIButton* sender) override;

    // The step buttons: a press steps once and holds the direction, the timer steps on while
    // it is held, a release (inside, outside or cancelled) stops.
    void klineMove(UIControl& sender);
    void klinePage(UIControl& sender);
    void onTimer();

    StepDirection heldDirection() const { return dspKlineType; }
    UIButton* backButton() const { return backButton_.get(); }
    UIButton* forwardButton() const { return forwardButton_.get(); }
    WTCustomMenuView* tradeMenu() const { return wtcustommenu.get(); }

private:
    void startStepTimer();
    // One step of the chart in the held direction; the step grows either way.
    void step(StepDirection direction);

    std::shared_ptr<KLineView> klineView;
    std::shared_ptr<WTCustomMenuView> wtcustommenu;
    std::shared_ptr<UIButton> backButton_, forwardButton_;
    StepDirection dspKlineType = StepDirection::None;
    TimerRef stepTimer;
};
