/*
 * Shows a laid-out page at a scale and turns taps into page coordinates. showDocument sets the
 * document, scale and frame together, and drawRect and pagePoint divide by that same scale to get
 * back to the page. The touch methods share tapPossible_: a single finger sets it, movement or
 * cancelling clears it, and touchesEnded reports a tap only if it is still set.
 */
#include "Web/WebDocumentView.h"

#include "Foundation/Log.h"
#include "Graphics/GraphicsContext.h"
#include "Web/WebDocument.h"

#include <algorithm>
#include <cmath>

WebDocumentView::WebDocumentView(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(Color::white());
}

void WebDocumentView::showDocument(
    WebDocument* document, Size pageSize, double scale, Size viewport)
{
    document_ = document;
    scale_ = scale > 0 ? scale : 1;
    const double width = std::min(std::max(pageSize.width * scale_, viewport.width), kMaxSide);
    const double fullHeight = std::max(pageSize.height * scale_, viewport.height);
    // The pixel limit bounds the height by the width: at 2048 wide, 4096 * 4096 / 2048 allows
    // 8192. The 1.0 keeps a zero width from dividing.
    const double height =
        std::min({fullHeight, kMaxSide, std::floor(kMaxPixels / std::max(width, 1.0))});
    if (height < fullHeight || width < pageSize.width * scale_)
        hylog("web: a page of %.0f x %.0f points is shown cut to %.0f x %.0f",
            pageSize.width * scale_, fullHeight, width, height);
    const Rect old = frame();
    setFrame({old.x, old.y, width, height});
    // Asked for explicitly, since a new document may leave the frame unchanged.
    setNeedsDisplay();
}

void WebDocumentView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (document_ == nullptr || context == nullptr)
        return;
    context->saveGState();
    context->scale(scale_, scale_);
    // The clip goes over in page units: at scale 0.5, a strip at y 100 and 200 high becomes y 200
    // and 400 high.
    document_->draw(
        *context, {rect.x / scale_, rect.y / scale_, rect.width / scale_, rect.height / scale_});
    context->restoreGState();
}

void WebDocumentView::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    tapPossible_ = touches.size() == 1;
    if (tapPossible_)
        touchStart_ = touches.front()->locationInView(this);
}

void WebDocumentView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    const Point point = touches.front()->locationInView(this);
    // Measures the straight distance from the start, so 6 across and 8 down makes 10 and ends the
    // tap. Coming back does not restore it.
    if (std::hypot(point.x - touchStart_.x, point.y - touchStart_.y) >= kTapSlop)
        tapPossible_ = false;
}

void WebDocumentView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    const bool tapped = tapPossible_ && touches.size() == 1;
    tapPossible_ = false;
    if (tapped && onTap_)
        onTap_(pagePoint(touches.front()->locationInView(this)));
}

void WebDocumentView::touchesCancelled(const UITouchSet&, const UIEvent&)
{
    tapPossible_ = false;
}
