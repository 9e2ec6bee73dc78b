#pragma once

#include "Market/ViewController/PortraitKLinePage.h"

#include <memory>

class FuturesKLineView;

// The K-line page of the futures chart screen: the futures chart with its step buttons and the
// request group that loads or extends the bars of the engine's current contract (productCode).
// The host screen's tool bars switch the chart's cycle and indicator and ask for the bars of a
// new cycle themselves; the page is never pushed.
class FuturesKLineViewController : public PortraitKLinePage {
public:
    // Own-stock buttons for the page, which none of its views carries.
    static constexpr int kAddOwnStockTag = 0;
    static constexpr int kOpenOwnStocksTag = 1;

    void loadSelfView() override;
    // Bars held and not forced: the newest bars while the market trades (5 on the one-minute
    // cycle, else 1), nothing while it does not; otherwise the 150-bar load.
    void processRefresh(bool full);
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

private:
    std::shared_ptr<FuturesKLineView> klineView;
};
