#pragma once

#include "Market/View/FuturesMinuteView.h"

// The futures minute chart of the landscape page: a label column of its own at the left with
// the labels always right-aligned in it, the panes right of it ending 5 pixels above the
// bottom, and the float panel over the label column wherever the cursor stands.
class FuturesMinuteFullScreen : public FuturesMinuteView {
public:
    using FuturesMinuteView::FuturesMinuteView;

protected:
    void layout(const Rect& bounds) override;
    void drawAsix(GraphicsContext* context, const Rect& rt) const override;
    LabelColumn labelColumn(const Rect& rt) const override;
    Rect initialFloatPanelFrame() const override;
    // The panel stays over the label column.
    void placeFloatPanel(int) override {}
};
