#pragma once

#include "Market/ViewController/KLineStepPage.h"

#include <memory>

class FuturesKLineView;

// The K-line page of the futures chart screen: the futures chart with its step buttons and the
// request group that loads or extends the bars of the engine's current contract (productCode).
// The host screen's tool bars switch the chart's cycle and indicator and ask for the bars of a
// new cycle themselves; the page is never pushed.
class FuturesKLineViewController : public KLineStepPage {
public:
    static constexpr int32_t kLoadBars = 150;

    void loadSelfView() override;
    // Bars held and not forced: the newest bars while the market trades (5 on the one-minute
    // cycle, else 1), nothing while it does not; otherwise the 150-bar load.
    void processRefresh(bool full);
    // Releases the bars and puts the chart back to the day cycle and the volume pane.
    void reset();
    int getKlineCycle() const;
    void setMinuteViewUserInteractionEnabled(bool enabled);
    void removeSelfView() override;
    void responseKline(const void* answer) override;

    FuturesKLineView* klineChart() const { return klineView.get(); }

protected:
    KLineChartView* steppedChart() const override;

private:
    std::shared_ptr<FuturesKLineView> klineView;
};
