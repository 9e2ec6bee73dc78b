#pragma once

#include "Market/CustomClasses/ScrollListView.h"

// The renminbi exchange-rate table: a header row ("名 称", "汇率数值") and one row per rate of the
// engine's last rate answer, 40 points a row, 320 wide. Its height follows the rates, and the
// scroll view it was put in takes that height as its content size. It never asks for rates.
class RMBRateView : public ScrollListView {
public:
    static constexpr int kRowHeight = 40;
    static constexpr double kWidth = 320;

    RMBRateView(const Rect& frame, ViewBaseController* controller);

    int getRowHeight() const override { return kRowHeight; }
    int getDataCount() const override;
    // The table's rectangle: the header and a row per rate.
    Rect getRealRect() const override;
    void drawHeadr(GraphicsContext* context, const Rect& rt) override;
    void drawData(GraphicsContext* context, const Rect& rt) override;
    void drawRect(const Rect& rect) override;
    void responseRMBRate(const void*) override;

private:
    // Takes the table's height and tells the scroll view, when it changed.
    void fitToRates();
};
