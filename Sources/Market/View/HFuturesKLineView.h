#pragma once

#include "Market/View/FuturesKLineView.h"
#include "Market/View/LandscapeKLineChart.h"

// The landscape K-line chart of futures contracts; its info strip keeps the width it was made
// with.
class HFuturesKLineView : public LandscapeKLineChart<FuturesKLineView> {
public:
    using LandscapeKLineChart::LandscapeKLineChart;

protected:
    LegendCell volumeCell(const KLineItem& bar) const override
    {
        return {"VOL:" + bar.getSecurityVolString(), bar.getSecurityVolColor()};
    }
    bool infoStripFollowsTopStrip() const override { return false; }
};
