#pragma once

#include "Graphics/CachedLayer.h"
#include "Market/CustomClasses/GraphicViewBase.h"
#include "Market/View/KLineWindow.h"
#include "Market/View/SegmentPath.h"

#include <array>
#include <memory>
#include <vector>

#include <cstdint>
#include <string>

class ChartCrossView;
class ChartStripView;
class FloatPanel;
class KLineItem;
struct AxisBand;

// What the stock and futures K-line charts share: the layout of the price pane, the indicator
// pane and the three text strips, the window of bars shown, the frame and the drawing order.
// The chart has no bars of its own: it draws the engine's `kline.stk_kline` and the indicators
// computed over them. The window and the price range are worked out when the bars, the
// scrolling or the zoom change, not at every frame.
class KLineChartView : public GraphicViewBase {
public:
    // The chart's cycles, as the requests number them.
    enum Cycle : int32_t { Min1 = 1, Min5, Min15, Min30, Min60, Day = 7, Week, Month };
    // The indicators of the lower pane.
    enum Tech : int32_t {
        VOL = 1,
        MACD,
        KDJ,
        RSI,
        BIAS,
        CCI,
        WR,
        BOLL,
        DMA,
        DDX,
        DDY,
        DDZ,
        SUPL,
        BS
    };

    KLineChartView(const Rect& frame, ViewBaseController* controller);

    // The strips and panes: top, left (labels), bottom strip, price pane, indicator pane.
    struct Layout {
        Rect top, left, bottom, price, tech;
    };

    void drawRect(const Rect& rect) override;
    // Its drawing works the bar window out again when the bars held changed under it.
    bool drawingChangesState() const override { return true; }

    int32_t getNumDraw() const { return window_.slots; }
    int32_t getNumCanDraw() const { return window_.drawn; }
    int32_t calcFirtKline() const { return window_.firstCursor(); }
    int32_t calcLastKline() const { return window_.lastCursor(); }
    const KLineWindow& window() const { return window_; }

    std::string getCycleName() const;
    std::string getTechName() const;
    std::optional<std::string> getTitle() const override;

    void switchKtech(int32_t tech);
    void switchCycle(int32_t cycle) { m_selcycle = cycle; }
    // Back to the newest bars at the narrowest candles; with `restoreTechAndCycle` also the
    // volume pane and the day cycle.
    virtual void reset(bool restoreTechAndCycle);
    using GraphicViewBase::reset;
    void clearViewData() override;

    void responseKline(const void* answer) override;

    int32_t selcycle() const { return m_selcycle; }
    int32_t seltech() const { return m_seltech; }
    int32_t offset() const { return m_offset; }
    int32_t ksize() const { return m_ksize; }
    int32_t itemWidth() const { return m_kItemWidth; }
    int32_t maxPrice() const { return maxpricevalue; }
    int32_t minPrice() const { return minpricevalue; }
    const Rect& rtTopText() const { return rtTopText_; }
    const Rect& rtLeftText() const { return rtLeftText_; }
    const Rect& rtBottomText() const { return rtBottomText_; }
    const Rect& rtKLine() const { return rtKLine_; }
    const Rect& rtTech() const { return rtTech_; }

    // Scrolls the window `offset` bars back from the newest and sets the candle width (the
    // gestures drive these).
    void setWindow(int32_t offset, int32_t ksize);
    // Works the window and the price range out again from the held bars and redraws: after an
    // answer, a scroll or a zoom, or a change of the ex-rights mode.
    void refreshWindow();

    // Gestures. One finger selects the bar under it and shows the cursor; two fingers pinch
    // the candle width by a step per 15 points of spread. The chart screens' step buttons move
    // back and forward by `AccelerationNum` bars. Older bars are asked for as the window needs
    // them, up to the engine's bound; the answers arrive through `responseKline`.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void zoomInKLine();
    void zoomOutKLine();
    void drawPrevKline();
    void drawNextKLine();
    // A one-finger drag read as a gesture, for a screen that pages and zooms by dragging (the
    // chart's own touch handling moves the cursor instead). A drag mostly up or down over a
    // share of the price pane's height since the last one read zooms: down out, up in.
    enum DragGesture : int32_t {
        DragZoomIn = 4,
        DragZoomOut = 5,
        DragRight = 6,
        DragLeft = 7,
        NoDragGesture = 999
    };
    int32_t judgeTouchMoveBigSmallOperation();
    void zoomKLine();
    // A lift more than a third of the price pane's width right or left of the touch-down.
    int32_t judgeTouchLeftRightOperation() const;
    // A screen of history back, asking for the older bars that needs as a zoom out does, or
    // forward toward the newest bar.
    void drawPrevPageKline();
    void drawNextPageKline();
    void setAccelerationNum(float bars) { AccelerationNum = bars; }
    float accelerationNum() const { return AccelerationNum; }

