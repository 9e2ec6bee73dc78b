#pragma once

#include "UIKit/UIView.h"

#include <functional>
#include <utility>

// A transparent strip over a chart whose texts its owner draws: it shares the owner's
// coordinates (its bounds are the area it covers in the owner), so the owner's drawing code
// serves both, and redrawing the strip leaves the owner's picture alone. It takes no touches.
class ChartStripView : public UIView {
public:
    ChartStripView(const Rect& area, std::function<void()> draw)
        : draw_(std::move(draw))
    {
        setArea(area);
        setUserInteractionEnabled(false);
    }

    // The area of the owner it covers, in the owner's coordinates.
    void setArea(const Rect& area)
    {
        setFrame(area);
        setBounds(area);
    }

    void drawRect(const Rect&) override { draw_(); }

private:
    std::function<void()> draw_;
};
