#pragma once

#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"
#include "Web/URLRequest.h"
#include "Web/UIWebViewDelegate.h"
#include "Web/WebHistory.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HttpTransfer;
struct HttpResponse;
class WebDocument;
class UIScrollView;
class WebDocumentView;

// A view that loads a web page and shows it: fetched over HTTP(S) off the main thread, laid out
// and drawn by our own engine (no script runs), with its pictures, its links (a tap asks the
// delegate with LinkClicked and the link's absolute address), a back-forward list, and the page
// as the content of a scroll view. Only http, https and about:blank load; any other address
// fails with UnsupportedURL without reading anything.
//
// Loads (the bytes, the redirects, the pictures and style sheets) are in UIWebView+Loading.cpp.
class UIWebView : public UIView {
public:
    // Redirects followed for one load before it fails with HTTPTooManyRedirects.
    static constexpr int kMaxRedirects = 20;
    // Pictures and style sheets fetched for one page; further ones stay empty.
    static constexpr size_t kMaxResources = 64;

    explicit UIWebView(const Rect& frame = {});
    ~UIWebView() override;

    UIWebViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIWebViewDelegate* delegate) { delegate_.set(delegate); }

    void loadRequest(const URLRequest& request);
    // A page from bytes; its links and pictures resolve against the base address (about:blank
    // when empty). The encoding name, when given, wins over what the page declares.
    void loadData(std::string data, std::string mimeType, std::string textEncodingName,
        const std::string& baseURL);
    void loadHTMLString(std::string html, const std::string& baseURL);
    void reload();
    // Gives up the load under way, which fails with Cancelled.
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const { return history_.canGoBack(); }
    bool canGoForward() const { return history_.canGoForward(); }
    bool isLoading() const { return loading_.has_value(); }
    // The request of the page shown, after redirects; none before the first page is shown.
    const std::optional<URLRequest>& request() const { return request_; }
    // The page's <title>.
    std::string pageTitle() const;

    // A page wider than the view is shown scaled down to the view's width.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales);

    // The scroll view the page moves in, and the view the laid-out page is drawn in (its content).
    UIScrollView& scrollView() const { return *scrollView_; }
    WebDocumentView& documentView() const { return *documentView_; }

    void layoutSubviews() override;

private:
    struct Load {
        WebHistoryItem item;
        UIWebViewNavigationType type = UIWebViewNavigationType::Other;
        std::optional<int> historyIndex;  // back, forward and reload land on an existing entry
        int redirects = 0;
    };

    // Loading (UIWebView+Loading.cpp).
    void navigate(
        WebHistoryItem item, UIWebViewNavigationType type, std::optional<int> historyIndex);
    void startFetch(const URLRequest& request);
    void pageAnswered(HttpResponse response);
    void followRedirect(const std::string& location);
    void showPage(const std::string& html, const std::string& pageUrl);
    void fetchWantedResources();
    void resourceArrived(const std::string& url, bool isStyleSheet, HttpResponse response);
    void finishLoad();
    void failLoad(const WebError& error);
    void cancelLoad();
    void scheduleRefresh();

    // Showing.
    void layoutPage();
    void followLinkAt(Point pagePoint);

    WeakDelegate<UIWebViewDelegate> delegate_;
    bool scalesPageToFit_ = false;
    std::optional<URLRequest> request_;
    WebHistory history_;

    std::optional<Load> loading_;
    // Work for the load in flight (posted bytes, transfers) names this as its target; a new
    // one is made for every load, so nothing of a cancelled load comes back.
    std::shared_ptr<const int> loadLifetime_;
    std::shared_ptr<const int> pageLifetime_;  // the shown page's own navigation (refresh)
    std::shared_ptr<HttpTransfer> pageTransfer_;
    std::map<std::string, std::shared_ptr<HttpTransfer>> resourceTransfers_;  // by address
    std::set<std::string> requestedResources_;
    bool styleSheetsArrived_ = false;

    std::unique_ptr<WebDocument> document_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<WebDocumentView> documentView_;
    Size laidOutSize_;
};
