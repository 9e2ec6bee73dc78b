#pragma once

#include "UIKit/UIView.h"

#include <functional>
#include <utility>

// A transparent strip over a chart whose texts its owner draws: it shares the owner's
// coordinates (it sits at the owner's origin), so the owner's drawing code serves both, and
// redrawing the strip leaves the owner's picture alone. It takes no touches.
class ChartStripView : public UIView {
public:
    ChartStripView(const Rect& frame, std::function<void()> draw)
        : UIView(frame)
        , draw_(std::move(draw))
    {
        setUserInteractionEnabled(false);
    }

    void drawRect(const Rect&) override { draw_(); }

private:
    std::function<void()> draw_;
};
