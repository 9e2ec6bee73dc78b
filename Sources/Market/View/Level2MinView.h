#pragma once

#include "Market/View/MinuteView.h"

#include <cstdint>

// The minute chart of the Level-2 page: the price pane over half the height, the volume pane
// and a Level-2 pane a quarter each. A tap in the Level-2 pane moves on to the next series
// (minute DDX, order-count difference, buy/sell volume, and round again), asking the server
// once for a series the engine does not hold. The cursor goes as soon as the finger lifts.
class Level2MinView : public MinuteView {
public:
    // The series of the Level-2 pane, in the order taps step through them.
    enum TechType : int32_t { MinuteDDX = 0, OrderCountDifference = 1, BuySellVolume = 2 };

    Level2MinView(const Rect& frame, ViewBaseController* controller);

    // Shows the series without asking for it.
    void swicthTech(int32_t type);
    int32_t techType() const { return techtype; }
    // A Level-2 answer is awaited: taps in the Level-2 pane do nothing until one comes.
    bool isBusy() const { return isbusy; }
    const Rect& rtL2tech() const { return rtL2tech_; }

    void drawRect(const Rect& rect) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;

    void responseLevel2MinDDX(const void*) override { answerArrived(); }
    void responseLevel2MinDiffer(const void*) override { answerArrived(); }
    void responseLevel2BuySellVol(const void*) override { answerArrived(); }
    // The page shows no real-time commentary.
    void responseUpdate(const void*) override {}

    // Lets go of the Level-2 series only.
    void clearViewData() override;
    // Back to the DDX pane, awaiting the page's next Level-2 answer.
    void reset() override;

protected:
    double crossHeight() const override { return rtMin_.height + rtVol_.height + rtL2tech_.height; }
    // The portrait grid, with a line over the Level-2 pane.
    void drawAsix(GraphicsContext* context, const Rect& rt) const override;

private:
    void layoutLevel2Panes(const Rect& rt);
    // Moves on to the next series, asking for it when none of it is held.
    void stepSeries();
    void awaitAnswer();
    void answerArrived();

    Rect rtL2tech_;
    int32_t techtype = MinuteDDX;
    bool isbusy = true;
};
