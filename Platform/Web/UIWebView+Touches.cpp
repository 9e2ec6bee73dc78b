#include "Web/UIWebView.h"

#include "Web/WebDocument.h"
#include "Web/WebDocumentView.h"

// A tap on the page (seen by the document view) follows the link under it; a single finger
// dragging anywhere on the view scrolls the page by the view's own offset. Further fingers
// change nothing.

void UIWebView::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    if (touches.size() == 1)
        scroller_.touchBegan(touches.front()->locationInView(this));
}

void UIWebView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    if (touches.size() == 1 && scroller_.touchMoved(touches.front()->locationInView(this)))
        placeDocumentView();
}

// The page's touches end here; the screen around the view never saw them begin.
void UIWebView::touchesEnded(const UITouchSet&, const UIEvent&)
{
}

void UIWebView::touchesCancelled(const UITouchSet&, const UIEvent&)
{
}

void UIWebView::followLinkAt(Point pagePoint)
{
    if (!document_)
        return;
    const std::optional<std::string> link = document_->linkAt(pagePoint);
    if (link)
        navigate(WebHistoryItem{URLRequest{*link}, nullptr}, UIWebViewNavigationType::LinkClicked, std::nullopt);
}
