#pragma once

#include "Market/CustomClasses/ViewBase.h"

#include <cstdint>

// The tick-detail list beside the minute chart: a header of "时", "价" and "量" over the twelve
// newest trades of the current security, the newest at the bottom. A vertical swipe of more
// than a tenth of the height moves the page position by twelve; what is shown does not follow
// it.
class BuySellDetailView : public ViewBase {
public:
    static constexpr int kRows = 12;
    enum class Swipe { Up = 0, Down = 1, None = 999 };

    BuySellDetailView(const Rect& frame, ViewBaseController* controller);

    int32_t pagePosition() const { return pos; }
    int getheadHeight() const;
    double getRowHeight2() const;
    int calcCanDrawCount(const Rect& rect) const;

    void drawRect(const Rect& rect) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void responseSecurityMin(const void*) override;
    // Lets go of the engine's tick list: the frame and titles stay.
    void clearViewData() override;

private:
    Swipe judgeTouchUpDownOperation() const;
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawReport(const Rect& rt) const;

    int32_t pos = 0;
    Rect rtclient;
    Point startTouchPosition;
    Point endTouchPosition;
};
