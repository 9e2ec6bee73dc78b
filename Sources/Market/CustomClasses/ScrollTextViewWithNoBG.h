#pragma once

#include "Market/CustomClasses/ScrollTextView.h"

// The message ticker without its background picture: smaller bold black text set straight in the
// ticker (no clipping window), every message black whatever its colour. No screen creates it.
class ScrollTextViewWithNoBG : public ScrollTextView {
public:
    ScrollTextViewWithNoBG(const Rect& frame, ViewBaseController* controller);

    void drawRect(const Rect& rect) override;
};
