#pragma once

#include "Market/CustomClasses/FloatPanel.h"
#include "Market/CustomClasses/GraphicViewBase.h"
#include "Market/View/ChartCrossView.h"
#include "Market/CustomClasses/Gdip.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

// What the stock and the futures time-share charts share: the panes' geometry and the touch
// cursor (selection, float panel, cross, auto-hide). The subclass says how many points the
// engine holds, how many slots the day has, and fills the panel and the cross.
class MinuteChartBase : public GraphicViewBase {
public:
    MinuteChartBase(const Rect& frame, ViewBaseController* controller);
    ~MinuteChartBase() override;

    const Rect& rtMin() const { return rtMin_; }
    const Rect& rtVol() const { return rtVol_; }
    const Rect& rtLeftText() const { return rtLeftText_; }

    // The cursor. A one-finger touch selects the minute under it, draws the cross through its
    // price and shows the float panel; three seconds after the last lift both go, unless the
    // chart was touched again meanwhile.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    // The point under a position: -1 off the panes or without a static record; the number of
    // held points (no point) right of the last one.
    int caclCurSel(Point point) const;
    virtual void showFloatPannel(int index) = 0;
    void isShowCursor(bool show);
    // Whether the float panel may be shown at all; on from the start.
    void switchFloatInfoShow(bool show) { switchfloatpanelshow = show; }
    // Steps the selection one point towards the latest move and makes that move the previous
    // one; returns the number of points held (-1 without a minute record).
    int calcMoveCurSel();
    // Whether a selection is active; a hidden panel keeps it until reset.
    bool getFloatPannelStatus() const;
    void autoHideCursor();
    // Hides the cursor unless a touch came since the lift that armed it; the screens call it
    // when the application resigns active.
    void hideCursor();

    int32_t selectedIndex() const { return selindex; }
    const FloatPanel* floatPanel() const { return m_floatpanel.get(); }
    const ChartCrossView& crossView() const { return *crossView_; }

protected:
    // The points the engine holds for the chart, or -1 when it holds no minute record.
    virtual int heldPointCount() const = 0;
    // The minute slots of the day across the panes' width.
    virtual int slotCount() const = 0;
    // The cross lines of the current selection, or none, into the overlay.
    virtual void updateCross() = 0;

    // Where the scale labels stand: a column at x, its texts aligned to one side.
    struct LabelColumn {
        double x = 0;
        double width = 0;
        TextAlignment alignment = TextAlignment::Left;
    };
    // Labels in a column ending at a pane's or strip's edge stand this far short of it, clear
    // of what begins there (the quote panel beside the chart).
    static constexpr double kLabelGap = 3;
    // The column on the side of the panes the day's line does not cover yet: at the right edge
    // while fewer than half of the day's `slots` points are held, else at the left.
    LabelColumn sideColumn(double width, int heldPoints, int slots) const;
    // The highest price's label box stands this far below the column's top: set at the very
    // top, its digits' first row lay on the pane's top line, where the quote bar above ends.
    static constexpr double kTopLabelDrop = 2;

    // Shows the panel when it exists; else makes it at the frame with one row per title.
    void showOrMakeFloatPanel(const Rect& frame, std::initializer_list<const char*> titles);

    Rect rtLeftText_, rtBottomText_, rtMin_, rtVol_;
    int32_t selindex = -1;
    Point startTouchPosition, moveprevTouchPosition, moveendTouchPosition;
    std::shared_ptr<FloatPanel> m_floatpanel;
    Rect rtfloatpanel;
    bool switchfloatpanelshow = true;
    bool enableHideCursor = true;
    std::shared_ptr<ChartCrossView> crossView_;

private:
    // Touch down and move alike: select the point under the finger and show or hide the cursor.
    void selectAt(Point point);
};
