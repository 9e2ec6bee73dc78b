#pragma once

#include "Market/View/KLineView.h"
#include "Market/View/LandscapeKLineChart.h"

// The landscape K-line chart of stocks and indexes: its info strip narrows with the top strip,
// and the bottom strip also shows the Level-2 series' values.
class HKLineView : public LandscapeKLineChart<KLineView> {
public:
    using LandscapeKLineChart::LandscapeKLineChart;

protected:
    std::vector<LegendCell> legendCells(size_t index, const Color& dateColour) const override;
    Color volumeColour(const KLineItem& bar) const override { return bar.getVolColor(); }
    bool infoStripFollowsTopStrip() const override { return true; }
};