    // The cursor: the slot under a point (-1 off the panes or the bars shown), the cross in
    // an overlay and the float panel, hidden 3 s after the last lift unless touched again.
    int32_t caclCurSel(Point point) const;
    void isShowCursor(bool show);
    void autoHideCursor();
    bool getFloatPannelStatus() const;
    // Hides the cursor unless a touch came since the lift that armed it; the screens call it
    // when the application resigns active.
    void hideCursor();
    int32_t selpos() const { return m_selpos; }
    const FloatPanel* floatPanel() const { return m_floatpanel.get(); }
    const ChartCrossView& crossView() const { return *crossView_; }
    UIView& topStripView() const;
    UIView& bottomStripView() const;

protected:
    struct Prices {
        int32_t open, high, low, close;
    };
    // The prices a bar is drawn and ranged by.
    virtual Prices pricesOf(const KLineItem& bar) const;
    // How far a flat window's range is widened each way, as a fraction of its price.
    virtual double flatRangeWidening() const = 0;
    // Points the candles keep clear of the price pane's top and bottom edges.
    virtual int32_t priceBandInset() const = 0;
    static Color namedColor(const char* key);
    int32_t paneLeft() const { return static_cast<int32_t>(rtKLine_.x); }
    void setTopTextWidth(int32_t width) { rtTopText_.width = width; }
    // The lower-pane indicators a chart draws from series the engine holds in its bars rather
    // than from a calculator; `band` is the pane's inner rows.
    virtual void drawSeriesPane(GraphicsContext& /*context*/, const AxisBand& /*band*/) const {}
    void drawTechText(int32_t tech, float max, float min) const;
    int32_t topTextFont() const { return m_topTextFont; }
    // What a chart draws over its candles besides the lines (the stock chart's ex-rights marks).
    virtual void drawBarMarks(GraphicsContext& /*context*/, const AxisBand& /*band*/) const {}
    // Steps of the frame that differ between the charts.
    virtual void drawTopStripRule(GraphicsContext& context) const = 0;
    virtual bool drawsPriceTopEdge() const = 0;
    virtual bool drawsTechMidline() const = 0;
    // The frame around the panes in a view of `bounds`, and where the price pane's bottom edge
    // starts.
    virtual Rect frameOutline(const Rect& bounds) const;
    virtual double priceBottomEdgeLeft() const { return rtLeftText_.x; }

    // The volume scale: the top and bottom cut to eight digits by the unit.
    struct VolumeScale {
        int64_t top = 0, bottom = 0, unit = 1;
        static VolumeScale of(int32_t max, int32_t min);
    };
    // Width of the indicator labels, the middle volume label, and the unit label some charts
    // repeat just above the indicator pane.
    virtual int techLabelWidth() const = 0;
    virtual int64_t volumeMiddleLabel(const VolumeScale& scale) const = 0;
    virtual void drawVolumeUnitAbove(const std::string& /*unit*/) const {}
    // The moving-average legend over the price pane, and the cells it is drawn in.
    virtual void drawTopText() const;
    Rect legendRect() const;
    // The top strip has a new selection or window to show (it redraws by default).
    virtual void topStripChanged();
    // Where the dates of the bottom strip stand, and what the strip shows. The strip is drawn
    // as a subview of its own, so that a cursor move redraws its texts without the candles.
    virtual Rect bottomStripRect() const;
    virtual void drawBottomText() const;
    // The bottom strip has new values to show (the lower pane's series changed).
    void bottomStripChanged();
    // One value of the lower pane's indicator, with its label ("DIFF", "K").
    struct TechValue {
        std::string label, value;
        std::string text() const { return label + ":" + value; }
    };
    // The lower pane's indicator's values at held bar `index`; none where it has none.
    virtual std::vector<TechValue> techValues(size_t index) const;
    // The label of the third RSI line: the portrait strips read "RESI3".
    virtual const char* thirdRsiLabel() const { return "RESI3"; }
    virtual std::string volumeText(const KLineItem& bar) const = 0;
    // A layout other than the portrait one (the landscape charts lay out their own).
    void setLayout(const Layout& layout);
    bool cursorHeld() const { return m_selpos != -1; }
    bool stripsFollowCursor() const;

    // The share of the price pane's height a drag must cover to read as a zoom.
    virtual double zoomDragShare() const { return 0.25; }

