#pragma once

#include "Market/View/MinuteChartBase.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SecurityDynamic;
class SecurityMinVal;
class SecurityMinValItem;
class SecurityStatic;

// The time-share chart of the current futures contract: a price pane (70 per cent) with the
// price and average lines, a volume pane of per-minute bars, five price and two volume labels
// over the panes, and a touch cursor whose panel ends with the open interest. The price range is
// symmetric about the previous settlement. It keeps no market data: every pass reads the
// engine's current futures records; it keeps its geometry (worked out at every pass), its
// ranges (scaled integers, as the records hold them) and its cursor.
class FuturesMinuteView : public MinuteChartBase {
public:
    FuturesMinuteView(const Rect& frame, ViewBaseController* controller);
    ~FuturesMinuteView() override;

    // The shown contract's static record and minute values, null while the engine holds none of
    // its own (another contract's are never drawn).
    static SecurityStatic* shownStatic();
    static SecurityMinVal* shownValues();
    // The reference price: the previous settlement, else the previous close; 0 without the
    // contract's static record.
    static int32_t referencePrice();
    // The minute slots of the day (n): the count the last minute-value answer announced, else
    // the contract's market's trading minutes.
    static int minutePointCount();

    // The ranges. The price range reaches the farther of the day's high and low from the
    // reference, either side; without a record both outputs stay.
    static void getMaxMinPriceValue(const SecurityDynamic* dynamic, int32_t& max, int32_t& min);
    // The smallest and largest minute volume, max above min; both written always.
    static void getMaxMinVolValue(const SecurityMinVal* values, int32_t& max, int32_t& min);

    // Normalises the engine's points and works the ranges out afresh; nothing without minute
    // values.
    virtual void reCalcData();
    void responseSecurityMinVal(const void*) override { reCalcData(); }
    // The contract's quote may come after its minute values (its request waits while another
    // contract's may still be answered), and sets the price range.
    void responseSecurityDynamic(const void*) override { reCalcData(); }

    std::optional<std::string> getTitle() const override;
    // Lets go of the contract's records; ranges and cursor stay.
    void clearViewData() override;
    // Clears the cursor only.
    void reset() override;

    const Rect& rtBottomText() const { return rtBottomText_; }
    int32_t pricemaxvalue() const { return pricemaxvalue_; }
    int32_t priceminvalue() const { return priceminvalue_; }
    int32_t volmaxvalue() const { return volmaxvalue_; }
    int32_t volminvalue() const { return volminvalue_; }

    void drawRect(const Rect& rect) override;

    // The cursor's read-out panel, ending with the open interest; only a futures kind has one.
    void showFloatPannel(int index) override;

protected:
    // Where the panes and the label strip go in the bounds.
    virtual void layout(const Rect& bounds);
    // The frame, then the pane lines.
    virtual void drawAsix(GraphicsContext* context, const Rect& rt) const;
    // The settlement and quarter lines, the pane separator between the two x, the volume half
    // line and the middle line.
    void drawPaneGrid(GraphicsContext* context, double separatorFrom, double separatorTo) const;
    // Where the labels stand: a column of the strip's width, aligned to one side. Labels the
    // day's line or its volume bars have reached stand on patches of the background.
    virtual LabelColumn labelColumn(const Rect& rt) const;
    void drawLeftText(const Rect& rt) const;
    void drawMinuteLine(GraphicsContext* context, const Rect& rt) const;
    void drawAveLine(GraphicsContext* context, const Rect& rt) const;
    void drawVolLine(GraphicsContext* context, const Rect& rt) const;

    // Makes the panel on first use for a futures kind, else shows it.
    void buiderFloatPanel(int32_t kind);
    virtual Rect initialFloatPanelFrame() const;
    // Puts the panel on the side of the chart away from the selected minute.
    virtual void placeFloatPanel(int index);
    void modifyFloatPanelValue(int32_t kind);
    int heldPointCount() const override;
    int slotCount() const override { return minutePointCount(); }
    void updateCross() override;

    int32_t pricemaxvalue_ = 0, priceminvalue_ = 0;
    int32_t volmaxvalue_ = 0, volminvalue_ = 0;

private:
    // The smoothed line through one value of each drawn point (the price or the average).
    void drawPriceCurve(GraphicsContext* context, const Rect& rt,
        int32_t SecurityMinValItem::*value, const UIColor& clr) const;

    // The points of the line being drawn; kept so a pass allocates nothing once it has grown.
    mutable std::vector<Point> linePoints_;
};
