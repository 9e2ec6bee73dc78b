#pragma once

#include "Market/ViewController/LandscapePage.h"

#include <memory>

class MinuteChartBase;
struct Rect;

// What the landscape minute halves of the chart screens share: the landscape minute chart
// across the half, less a strip at its right and bottom. The stock and futures halves differ in
// their chart, their controls and their request group.
class LandscapeMinutePage : public LandscapePage {
public:
    // The chart leaves this much of the landscape screen free at its right and bottom.
    static constexpr double kChartRightGap = 5;
    static constexpr double kChartBottomGap = 40;

    // Releases the chart's records and clears its selection.
    void reset() override;
    void setMinuteViewUserInteractionEnabled(bool enabled) override;
    // Null before the half's view is built.
    MinuteChartBase* chart() const { return chartView.get(); }

protected:
    // Builds the chart (made by makeChart).
    void loadSelfView(UIView& root) override;
    virtual std::shared_ptr<MinuteChartBase> makeChart(const Rect& frame) = 0;

    std::shared_ptr<MinuteChartBase> chartView;
};
