/*
 * Carries one page load from request to finish or failure, through member functions that share
 * loading_ and loadLifetime_. A navigation is put to the delegate, then either posted to the run
 * loop (given bytes, the blank page) or fetched; answers may loop through redirects before a page
 * is shown. Showing it replaces the document and requests its style sheets and pictures, and the
 * load ends once no transfer is left. Delegate callbacks can start or stop loads, so state is
 * settled before them or checked again after them.
 */
#include "Web/UIWebView.h"

#include "Foundation/Log.h"
#include "UIKit/UIScrollView.h"
#include "Web/HttpSession.h"
#include "Web/ImageDecoder.h"
#include "Web/PageText.h"
#include "Web/URL.h"
#include "Web/WebDocument.h"
#include "Web/WebDocumentView.h"

#include <algorithm>
#include <cctype>

namespace {

enum class ContentKind { Page, Text, Image, Other };

// Parameters and case are ignored: "Text/HTML; charset=GBK" is cut at the semicolon and lowered to
// "text/html", which gives Page. A missing type also counts as Page. The exact HTML types must be
// tested before the "text/" prefix, which would otherwise claim "text/html" as plain text.
ContentKind kindOf(std::string_view contentType)
{
    std::string type(contentType.substr(0, contentType.find(';')));
    std::transform(type.begin(), type.end(), type.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    std::erase(type, ' ');
    if (type.empty() || type == "text/html" || type == "application/xhtml+xml")
        return ContentKind::Page;
    if (type.starts_with("text/"))
        return ContentKind::Text;
    if (type.starts_with("image/"))
        return ContentKind::Image;
    return ContentKind::Other;
}

// Fits element content and double-quoted attributes, the two places pageFor uses it; single quotes
// pass through. An address ending in "?a=1&b=2" comes out as "?a=1&amp;b=2", which an HTML parser
// reads back as the original.
std::string escapedForHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A plain text or a picture on its own is shown inside a page of our making.
std::optional<std::string> pageFor(
    ContentKind kind, const std::string& text, const std::string& url)
{
    switch (kind) {
    case ContentKind::Page: return text;
    case ContentKind::Text:
        return "<html><body><pre>" + escapedForHtml(text) + "</pre></body></html>";
    case ContentKind::Image:
        return "<html><body style=\"margin:0\"><img src=\"" + escapedForHtml(url) +
            "\"></body></html>";
    case ContentKind::Other: break;
    }
    return std::nullopt;
}

}  // namespace

// A null history index makes the shown page a new entry; a given one moves to that entry. The
// delegate's refusal and the address check both come before the running load is cancelled, so a
// navigation turned down here leaves that load going.
void UIWebView::navigate(
    WebHistoryItem item, UIWebViewNavigationType type, std::optional<int> historyIndex)
{
    const auto keepAlive = weak_from_this().lock();  // a delegate may let go of the view
    // Fetched again after each callback, since the delegate may have been replaced or cleared
    // during it.
    UIWebViewDelegate* delegate = delegate_.get();
    if (delegate != nullptr &&
        !delegate->webViewShouldStartLoadWithRequest(*this, item.request, type))
        return;
    if (!item.data && !URL::isLoadable(item.request.url)) {
        hylog("web: refused to load %s", URL::forLog(item.request.url).c_str());
        if ((delegate = delegate_.get()) != nullptr)
            delegate->webViewDidFailLoadWithError(
                *this, WebError::url(WebError::UnsupportedURL, "not a web address"));
        return;
    }
    if (loading_) {
        cancelLoad();
        if ((delegate = delegate_.get()) != nullptr)
            delegate->webViewDidFailLoadWithError(
                *this, WebError::url(WebError::Cancelled, "cancelled by a new load"));
    }
    loadLifetime_ = std::make_shared<const int>(0);
    // Holding a copy keeps the old token allocated, so a load started inside the callback cannot
    // get the same address and the comparison below is reliable.
    const std::shared_ptr<const int> thisLoad = loadLifetime_;
    loading_ = Load{std::move(item), type, historyIndex, 0};
    if ((delegate = delegate_.get()) != nullptr)
        delegate->webViewDidStartLoad(*this);
    if (loadLifetime_ != thisLoad)
        return;  // the delegate stopped it or started another
    const WebHistoryItem& loadingItem = loading_->item;
    if (loadingItem.data || URL::isBlankPage(loadingItem.request.url)) {
        // Shown from the run loop, as a fetched page would be, never inside the caller's call.
        RunLoop::main().post(loadLifetime_, [this] {
            const std::shared_ptr<const PageData>& data = loading_->item.data;
            const std::string html =
                data ? PageText::decode(data->bytes, data->mimeType, data->textEncodingName) : "";
            const std::optional<std::string> page =
                pageFor(data ? kindOf(data->mimeType) : ContentKind::Page, html,
                    loading_->item.request.url);
            if (page)
                showPage(*page, loading_->item.request.url);
            else
                failLoad(WebError::frameLoadInterrupted("the data is not a page"));
        });
        return;
    }
    startFetch(loadingItem.request);
}

// Used for the first request and again after each redirect. The answer is tied to loadLifetime_,
// which stays the same across the redirects of one load.
void UIWebView::startFetch(const URLRequest& request)
{
    pageTransfer_ = HttpSession::shared().start(HttpRequest{request.url, request.timeoutInterval},
        loadLifetime_, [this](HttpResponse response) { pageAnswered(std::move(response)); });
}

void UIWebView::pageAnswered(HttpResponse response)
{
    // The delegate may release the view in a callback further down, while this function is still
    // running.
    const auto keepAlive = weak_from_this().lock();
    pageTransfer_.reset();
    if (response.error) {
        failLoad(*response.error);
        return;
    }
    // A 3xx answer without a location is not followed and goes on to be shown like any page.
    if (response.status >= 300 && response.status < 400 && !response.redirectLocation.empty()) {
        followRedirect(response.redirectLocation);
        return;
    }
    if (response.status >= 400) {
        failLoad(WebError::http(response.status));
        return;
    }
    const ContentKind kind = kindOf(response.contentType);
    // A picture's body is not used here: the page made for it only names the address, and the
    // picture is then requested like any other on a page.
    const std::string text = kind == ContentKind::Image
        ? std::string()
        : PageText::decode(response.body, response.contentType);
    const std::optional<std::string> page = pageFor(kind, text, response.url);
    if (!page) {
        failLoad(WebError::frameLoadInterrupted("cannot show " + response.contentType));
        return;
    }
    showPage(*page, response.url);
}

// Each hop is put to the delegate as Other and checked like a first address. Refusal fails the
// load here, because the delegate has already been told that it started.
void UIWebView::followRedirect(const std::string& location)
{
    // Counts before comparing: with a limit of 20, the twentieth redirect gives 20 and is
    // followed, the twenty-first gives 21 and fails.
    if (++loading_->redirects > kMaxRedirects) {
        failLoad(WebError::url(WebError::HTTPTooManyRedirects, "too many redirects"));
        return;
    }
    const URLRequest next{location, loading_->item.request.timeoutInterval};
    const std::shared_ptr<const int> thisLoad = loadLifetime_;
    UIWebViewDelegate* delegate = delegate_.get();
    const bool allowed = delegate == nullptr ||
        delegate->webViewShouldStartLoadWithRequest(*this, next, UIWebViewNavigationType::Other);
    if (loadLifetime_ != thisLoad)
        return;  // the delegate stopped it or started another
    if (!allowed) {
        failLoad(WebError::frameLoadInterrupted("redirect refused"));
        return;
    }
    if (!URL::isLoadable(next.url)) {
        failLoad(WebError::url(WebError::UnsupportedURL, "redirect to a non-web address"));
        return;
    }
    loading_->item.request = next;
    startFetch(next);
}

// The point where a load becomes the page shown: until here the previous document, request() and
// history position are untouched, so a load that fails earlier leaves them as they were. Needs
// loading_ to be set.
void UIWebView::showPage(const std::string& html, const std::string& pageUrl)
{
    // pageUrl may be this very string, when the page came from given bytes; assigning it to itself
    // is harmless. History thus records the final address after redirects.
    loading_->item.request.url = pageUrl;
    request_ = loading_->item.request;
    if (loading_->historyIndex)
        history_.moveTo(*loading_->historyIndex);
    else
        history_.push(loading_->item);
    document_ = std::make_unique<WebDocument>(html, pageUrl, bounds().size());
    // Addresses are counted and remembered per page, so the new document starts with a full
    // allowance.
    requestedResources_.clear();
    styleSheetsArrived_ = false;
    layoutPage();
    scrollView_->setContentOffset({0, 0});
    scheduleRefresh();
    fetchWantedResources();
    // A page that needs nothing more ends its load here; otherwise the last resourceArrived does
    // it.
    if (resourceTransfers_.empty())
        finishLoad();
}

// Called for a new document and again after each reparse. Addresses already requested for this
// page are skipped, so repeated calls ask only for what is new.
void UIWebView::fetchWantedResources()
{
    WebPageContainer& container = document_->container();
    const auto fetch = [this](const std::string& url, bool isStyleSheet) {
        // The limit is tested first, so an address turned away by it is not recorded. That lets
        // the loops below tell it from a duplicate, which is in the set.
        if (requestedResources_.size() >= kMaxResources || !requestedResources_.insert(url).second)
            return false;
        resourceTransfers_[url] =
            HttpSession::shared().start(HttpRequest{url, loading_->item.request.timeoutInterval},
                loadLifetime_, [this, url, isStyleSheet](HttpResponse response) {
                    resourceArrived(url, isStyleSheet, std::move(response));
                });
        return true;
    };
    for (const std::string& url : std::vector<std::string>(container.missingStyleSheets())) {
        // Over the limit: with 64 addresses recorded, a 65th sheet is set to empty text instead of
        // being fetched. Pictures below get null in the same way.
        if (!fetch(url, true) && !requestedResources_.contains(url))
            container.setStyleSheet(url, {});
    }
    for (const std::string& url : std::vector<std::string>(container.wantedImages())) {
        if (!fetch(url, false) && !requestedResources_.contains(url))
            container.setImage(url, nullptr);
    }
}

void UIWebView::resourceArrived(const std::string& url, bool isStyleSheet, HttpResponse response)
{
    const auto keepAlive = weak_from_this().lock();
    resourceTransfers_.erase(url);
    // Redirects of pictures and style sheets are not followed; a 3xx answer counts as a failure.
    // Failures leave the resource empty and do not fail the page.
    const bool ok = !response.error && response.status < 300;
    WebPageContainer& container = document_->container();
    if (isStyleSheet) {
        container.setStyleSheet(
            url, ok ? PageText::decode(response.body, response.contentType) : std::string());
        styleSheetsArrived_ = true;
    } else {
        std::shared_ptr<const Surface> picture = ok ? ImageDecoder::decode(response.body) : nullptr;
        if (!picture)
            hylog("web: the picture %s is not shown", URL::forLog(url).c_str());
        container.setImage(url, std::move(picture));
    }
    // Waits for all transfers, pictures included, so several sheets share one reparse. If that
    // reparse requests more, the map is no longer empty and the load goes on; the per-page limit
    // bounds these rounds.
    if (resourceTransfers_.empty() && styleSheetsArrived_) {
        // Style sheets only take effect in a new parse, which may ask for more pictures.
        styleSheetsArrived_ = false;
        document_->reparse();
        fetchWantedResources();
    }
    layoutPage();
    if (resourceTransfers_.empty())
        finishLoad();
}

// State is cleared before the callback, so the delegate sees isLoading() as false and can start
// another load from it.
void UIWebView::finishLoad()
{
    loading_.reset();
    loadLifetime_.reset();
    if (UIWebViewDelegate* delegate = delegate_.get())
        delegate->webViewDidFinishLoad(*this);
}

void UIWebView::failLoad(const WebError& error)
{
    hylog(
        "web: load failed: %s %d %s", error.domain.c_str(), error.code, error.description.c_str());
    cancelLoad();
    if (UIWebViewDelegate* delegate = delegate_.get())
        delegate->webViewDidFailLoadWithError(*this, error);
}

// Tells the delegate nothing; callers report the outcome, and the destructor stays silent. The
// document already shown is kept. Dropping loadLifetime_ also retires work posted to the run loop,
// which has no transfer to cancel.
void UIWebView::cancelLoad()
{
    if (pageTransfer_)
        pageTransfer_->cancel();
    for (const auto& [url, transfer] : resourceTransfers_)
        transfer->cancel();
    pageTransfer_.reset();
    resourceTransfers_.clear();
    loading_.reset();
    loadLifetime_.reset();
}

void UIWebView::scheduleRefresh()
{
    // Replaced even when the new page has no refresh, so that a refresh still pending from the
    // previous page is retired.
    pageLifetime_ = std::make_shared<const int>(0);
    const std::optional<WebDocument::Refresh> refresh = document_->refresh();
    if (!refresh)
        return;
    RunLoop::main().postDelayed(refresh->delay, pageLifetime_, [this, url = refresh->url] {
        navigate(
            WebHistoryItem{URLRequest{url}, nullptr}, UIWebViewNavigationType::Other, std::nullopt);
    });
}
