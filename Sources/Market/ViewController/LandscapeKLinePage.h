#pragma once

#include "Market/ViewController/KLineStepButtons.h"
#include "Market/ViewController/LandscapePage.h"

#include <cstdint>
#include <memory>

class KLineChartView;
struct Rect;

// What the landscape K-line halves of the chart screens share: the landscape K-line chart, which
// the host's tool bar drives, and the two step buttons. The stock and futures halves differ in
// their chart, their step timer and their request group.
class LandscapeKLinePage : public LandscapePage {
public:
    // The chart leaves this much of the landscape screen free at its bottom, for the tool bar.
    static constexpr double kChartBottomGap = 75;
    static constexpr int32_t kLoadBars = 150;

    // Back to the newest bars, the day cycle and the volume pane, then the chart's records
    // released.
    void reset() override;
    void setMinuteViewUserInteractionEnabled(bool enabled) override;
    // The chart's touches off, then everything asked anew.
    void didBecomeActive() override;
    // The chart's cycle; day before the view is built.
    int32_t getCurSelType() const;
    void RefreshKLineView();

    // Null before the half's view is built.
    KLineChartView* klineChart() const { return chartView.get(); }
    KLineStepButtons& stepButtons() { return steps; }

protected:
    explicit LandscapeKLinePage(double stepInterval)
        : steps(stepInterval)
    {
    }
    // Builds the chart (made by makeChart) and the step buttons.
    void loadSelfView(UIView& root) override;
    virtual std::shared_ptr<KLineChartView> makeChart(const Rect& frame) = 0;

    std::shared_ptr<KLineChartView> chartView;
    KLineStepButtons steps;
};
