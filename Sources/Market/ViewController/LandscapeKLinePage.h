#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/KLineStepButtons.h"

#include <cstdint>
#include <memory>

class KLineChartView;

// What the landscape K-line pages of the chart screens share: a view the size of the screen
// holding the landscape K-line chart (also the page's bView, which the host's tool bar drives)
// and the two step buttons. The host places the view in its landscape container and drives the
// page by direct calls; the page is never pushed. The stock and futures pages differ in their
// chart, their step timer and their request group.
class LandscapeKLinePage : public ViewBaseController {
public:
    // The chart leaves this much of the landscape screen free at its bottom, for the tool bar.
    static constexpr double kChartBottomGap = 75;
    static constexpr int32_t kLoadBars = 150;

    // Builds the root view, the chart (made by makeChart) and the step buttons; title "K线".
    void loadSelfView() override;
    // The light (false) or full (true) request group of the page.
    virtual void processRefresh(bool full) = 0;
    // Back to the newest bars, the day cycle and the volume pane, then the chart's records
    // released.
    virtual void reset();
    // The chart's cycle; day before the view is built.
    int32_t getCurSelType() const;
    void RefreshKLineView();
    // Hides the cursor, then turns the chart's touches on or off.
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // While the page counts as shown: back in front asks for everything anew with the chart's
    // touches off; going to the background hides the cursor and turns the touches off.
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;

    // The host is about to show the page in landscape: the page brings its controls up to
    // date with the security shown.
    virtual void willShowInLandscape() {}
    // Null before the page's view is built.
    KLineChartView* klineChart() const { return chartView.get(); }
    KLineStepButtons& stepButtons() { return steps; }

protected:
    explicit LandscapeKLinePage(double stepInterval)
        : steps(stepInterval)
    {
    }
    virtual std::shared_ptr<KLineChartView> makeChart(const Rect& frame) = 0;

    std::shared_ptr<KLineChartView> chartView;
    KLineStepButtons steps;
};
