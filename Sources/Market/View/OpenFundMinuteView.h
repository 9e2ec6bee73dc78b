#pragma once

#include "Market/CustomClasses/FloatPanel.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/ChartCrossView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OpenFundTrendItem;

// The value trend of the current open fund: one point a date, the unit net value over the
// accumulated net value as two smoothed lines, five value labels in a left strip, the first and
// last date under the chart, and a cursor whose panel (date, unit, accumulated value) covers the
// upper half of the strip. It reads the engine's fund records at every pass and keeps only its
// geometry, its value range and its cursor.
class OpenFundMinuteView : public ViewBase {
public:
    OpenFundMinuteView(const Rect& frame, ViewBaseController* controller);
    ~OpenFundMinuteView() override;

    // From the lowest unit value to the highest accumulated value of the points that have
    // either above 0; a list where none has leaves a flat range at 0. Nothing for an empty list.
    static void getMaxMinPriceValue(
        const std::vector<std::shared_ptr<OpenFundTrendItem>>& trend, int32_t& max, int32_t& min);

    // Works the range out when the fund's static record and a trend are held.
    void responseOpenFundTrend(const void*) override;

    std::optional<std::string> getTitle() const override;
    // Lets go of the fund's records; the range stays.
    void clearViewData() override;
    // Clears the cursor only.
    void reset() override;

    const Rect& rtMin() const { return rtMin_; }
    const Rect& rtLeftText() const { return rtLeftText_; }
    const Rect& rtBottomText() const { return rtBottomText_; }
    int32_t prciemaxvalue() const { return prciemaxvalue_; }
    int32_t priceminvalue() const { return priceminvalue_; }

    void drawRect(const Rect& rect) override;

    // The cursor: a one-finger touch selects the date drawn under it, draws the cross and shows
    // the panel; three seconds after the last lift both go, unless the chart was touched again.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    // The point under a position: the one whose slot holds the finger's pixel (the last one for
    // the column right of the chart); -1 outside the chart or without points.
    int caclCurSel(Point point) const;
    void isShowCursor(bool show);
    // Steps the selection one point towards the latest move and makes that move the previous
    // one; returns the number of points held.
    int calcMoveCurSel();
    void autoHideCursor();
    void hideCursor();

    int32_t selectedIndex() const { return selindex; }
    const FloatPanel* floatPanel() const { return m_floatpanel.get(); }
    const ChartCrossView& crossView() const { return *crossView_; }

private:
    void layout(const Rect& rt);
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawLeftText(const Rect& rt) const;
    void drawBottomText(const Rect& rt) const;
    void drawValueLines(GraphicsContext* context) const;
    void selectAt(Point point);
    void showFloatPannel();
    void modifyFloatPanelValue();
    void updateCross();

    Rect rtLeftText_, rtBottomText_, rtMin_;
    int32_t prciemaxvalue_ = 0, priceminvalue_ = 0;
    int32_t selindex = -1;
    Point startTouchPosition, moveprevTouchPosition, moveendTouchPosition;
    std::shared_ptr<FloatPanelFund> m_floatpanel;
    bool enableHideCursor = true;
    std::shared_ptr<ChartCrossView> crossView_;
    mutable std::vector<Point> linePoints_;
};
