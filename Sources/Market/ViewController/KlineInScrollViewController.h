#pragma once

#include "Market/CustomClasses/WTCustomMenuView.h"
#include "Market/ViewController/PortraitKLinePage.h"

#include <memory>

class KLineView;

// The K-line page of the stock and index chart screens: the chart with its step buttons, the
// trade pop-up and the request group that loads and refreshes the bars of the engine's current
// security.
class KlineInScrollViewController : public PortraitKLinePage, public WTCustomMenuOperation {
public:
    void loadSelfView() override;
    // One request group: the newest bars while the market trades (full false, bars held),
    // otherwise the whole load.
    void processRefresh(bool full);
    // The chart (also the page's bView); null before the page's view is built.
    KLineView* klineChart() const { return klineView.get(); }

    void responseKline(const void* answer) override;
    void responseStockEXRight(const void* answer) override;
    void toolbarAction(UIBarButtonItem& item) override;
    void WTmenuItemClick(UIButton* sender) override;
    // The trade pop-up, also the stock screen's: out of sight at once, or slid up or down by
    // its own height. Nothing slides it: no control shows it.
    void WTremoveMenuView();
    void WTshowMenuView();
    void WTremoveMenuViewAnimate();

    WTCustomMenuView* tradeMenu() const { return wtcustommenu.get(); }

private:
    void slideTradeMenu(double down);

    std::shared_ptr<KLineView> klineView;
    std::shared_ptr<WTCustomMenuView> wtcustommenu;
};
