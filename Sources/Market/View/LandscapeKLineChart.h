#pragma once

#include "Market/DataProvider/KLineItem.h"
#include "Market/View/CustomTextInfoView.h"
#include "Market/View/KLineChartView.h"

#include <memory>
#include <string>
#include <vector>

// What the landscape stock and futures K-line charts change of their portrait parents: a tall
// top strip holding the `CustomTextInfoView`, a bottom strip with the dates, the cycle and the
// values of the lower pane's indicator, a float panel over both panes, candles 3 wide, and a
// frame drawn edge to edge.
template <typename Chart> class LandscapeKLineChart : public Chart {
public:
    LandscapeKLineChart(const Rect& frame, ViewBaseController* controller);

    void reset(bool restoreTechAndCycle) override;
    using Chart::reset;

    const CustomTextInfoView& infoStrip() const { return *topView; }

protected:
    // One value of the bottom strip's indicator legend.
    struct LegendCell {
        std::string text;
        Color colour;
    };
    // The legend cells of the lower pane's indicator at bar `index`; `dateColour` is the
    // colour of the last drawn bar's date.
    virtual std::vector<LegendCell> legendCells(size_t index, const Color& dateColour) const;
    virtual Color volumeColour(const KLineItem& bar) const = 0;
    // Whether the info strip takes the width of a narrowed top strip.
    virtual bool infoStripFollowsTopStrip() const = 0;

    // The taller landscape pane asks a longer drag for a zoom.
    double zoomDragShare() const override { return 0.4; }
    void drawTopStripRule(GraphicsContext&) const override {}
    // Edge to edge across the view; the price pane's bottom edge leaves the label column open.
    Rect frameOutline(const Rect& bounds) const override
    {
        Rect outline = Chart::frameOutline(bounds);
        outline.x = -1;
        outline.width = bounds.width + 1;
        return outline;
    }
    double priceBottomEdgeLeft() const override { return this->rtKLine().x; }
    bool drawsTechMidline() const override
    {
        return this->m_seltech != KLineChartView::DDX && this->m_seltech != KLineChartView::DDY;
    }
    // The chart draws nothing in its top strip: the info strip shows the averages.
    void drawTopText() const override {}
    void topStripChanged() override;
    void drawBottomText() const override;
    // The landscape legend names the third RSI line as the other two.
    const char* thirdRsiLabel() const override { return "RSI3"; }
    Rect floatPanelFrame() const override;

private:
    std::shared_ptr<CustomTextInfoView> topView;
};
