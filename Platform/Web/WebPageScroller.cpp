/*
 * Keeps the scroll offset inside the page while a finger drags it; each move is measured from
 * where the touch began, so clamping at an edge adds no drift.
 */
#include "Web/WebPageScroller.h"

#include "Web/WebDocumentView.h"

#include <algorithm>
#include <cmath>

void WebPageScroller::setOffset(double offset)
{
    offset_ = std::clamp(offset, 0.0, std::max(0.0, contentHeight_ - viewHeight_));
}

void WebPageScroller::setExtent(double contentHeight, double viewHeight)
{
    contentHeight_ = contentHeight;
    viewHeight_ = viewHeight;
    // Clamped again, since a page that became shorter can leave the old offset past its end.
    setOffset(offset_);
}

void WebPageScroller::touchBegan(Point point)
{
    start_ = point;
    startOffset_ = offset_;
    dragging_ = false;
}

bool WebPageScroller::touchMoved(Point point)
{
    if (!dragging_ && std::hypot(point.x - start_.x, point.y - start_.y) < WebDocumentView::kTapSlop)
        return false;
    dragging_ = true;
    setOffset(startOffset_ - (point.y - start_.y));
    return true;
}
