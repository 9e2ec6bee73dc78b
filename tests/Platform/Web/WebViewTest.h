#pragma once

// Tests of the page view against the local page server, on the manual-clock main loop: the
// transfers run on real time, so a test pumps the loop until the delegate has heard the end of
// the load.

#include "Graphics/RecordingContext.h"
#include "Web/UIWebView.h"
#include "Web/WebDocumentView.h"
#include "page-server/PageServer.h"
#include "support/PumpUntil.h"
#include "support/UIKitTest.h"

#include <functional>
#include <string>
#include <vector>

// Writes down what the page view tells it, in order: "start", "finish", "fail <domain> <code>";
// the navigation questions separately. Answers them with `decide`, yes by default.
class RecordingWebDelegate : public UIWebViewDelegate {
public:
    struct Question {
        std::string url;
        UIWebViewNavigationType type;
    };

    bool webViewShouldStartLoadWithRequest(
        UIWebView&, const URLRequest& request, UIWebViewNavigationType type) override
    {
        questions.push_back({request.url, type});
        return decide ? decide(request, type) : true;
    }
    void webViewDidStartLoad(UIWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(UIWebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView&, const WebError& error) override
    {
        events.push_back("fail " + error.domain + " " + std::to_string(error.code));
    }

    // Loads ended, by finish or failure.
    int ended() const
    {
        int count = 0;
        for (const std::string& event : events)
            count += event == "finish" || event.starts_with("fail") ? 1 : 0;
        return count;
    }

    std::vector<Question> questions;
    std::vector<std::string> events;
    std::function<bool(const URLRequest&, UIWebViewNavigationType)> decide;
};

class WebViewTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        ASSERT_TRUE(server.start(0));
        webView->setDelegate(&delegate);
    }
    void TearDown() override
    {
        webView.reset();
        server.stop();
        UIKitTest::TearDown();
    }

    std::string url(const std::string& path) const { return server.urlFor(path); }

    // Loads the address and waits for the load's end; true when it finished.
    bool load(const std::string& path, double timeout = URLRequest::kDefaultTimeout)
    {
        const int before = delegate.ended();
        webView->loadRequest(URLRequest::withAddress(url(path), timeout));
        return pumpUntil([&] { return delegate.ended() > before; }) &&
            delegate.events.back() == "finish";
    }
    bool waitForEnd(int endedBefore)
    {
        return pumpUntil([&] { return delegate.ended() > endedBefore; });
    }

    // The texts the page draws, joined in drawing order (Chinese is drawn a character at a time).
    std::string drawnText() const
    {
        RecordingContext recording;
        GraphicsContext::Scope scope(recording);
        WebDocumentView& page = webView->documentView();
        page.drawRect(page.bounds());
        std::string joined;
        for (const std::string& text : recording.texts())
            joined += text;
        return joined;
    }

    PageServer server;
    RecordingWebDelegate delegate;
    std::shared_ptr<UIWebView> webView = std::make_shared<UIWebView>(Rect{0, 0, 320, 349});
};
