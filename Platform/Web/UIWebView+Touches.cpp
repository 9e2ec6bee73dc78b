#include "Web/UIWebView.h"

#include "Web/WebDocument.h"
#include "Web/WebDocumentView.h"

// A single finger either taps (a link under it is followed) or drags the page; further fingers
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

void UIWebView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    if (touches.size() != 1 || scroller_.isDragging())
        return;
    tapAt(touches.front()->locationInView(documentView_.get()));
}

void UIWebView::touchesCancelled(const UITouchSet&, const UIEvent&)
{
}

void UIWebView::tapAt(Point point)
{
    if (!document_)
        return;
    const std::optional<std::string> link = document_->linkAt(documentView_->pagePoint(point));
    if (link)
        navigate(WebHistoryItem{URLRequest{*link}, nullptr}, UIWebViewNavigationType::LinkClicked, std::nullopt);
}
