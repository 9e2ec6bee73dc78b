#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class MinuteChartBase;

// What the landscape minute pages of the chart screens share: a view the size of the screen
// holding the landscape minute chart, which the page's host places in its landscape container
// and drives by direct calls; the page is never pushed. The stock and futures pages differ in
// their chart, their controls and their request group.
class LandscapeMinutePage : public ViewBaseController {
public:
    // The chart leaves this much of the landscape screen free at its right and bottom.
    static constexpr double kChartRightGap = 5;
    static constexpr double kChartBottomGap = 40;

    // Builds the root view and the chart (made by makeChart); the title is "分时".
    void loadSelfView() override;
    // The light (false) or full (true) request group of the page.
    virtual void processRefresh(bool full) = 0;
    // Releases the chart's records and clears its selection.
    virtual void reset();
    // Hides the cursor, then turns the chart's touches on or off.
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // While the page counts as shown: back in front asks for everything anew; going to the
    // background hides the cursor and turns the chart's touches off.
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;
    // The host is about to show the page in landscape: the page brings its controls up to
    // date with the security shown.
    virtual void willShowInLandscape() {}
    // Null before the page's view is built.
    MinuteChartBase* chart() const { return chartView.get(); }

protected:
    virtual std::shared_ptr<MinuteChartBase> makeChart(const Rect& frame) = 0;

    std::shared_ptr<MinuteChartBase> chartView;
};
