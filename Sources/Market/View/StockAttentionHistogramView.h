#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/AttentionCharts.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AttentionTrendListItem;
class UILabel;

// The lower chart of the stock attention screen: for the latest days, a bar of the stock's
// investor attention beside a bar of its sector's, a curve of the stock's price over them, an
// attention axis at the left, a price axis at the right, the dates below, and a title strip
// with the axis titles and a legend. It reads the engine's two attention lists at every pass
// and keeps only its geometry, its ranges and the window it shows.
class StockAttentionHistogramView : public ViewBase {
public:
    using Trend = attention_charts::Trend;

    using Side = attention_charts::Side;

    StockAttentionHistogramView(const Rect& frame, ViewBaseController* controller);
    ~StockAttentionHistogramView() override;

    // Shows the short window (6) or the whole lists (any other number) and works the ranges
    // out again.
    void setDspType(int32_t type);
    int32_t dspType() const { return dspType_; }

    void responseAttentionTrendStock(const void*) override;
    void responseNoData() override { setNeedsDisplay(); }
    // Lets go of both attention lists and of the axes worked out from them, which are the
    // security's own: the next security's chart starts from empty axes.
    void clearViewData() override;
    // Back to the short window, without a redraw.
    void reset() override { dspType_ = attention_charts::kShortWindow; }

    // The attention axis both bars share, and the price axis.
    int32_t attentionTop() const;
    int32_t attentionBottom() const;
    int32_t pricemaxvalue() const { return pricemaxvalue_; }
    int32_t priceminvalue() const { return priceminvalue_; }
    const Rect& rtHistogram() const { return rtHistogram_; }
    const Rect& rtBottomText() const { return rtBottomText_; }

    void drawRect(const Rect& rect) override;
    // Its drawing writes the title labels.
    bool drawingChangesState() const override { return true; }

private:
    struct Range {
        int32_t top = 0;
        int32_t bottom = 0;
    };
    // A range of the window's values above 0, widened a tenth either way; nothing for an empty
    // list. Fewer than two records put the bottom at 0.
    Range widenedRange(
        const Trend& trend, int32_t AttentionTrendListItem::*field, Range held) const;
    void recalculate();

    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawTitleNote(const Rect& rt) const;
    void drawTagNote(GraphicsContext* context, const Rect& rt) const;
    void drawLeftText(const Rect& rt) const;
    void drawRightText(const Rect& rt) const;
    // The bars, the price curve and the dates (StockAttentionHistogramView+Bars.cpp).
    void drawHistogram(GraphicsContext* context, const Rect& rt) const;
    void drawLedBy(Side lead, GraphicsContext* context, const Rect& rt) const;
    void drawEndDates(attention_charts::Days days) const;

    std::shared_ptr<UILabel> lTitleName;
    Rect rtTitleName_, rtTitleNote_, rtLeftText_, rtRightText_, rtHistogram_, rtBottomText_,
        rtTagNote_;
    int32_t pricemaxvalue_ = 0, priceminvalue_ = 0;
    Range attention_, plateAttention_;
    int32_t dspType_ = attention_charts::kShortWindow;
    mutable std::vector<Point> pricePoints_;
};
