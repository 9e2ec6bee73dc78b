#pragma once

#include "Market/CustomClasses/ViewBase.h"

// A clear frame laid over a panel area that catches the taps meant for the panels beneath it:
// it draws a one-pixel border and, when a touch ends, tells its operation delegate with itself
// and the view the touch came down on.
class MinContainerView : public ViewBase {
public:
    MinContainerView(const Rect& frame, ViewBaseController* controller);

    void drawRect(const Rect& rect) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
};
