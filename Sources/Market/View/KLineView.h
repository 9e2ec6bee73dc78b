#pragma once

#include "Market/View/KLineChartView.h"

// The K-line chart of stocks and indexes. Day bars of a stock are drawn by their ex-rights
// prices while the user has chosen an adjusted display; those prices are written into the
// engine's bars once per K-line or ex-rights answer, over all bars.
class KLineView : public KLineChartView {
public:
    KLineView(const Rect& frame, ViewBaseController* controller);

    void reset(bool restoreTechAndCycle) override;
    using KLineChartView::reset;
    void clearViewData() override;
    void responseKline(const void* answer) override;
    void responseStockEXRight(const void* answer) override;
    // A touch also closes the owning screen's pop-up menus.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;

    // A control of the Level-2 series (tags 0 to 4) chooses one and asks for its values.
    void ddeAction(int tag);
    // Set when the day cycle is chosen while a decision series shows on another cycle: the
    // series is asked for once, when the day bars arrive.
    void setReqDecIndex(bool ask) { isReqDecIndex_ = ask; }
    bool isReqDecIndex() const { return isReqDecIndex_; }
    void responseLevel2DDX(const void*) override { redrawWhenBarsHeld(); }
    void responseLevel2DDY(const void*) override { redrawWhenBarsHeld(); }
    void responseLevel2DDZ(const void*) override { redrawWhenBarsHeld(); }
    void responseCapitalLine(const void*) override { redrawWhenBarsHeld(); }
    void responseBSPoint(const void*) override { redrawWhenBarsHeld(); }

    // The top strip's width, for a page that puts a button beside it.
    void setDspWidthInKlineTopRect(int32_t width);

    // A small filled triangle pointing left for forward adjustment, right for backward and up
    // for unadjusted prices; nothing for any other mode.
    static void drawExRightTag(
        GraphicsContext& context, const Rect& rect, int32_t mode, const Color& colour);

protected:
    Prices pricesOf(const KLineItem& bar) const override;
    double flatRangeWidening() const override { return 0.01; }
    int32_t priceBandInset() const override { return 1; }
    void drawBarMarks(GraphicsContext& context, const AxisBand& band) const override;
    void drawTopStripRule(GraphicsContext& context) const override;
    bool drawsPriceTopEdge() const override { return true; }
    bool drawsTechMidline() const override { return m_seltech != DDX && m_seltech != DDY; }
    int techLabelWidth() const override { return 7; }
    int64_t volumeMiddleLabel(const VolumeScale& scale) const override { return scale.top / 2; }
    void askOlderForZoom(int32_t count) override;
    void askOlderForStepBack(const StepBack& step) override;
    void askNewerSeries(int32_t moved) override;
    int32_t floatPanelKind() const override;
    bool hasFloatPanel(int32_t kind) const override;
    std::vector<const char*> floatPanelTitles() const override;
    void fillFloatPanel(FloatPanel& panel, size_t barIndex) override;
    bool keepsSelectionWhenHidden() const override { return true; }
    // The Level-2 series' values come from the bars.
    std::vector<TechValue> techValues(size_t index) const override;
    std::string volumeText(const KLineItem& bar) const override;
    void drawSeriesPane(GraphicsContext& context, const AxisBand& band) const override;
    // The buy/sell-point text is that of the bar under the cursor.
    bool drawsSelection() const override { return m_seltech == BS; }

private:
    // Asks for the values of the decision series `tech` from the newest back, `count` of them.
    void askSeries(int32_t tech, int32_t count) const;
    bool showsExRightsPrices() const;
    void redrawWhenBarsHeld();
    void drawPointLetter(const KLineItem& bar, int32_t x, const AxisBand& band) const;

    // The Level-2 panes, drawn from the values the series' answers wrote into the bars.
    template <typename Take> void forEachWindowBar(Take take) const;
    void drawFlowHistogram(
        GraphicsContext& context, const AxisBand& band, float KLineItem::*field) const;
    void drawFlowLine(GraphicsContext& context, const AxisBand& band) const;
    void drawCapitalLine(GraphicsContext& context, const AxisBand& band) const;
    void drawBSText(GraphicsContext& context) const;

    bool isReqDecIndex_ = false;
};
