#include "Web/WebDocumentView.h"

#include "Foundation/Log.h"
#include "Graphics/GraphicsContext.h"
#include "Web/WebDocument.h"

#include <algorithm>

WebDocumentView::WebDocumentView(const Rect& frame) : UIView(frame)
{
    setBackgroundColor(Color::white());
    setUserInteractionEnabled(false);
}

void WebDocumentView::showDocument(WebDocument* document, Size pageSize, double scale, Size viewport)
{
    document_ = document;
    scale_ = scale > 0 ? scale : 1;
    double height = std::max(pageSize.height * scale_, viewport.height);
    if (height > kMaxHeight) {
        hylog("web: a page %.0f points tall is shown cut at %.0f", height, kMaxHeight);
        height = kMaxHeight;
    }
    const Rect old = frame();
    setFrame({old.x, old.y, std::max(pageSize.width * scale_, viewport.width), height});
    setNeedsDisplay();
}

void WebDocumentView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (document_ == nullptr || context == nullptr)
        return;
    context->saveGState();
    context->scale(scale_, scale_);
    document_->draw(*context, {rect.x / scale_, rect.y / scale_, rect.width / scale_, rect.height / scale_});
    context->restoreGState();
}
