#pragma once

#include "Market/CustomClasses/ViewBase.h"

// The tick list beside the quote panel: one row per recent trade of the current security,
// newest at the top (time, price, volume coloured by the trade's direction), and the header
// strip with its column titles. Rows past the bottom edge are cut off.
class PanKouDetailView : public ViewBase {
public:
    static constexpr int kFontSize = 14;

    PanKouDetailView(const Rect& frame, ViewBaseController* controller);

    // The next draw shows no rows.
    void reset() override;
    // The next draw shows the ticks the engine holds now, even right after a reset.
    void showHeldRecords();
    // Redraws while the owning screen is on display.
    void responseSecurityMin(const void*) override;
    void drawRect(const Rect& rect) override;
    // Its drawing ends the emptied look a reset asked for.
    bool drawingChangesState() const override { return true; }

    // The cell of a column (0 time, 1 price, 2 volume) in a view this wide, at the top.
    static Rect columnCell(double width, int column);

private:
    bool isClearData = false;
};

class PanKouDetailTitleView : public ViewBase {
public:
    PanKouDetailTitleView(const Rect& frame, ViewBaseController* controller);
    void drawRect(const Rect& rect) override;
};
