#pragma once

#include "Market/View/FuturesKLineView.h"
#include "Market/View/LandscapeKLineChart.h"

// The landscape K-line chart of futures contracts; its info strip keeps the width it was made
// with.
class HFuturesKLineView : public LandscapeKLineChart<FuturesKLineView> {
public:
    using LandscapeKLineChart::LandscapeKLineChart;

protected:
    Color volumeColour(const KLineItem& bar) const override { return bar.getSecurityVolColor(); }
    bool infoStripFollowsTopStrip() const override { return false; }
};