    // What the two charts ask for when the window moves into history they do not hold: after
    // a zoom out `count` older bars; after a step back, with the counts taken before the move.
    virtual void askOlderForZoom(int32_t count) = 0;
    struct StepBack {
        int32_t need;   // bars the window wants held
        int32_t drawn;  // bars shown before the step
    };
    virtual void askOlderForStepBack(const StepBack& step) = 0;
    // After a step forward of `moved` bars, the newer values of the lower pane's series.
    virtual void askNewerSeries(int32_t /*moved*/) {}
    // How many of `count` older bars may still be asked for under the engine's bound.
    static int32_t olderBarsAllowed(int32_t count);

    // The float panel: the kind of security it is made for, whether that kind has one, its
    // row titles and frame, and its values for a bar.
    virtual int32_t floatPanelKind() const = 0;
    virtual bool hasFloatPanel(int32_t kind) const = 0;
    virtual std::vector<const char*> floatPanelTitles() const = 0;
    virtual Rect floatPanelFrame() const;
    virtual void fillFloatPanel(FloatPanel& panel, size_t barIndex) = 0;
    // The index of the selected bar among the held ones, or none.
    std::optional<size_t> selectedBar() const;
    // Whether a drawn pane reads the selection (the redraw a cursor move then needs).
    virtual bool drawsSelection() const { return false; }
    // Whether hiding the cursor keeps the selected slot (the strips keep following it).
    virtual bool keepsSelectionWhenHidden() const = 0;

    int32_t m_selcycle = Day;
    int32_t m_seltech = VOL;

private:
    void layout(const Rect& frame);
    Rect bottomStripArea() const;
    // The window and the price range of the held bars.
    void recomputeWindow();
    void computePriceRange();

    void drawAsix(GraphicsContext& context, const Rect& rect) const;
    // The candles' scale: the price range, widened by the bands while they are shown.
    struct PriceScale {
        float max, min;
    };
    PriceScale candleScale() const;
    void drawKLine(GraphicsContext& context) const;
    void addCandle(const KLineItem& bar, int32_t x, const AxisBand& band) const;
    bool crossRises(const KLineItem& bar, const Prices& prices) const;
    void drawBoll(GraphicsContext& context, const AxisBand& candles) const;
    void drawLeftText() const;
    // A scale label right-aligned in the axis strip a little short of the panes' edge, so that
    // no label touches the frame or the first bar; a label too wide for that room is drawn in
    // the largest font size that fits, never cut to another number.
    void drawAxisLabel(const std::string& text, double y, double height) const;

    void selectAt(Point point);
    void buiderFloatPanel();
    void modifyFloatPanelValue();
    // The cross and the panel of the selection, the text strip that reads it, and the panes
    // when they read it too; the candles are not drawn again.
    void cursorMoved();
    void updateCross();

    void drawTech(GraphicsContext& context) const;
    template <size_t Lines, typename Calculator, typename Values>
    void drawLinePane(GraphicsContext& context, const Calculator* calculator, AxisBand band,
        const Values& values) const;
    void drawMacdPane(GraphicsContext& context, AxisBand band) const;
    void drawVolumePane(GraphicsContext& context, AxisBand band) const;
    void strokeTechLines(GraphicsContext& context, size_t count) const;
    enum class TechRow { Top, Middle, Bottom };
    void drawTechLabel(TechRow row, const std::string& text) const;
    void drawVolumeText(const VolumeScale& scale) const;

    Rect rtTopText_, rtLeftText_, rtBottomText_, rtKLine_, rtTech_;
    int32_t m_topTextFont = 13;
    int32_t m_offset = 0;
    int32_t m_ksize = 1;
    int32_t m_kItemWidth = 3;
    int32_t m_selpos = -1;
    int32_t maxpricevalue = 0;
    int32_t minpricevalue = 0;
    KLineWindow window_;

    Point startTouchPosition, movebeginTouchPosition, moveendTouchPosition, endTouchPosition;
    float originSpace = 0;
    float AccelerationNum = 1.0f;
    bool enableHideCursor = true;
    std::shared_ptr<FloatPanel> m_floatpanel;
    std::shared_ptr<ChartCrossView> crossView_;
    // The strip over the price pane, drawn as a subview of its own so that a cursor move
    // redraws its texts without the candles.
    std::shared_ptr<ChartStripView> topStrip_;
    std::shared_ptr<ChartStripView> bottomStrip_;

    // A frame's strokes and fills, kept between frames for their room.
    struct CandlePaths {
        SegmentPath riseStroke, fallStroke, fallFill;
        void clear()
        {
            riseStroke.clear();
            fallStroke.clear();
            fallFill.clear();
        }
    };
    mutable CandlePaths candles_;
    mutable std::array<SegmentPath, 4> lines_;
    // The frame, the panes' edges and the grid, drawn first of all.
    CachedLayer frameLayer_;
};
