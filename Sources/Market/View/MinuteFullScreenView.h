#pragma once

#include "Market/View/MinuteView.h"

#include <cstdint>

// The minute chart of the landscape page: the price labels in a strip of their own at the left,
// an empty strip at the bottom, and a lower pane that shows the volume bars or one of the
// three Level-2 minute series, as the page chooses. The float panel covers the label strip.
class MinuteFullScreenView : public MinuteView {
public:
    // What the lower pane shows; any other value shows the volume bars without their labels.
    enum RtVolViewType : int32_t {
        Volume = 0,
        MinuteDDX = 1,
        OrderCountDifference = 2,
        BuySellVolume = 3
    };

    MinuteFullScreenView(const Rect& frame, ViewBaseController* controller);

    // Stored only: the page asks for the redraw.
    void setRtVolViewType(int32_t type) { switchRtVolView = type; }
    int32_t getRtVolViewType() const { return switchRtVolView; }
    const Rect& rtBottomText() const { return rtBottomText_; }

    void drawRect(const Rect& rect) override;

    // A Level-2 answer redraws the lower pane with the strips beside and below it.
    void responseLevel2MinDDX(const void*) override { level2AnswerArrived(); }
    void responseLevel2MinDiffer(const void*) override { level2AnswerArrived(); }
    void responseLevel2BuySellVol(const void*) override { level2AnswerArrived(); }

    // Lets go of the chart's records and the Level-2 series.
    void clearViewData() override;

protected:
    void drawAsix(GraphicsContext* context, const Rect& rt) const override;
    Rect initialFloatPanelFrame(int32_t kind) const override;
    // The panel stays over the label strip.
    void placeFloatPanel(int) override {}

private:
    void level2AnswerArrived();

    int32_t switchRtVolView = Volume;
};
