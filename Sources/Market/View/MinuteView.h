#pragma once

#include "Market/View/MinuteChartBase.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StkMinute;
class StkMinuteItem;
class Stkdynamic;

// The time-share chart of the current stock or index: a price pane with the price and average
// lines, a volume pane of per-minute bars, price and volume labels over the panes and, for an
// index, the advance/decline bars. It keeps no market data: every pass reads the engine's
// current records. What it keeps is its geometry, its price and volume ranges (scaled integers,
// as the records hold them) and its cursor state.
class MinuteView : public MinuteChartBase {
public:
    MinuteView(const Rect& frame, ViewBaseController* controller);
    ~MinuteView() override;

    // The ranges. Each leaves its outputs as they were when the record is missing or empty.
    // Every security but an index: symmetric about the previous close, reaching the day's
    // farther extreme.
    static void getMaxMinPriceValueEx(const Stkdynamic* dynamic, int32_t& max, int32_t& min);
    // An index: symmetric about the previous close, half-height a whole percentage of it. A
    // previous close of 0 or below gives no percentage, so the outputs stay.
    static void getMaxMinPriceValue(const StkMinute* minute, int32_t& max, int32_t& min);
    // The smallest and largest minute volume, neither below 1, max above min.
    static void getMaxMinVolValue(const StkMinute* minute, int32_t& max, int32_t& min);

    // The minute trend the chart draws: the one held when it is the shown security's, null
    // otherwise (another security's trend is never drawn).
    static StkMinute* shownTrend();

    // Normalises the engine's points and works the ranges out afresh; nothing without the shown
    // security's minute trend and a dynamic record.
    void reCalcData();
    void responseMinute(int32_t) override;

    std::optional<std::string> getTitle() const override;
    // Lets go of the records of the shown security; the ranges stay until the next answer.
    void clearViewData() override;
    // Clears the cursor only.
    void reset() override;

    // Where the chart screens anchor their news-marker button in the rectangle (they pass
    // rtMin); y 0 tells them to hide it.
    Point reCalcInfoMineBtnPos(const Rect& rt) const;

    // The number of minute slots of the day (n): the engine's display count when set, else the
    // market's trading minutes.
    static int minutePointCount();

    int32_t prciemaxvalue() const { return prciemaxvalue_; }
    int32_t priceminvalue() const { return priceminvalue_; }
    int32_t volmaxvalue() const { return volmaxvalue_; }
    int32_t volminvalue() const { return volminvalue_; }

    void drawRect(const Rect& rect) override;

    // The cursor's panel: on the side of the chart away from the selected minute.
    void showFloatPannel(int index) override;

protected:
    // One layer each; subclasses call them with rectangles of their own. The grid's midday
    // line runs down as far as the cross.
    virtual void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawLeftText(GraphicsContext* context, const Rect& rt) const;
    void drawMinuteLine(GraphicsContext* context, const Rect& rt) const;
    void drawAveLine(GraphicsContext* context, const Rect& rt) const;
    void drawVolLine(GraphicsContext* context, const Rect& rt) const;
    void drawZDJSLine(GraphicsContext* context, const Rect& rt) const;

    // The grid from the bounds, then, when a minute trend and a static record are held, the
    // average line under the price line; false when there was nothing more to draw.
    bool drawGridAndLines(GraphicsContext* context) const;
    // The index's advance/decline bars over the middle half of the price pane, when held.
    void drawZDJSWhenHeld(GraphicsContext* context) const;
    static bool holdsZDJS();

    // Where the price (and volume) labels stand and which they are. The labels are drawn over
    // what stands under them and hide none of it.
    struct LabelPlacement {
        LabelColumn column;
        bool topReadsMax = true;  // else a security but an index reads mid + 2 quarters on top
        bool volumeTexts = true;
    };
    void drawLabels(const Rect& rt, const LabelPlacement& placement) const;

    // The panes of a frame of the size: the price pane over 70 per cent, volume the rest.
    void layoutPanes(const Size& size);

    Rect rtTopText_;
    int32_t prciemaxvalue_ = 0, priceminvalue_ = 0;
    int32_t volmaxvalue_ = 0, volminvalue_ = 0;

    // Makes the panel on first use (its size fixed by the kind it was made for), else shows it.
    void buiderFloatPanel(int32_t kind);
    // Where the panel is made: at the price pane's top left, sized for the kind's texts.
    virtual Rect initialFloatPanelFrame(int32_t kind) const;
    // Puts the panel on the side of the chart away from the selected minute.
    virtual void placeFloatPanel(int index);
    void modifyFloatPanelValue();
    int heldPointCount() const override;
    int slotCount() const override { return minutePointCount(); }
    void updateCross() override;
    // How far down from the price pane's top the cross runs.
    virtual double crossHeight() const { return rtMin_.height + rtVol_.height; }
    // The texts and the float panel the Level-2 panes read at the cursor.
    bool floatPanelCreated() const { return m_floatpanel != nullptr; }

private:
    // The smoothed line through one value of each drawn point (the price or the average).
    void drawPriceCurve(GraphicsContext* context, const Rect& rt, int32_t StkMinuteItem::*value,
        const UIColor& clr) const;
    // The points of the line being drawn; kept so a pass allocates nothing once it has grown.
    mutable std::vector<Point> linePoints_;
};
