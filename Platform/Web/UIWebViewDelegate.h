#pragma once

#include "UIKit/UIDelegate.h"
#include "Web/URLRequest.h"
#include "Web/WebError.h"

class UIWebView;

// Why a page view is about to load an address. Only a touch on a link is LinkClicked; loads by
// code, redirects and a page's own navigation are Other.
enum class UIWebViewNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// What a page view tells whoever steers it. Every navigation is asked about first; a load that
// starts ends with exactly one of finish or failure.
class UIWebViewDelegate : public UIDelegate {
public:
    virtual bool webViewShouldStartLoadWithRequest(
        UIWebView&, const URLRequest&, UIWebViewNavigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView&) {}
    virtual void webViewDidFinishLoad(UIWebView&) {}
    virtual void webViewDidFailLoadWithError(UIWebView&, const WebError&) {}
};
