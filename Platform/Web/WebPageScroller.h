#pragma once

#include "Graphics/Geometry.h"

// Scrolls a page up and down under its view by a finger's drag, keeping the page's edges
// inside the view. A touch that moves less than the document view's tap slop stays a tap.
class WebPageScroller {
public:
    double offset() const { return offset_; }
    // Clamped to the page: 0 at the top, at most contentHeight - viewHeight.
    void setOffset(double offset);
    void setExtent(double contentHeight, double viewHeight);

    void touchBegan(Point point);
    // True once the touch has become a drag; the offset follows the finger from then on.
    bool touchMoved(Point point);

private:
    double offset_ = 0;
    double contentHeight_ = 0;
    double viewHeight_ = 0;
    Point start_;
    double startOffset_ = 0;
    bool dragging_ = false;
};
