#pragma once

#include "Market/View/KLineChartView.h"

// The K-line chart of futures contracts: raw prices always, the candles reaching the pane's
// edges, and a flat window widened by a tenth.
class FuturesKLineView : public KLineChartView {
public:
    using KLineChartView::KLineChartView;

protected:
    double flatRangeWidening() const override { return 0.1; }
    int32_t priceBandInset() const override { return 0; }
    void drawTopStripRule(GraphicsContext& context) const override;
    bool drawsPriceTopEdge() const override { return false; }
    bool drawsTechMidline() const override { return true; }
    int techLabelWidth() const override { return 5; }
    int64_t volumeMiddleLabel(const VolumeScale& scale) const override
    {
        return scale.top - (scale.top - scale.bottom) / 2;
    }
    // The unit also stands right above the pane, in the label column.
    void drawVolumeUnitAbove(const std::string& unit) const override;
    // The latest price, change rate and change while no cursor is held, else the averages.
    void drawTopText() const override;
    Rect bottomStripRect() const override { return rtBottomText(); }
    void askOlderForZoom(int32_t count) override;
    void askOlderForStepBack(const StepBack& step) override;
    int32_t floatPanelKind() const override { return 0; }
    bool hasFloatPanel(int32_t) const override { return true; }
    std::vector<const char*> floatPanelTitles() const override;
    void fillFloatPanel(FloatPanel& panel, size_t barIndex) override;
    bool keepsSelectionWhenHidden() const override { return false; }
    std::string volumeText(const KLineItem& bar) const override;
};
