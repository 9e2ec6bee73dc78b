/*
 * Builds the view tree and turns the public calls into navigations. Requests, given data, reload
 * and back or forward each become a history item passed to navigate, which does the loading. Once
 * a document exists, layoutPage lays it out for the current bounds, sets its scale and sizes the
 * scroll content; it runs again when the bounds or the scaling choice change.
 */
#include "Web/UIWebView.h"

#include "UIKit/UIScrollView.h"
#include "Web/HttpSession.h"
#include "Web/WebDocument.h"
#include "Web/WebDocumentView.h"

UIWebView::UIWebView(const Rect& frame)
    : UIView(frame)
    , scrollView_(std::make_shared<UIScrollView>(Rect{0, 0, frame.width, frame.height}))
    , documentView_(std::make_shared<WebDocumentView>(Rect{0, 0, frame.width, 0}))
{
    setClipsToBounds(true);
    setMultipleTouchEnabled(true);
    // Hidden and of zero height until layoutPage has a document to show.
    documentView_->setHidden(true);
    // The document view is shared and can outlive this view, so the handler checks that the view
    // is still there before using it.
    documentView_->setTapHandler([this, alive = lifetime()](Point pagePoint) {
        if (!alive.expired())
            followLinkAt(pagePoint);
    });
    scrollView_->addSubview(documentView_);
    addSubview(scrollView_);
}

UIWebView::~UIWebView()
{
    cancelLoad();
}

void UIWebView::loadRequest(const URLRequest& request)
{
    navigate(WebHistoryItem{request, nullptr}, UIWebViewNavigationType::Other, std::nullopt);
}

void UIWebView::loadData(std::string data, std::string mimeType, std::string textEncodingName,
    const std::string& baseURL)
{
    // The bytes are held by a shared pointer that goes into the history item, so reload and back
    // show them again without a fetch.
    auto page = std::make_shared<const PageData>(
        PageData{std::move(data), std::move(mimeType), std::move(textEncodingName)});
    navigate(WebHistoryItem{URLRequest{baseURL.empty() ? "about:blank" : baseURL}, std::move(page)},
        UIWebViewNavigationType::Other, std::nullopt);
}

void UIWebView::loadHTMLString(std::string html, const std::string& baseURL)
{
    loadData(std::move(html), "text/html", "utf-8", baseURL);
}

// Passing the current index makes the load land on the same entry instead of adding one. Does
// nothing before a first page is in the history.
void UIWebView::reload()
{
    if (const WebHistoryItem* current = history_.currentItem())
        navigate(*current, UIWebViewNavigationType::Reload, history_.currentIndex());
}

void UIWebView::stopLoading()
{
    if (!loading_)
        return;
    cancelLoad();
    if (UIWebViewDelegate* delegate = delegate_.get())
        delegate->webViewDidFailLoadWithError(*this, WebError::url(WebError::Cancelled, "stopped"));
}

// The history position moves only when the page is shown, so a load that fails before then leaves
// it where it was.
void UIWebView::goBack()
{
    if (const WebHistoryItem* back = history_.itemAtOffset(-1))
        navigate(*back, UIWebViewNavigationType::BackForward, history_.currentIndex() - 1);
}

void UIWebView::goForward()
{
    if (const WebHistoryItem* forward = history_.itemAtOffset(1))
        navigate(*forward, UIWebViewNavigationType::BackForward, history_.currentIndex() + 1);
}

std::string UIWebView::pageTitle() const
{
    return document_ ? document_->container().title() : std::string();
}

void UIWebView::setScalesPageToFit(bool scales)
{
    scalesPageToFit_ = scales;
    layoutPage();
}

void UIWebView::layoutSubviews()
{
    scrollView_->setFrame({0, 0, bounds().width, bounds().height});
    // Layout is repeated only for a new size.
    if (document_ && bounds().size() != laidOutSize_)
        layoutPage();
}

void UIWebView::layoutPage()
{
    if (!document_)
        return;
    laidOutSize_ = bounds().size();
    const Size page = document_->layout(laidOutSize_);
    // Only shrinks: a page 640 wide in a view 320 wide gets 320 / 640 = 0.5, while one 200 wide
    // keeps 1.
    const double scale = scalesPageToFit_ && page.width > laidOutSize_.width && page.width > 0
        ? laidOutSize_.width / page.width
        : 1;
    documentView_->showDocument(document_.get(), page, scale, laidOutSize_);
    documentView_->setHidden(false);
    // Read after showDocument, so that the scroll range follows the frame of the page just shown.
    scrollView_->setContentSize(documentView_->frame().size());
}

void UIWebView::followLinkAt(Point pagePoint)
{
    if (!document_)
        return;
    const std::optional<std::string> link = document_->linkAt(pagePoint);
    if (link)
        navigate(WebHistoryItem{URLRequest{*link}, nullptr}, UIWebViewNavigationType::LinkClicked,
            std::nullopt);
}
