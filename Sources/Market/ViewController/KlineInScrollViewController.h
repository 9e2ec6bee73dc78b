#pragma once

#include "Market/CustomClasses/WTCustomMenuView.h"
#include "Market/ViewController/KLineStepPage.h"

#include <memory>

class KLineView;

// The K-line page of the stock and index chart screens: the chart with its step buttons and
// the request group that loads and refreshes the bars of the engine's current security. The host screen decides when the page
// refreshes and changes the chart's cycle and indicator itself; the page is never pushed.
class KlineInScrollViewController : public KLineStepPage, public WTCustomMenuOperation {
public:
    static constexpr int32_t kLoadBars = 150;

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

    void responseKline(const void* answer) override;
    void responseStockEXRight(const void* answer) override;
    void toolbarAction(UIBarButtonItem& item) override;
    void WTmenuItemClick(UIButton* sender) override;

    WTCustomMenuView* tradeMenu() const { return wtcustommenu.get(); }

protected:
    KLineChartView* steppedChart() const override;

private:
    std::shared_ptr<KLineView> klineView;
    std::shared_ptr<WTCustomMenuView> wtcustommenu;
};
