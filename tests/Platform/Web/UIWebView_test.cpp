#include "Web/UIWebView.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "UIKit/UIScrollView.h"
#include "quote-server/ConnectProxy.h"
#include "quote-server/SocketIO.h"
#include "support/ScopedProxyEnvironment.h"
#include "support/PixelProbe.h"
#include "Platform/Web/WebViewTest.h"

#include <unistd.h>

namespace {

using Type = UIWebViewNavigationType;

constexpr Surface::Pixel kTeal{0x00, 0xA0, 0xA0, 255};
constexpr int kTop = 20;

std::string fail(const char* domain, int code)
{
    return std::string("fail ") + domain + " " + std::to_string(code);
}

class ShownWebViewTest : public WebViewTest {
protected:
    void SetUp() override
    {
        WebViewTest::SetUp();
        // Below the status bar, as a screen shows it: page point (x, y) is screen point (x, y + 20).
        webView->setFrame({0, kTop, 320, 349});
        window->addSubview(webView);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    HeadlessHost host;
};

TEST_F(ShownWebViewTest, APageLoadsAndDrawsItsChineseTextAndPicture)
{
    ASSERT_TRUE(load("/test/picture.html"));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(webView->pageTitle(), "图片测试");
    EXPECT_NE(drawnText().find("中文图片测试"), std::string::npos);
    EXPECT_NE(drawnText().find("坏图之后"), std::string::npos);

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    // The 40-point teal picture at the page's top left; the broken one keeps a 30-point box,
    // so the text after it sits lower than the text before it by more than that.
    EXPECT_TRUE(pixelNear(screen, 5, kTop + 5, kTeal, 4));
    EXPECT_TRUE(pixelNear(screen, 35, kTop + 35, kTeal, 4));
    EXPECT_TRUE(pixelNear(screen, 45, kTop + 5, {255, 255, 255, 255}));
    // The page's white reaches the view's bottom however short the page.
    EXPECT_TRUE(pixelNear(screen, 160, kTop + 340, {255, 255, 255, 255}));
}

TEST_F(ShownWebViewTest, TheFrontPageShowsItsBannerHeadlinesAndQuotes)
{
    ASSERT_TRUE(load("/staticize/index_qh.html"));
    const std::string text = drawnText();
    for (const char* shown :
        {"今日要闻", "沪铜期货午后走强", "热门合约", "沪铜1101", "+1.12%", "期货社区"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    EXPECT_TRUE(
        pixelNear(screen, 2, kTop + 40, {0xB3, 0x12, 0x1F, 255}, 6));  // the banner's left end
    EXPECT_TRUE(pixelNear(screen, 317, kTop + 40, {0xE0, 0x12, 0x1F, 255}, 6));  // and its right
}

TEST_F(ShownWebViewTest, PicturesOfEveryKindDecodeAndABrokenOneKeepsItsBox)
{
    webView->loadHTMLString(
        "<html><body style='margin:0'>"
        "<img src='/images/teal.png' style='display:block'>"
        "<img src='/images/broken.png' width='50' height='30' style='display:block'>"
        "<img src='/images/photo.jpg' style='display:block'>"
        "<img src='/images/icon.gif' style='display:block'>"
        "</body></html>",
        url("/"));
    ASSERT_TRUE(waitForEnd(0));
    ASSERT_EQ(delegate.events.back(), "finish");
    EXPECT_EQ(webView->documentView().frame().height, 349) << "a short page fills the view";
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    EXPECT_TRUE(pixelNear(screen, 20, kTop + 20, kTeal, 4));
    EXPECT_TRUE(
        pixelNear(screen, 5, kTop + 75, {0x2E, 0x7D, 0x32, 255}, 12));  // the photo's green edge
    EXPECT_TRUE(
        pixelNear(screen, 60, kTop + 110, {0xFB, 0xC0, 0x2D, 255}, 12));        // its yellow middle
    EXPECT_TRUE(pixelNear(screen, 8, kTop + 158, {0x15, 0x65, 0xC0, 255}, 4));  // the GIF
}

TEST_F(ShownWebViewTest, DraggingScrollsTheLaidOutPageWithinItsEnds)
{
    ASSERT_TRUE(load("/wap/news/news/gaoduan/index_qh.html"));
    const double pageHeight = webView->documentView().frame().height;
    ASSERT_GT(pageHeight, 349 * 2);
    host.render();

    UIScrollView& scroller = webView->scrollView();
    EXPECT_EQ(scroller.contentSize().height, pageHeight);

    host.drag({160, 300}, {160, 100}, 8);
    loop().advance(5);  // any glide after the finger lifts ends
    const double offset = scroller.contentOffset().y;
    EXPECT_GT(offset, 150);
    EXPECT_LE(offset, scroller.maximumContentOffset().y);
    EXPECT_EQ(webView->documentView().frame().y, 0)
        << "the page moves as the scroll view's content";

    host.drag({160, 100}, {160, 460}, 8);
    loop().advance(5);
    EXPECT_EQ(scroller.contentOffset().y, 0) << "pulled past the top, it comes back";
    EXPECT_EQ(scroller.maximumContentOffset().y, pageHeight - 349);
    EXPECT_TRUE(delegate.questions.size() == 1) << "a drag is no tap on a link";
}

TEST_F(ShownWebViewTest, ATappedLinkAsksTheDelegateWithItsAbsoluteAddress)
{
    ASSERT_TRUE(load("/test/links.html"));
    delegate.decide = [](const URLRequest&, Type type) { return type != Type::LinkClicked; };
    const struct {
        double y;
        std::string address;
    } links[] = {
        {kTop + 20, url("/test/news/7")},
        {kTop + 60, url("/test/picture.html")},
        {kTop + 100, "http://127.0.0.1/@min=SHCU1101"},
    };
    for (const auto& link : links) {
        host.tap({40, link.y});
        ASSERT_FALSE(delegate.questions.empty());
        EXPECT_EQ(delegate.questions.back().url, link.address);
        EXPECT_EQ(delegate.questions.back().type, Type::LinkClicked);
    }
    host.tap({300, 300});  // below every link
    EXPECT_EQ(delegate.questions.size(), 4u);
    EXPECT_FALSE(webView->isLoading());
}

TEST_F(ShownWebViewTest, ATappedFileLinkIsRefusedWithoutReadingTheDisk)
{
    ASSERT_TRUE(load("/test/links.html"));
    host.tap({40, kTop + 140});
    EXPECT_EQ(delegate.questions.back().url, "file:///etc/passwd");
    EXPECT_EQ(delegate.events.back(), fail(WebError::kURLDomain, WebError::UnsupportedURL));
    EXPECT_EQ(webView->request()->url, url("/test/links.html"));
}

TEST_F(WebViewTest, BackAndForwardWalkTheHistory)
{
    ASSERT_TRUE(load("/test/picture.html"));
    EXPECT_FALSE(webView->canGoBack());
    ASSERT_TRUE(load("/test/links.html"));
    ASSERT_TRUE(load("/test/wide.html"));
    EXPECT_TRUE(webView->canGoBack());
    EXPECT_FALSE(webView->canGoForward());

    const auto walk = [&](void (UIWebView::*step)(), const std::string& expected) {
        const int ended = delegate.ended();
        (webView.get()->*step)();
        ASSERT_TRUE(waitForEnd(ended));
        EXPECT_EQ(webView->request()->url, url(expected));
        EXPECT_EQ(delegate.questions.back().type, Type::BackForward);
    };
    walk(&UIWebView::goBack, "/test/links.html");
    walk(&UIWebView::goBack, "/test/picture.html");
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_TRUE(webView->canGoForward());
    walk(&UIWebView::goForward, "/test/links.html");

    // A new page from the middle drops what was ahead.
    ASSERT_TRUE(load("/staticize/index_qh.html"));
    EXPECT_FALSE(webView->canGoForward());
    walk(&UIWebView::goBack, "/test/links.html");
}

TEST_F(WebViewTest, FailedLoadsReachTheDelegateWithTheirCodes)
{
    // A port nobody listens on: opened, read, closed.
    const int probe = SocketIO::listenLoopback(0);
    const uint16_t closedPort = SocketIO::localPort(probe);
    close(probe);

    const struct {
        std::string address;
        double timeout;
        std::string event;
    } cases[] = {
        {url("/no/such/page.html"), 60, fail(WebError::kHTTPDomain, 404)},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 60,
            fail(WebError::kURLDomain, WebError::CannotConnectToHost)},
        {url("/slow"), 0.3, fail(WebError::kURLDomain, WebError::TimedOut)},
        {url("/redirect-loop"), 60, fail(WebError::kURLDomain, WebError::HTTPTooManyRedirects)},
        {url("/big"), 60, fail(WebError::kURLDomain, WebError::DataLengthExceedsMaximum)},
        {"http://no-such-host.invalid/", 60, fail(WebError::kURLDomain, WebError::CannotFindHost)},
        {"ftp://127.0.0.1/file", 60, fail(WebError::kURLDomain, WebError::UnsupportedURL)},
        {"file:///etc/passwd", 60, fail(WebError::kURLDomain, WebError::UnsupportedURL)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const int ended = delegate.ended();
        webView->loadRequest(URLRequest{c.address, c.timeout});
        ASSERT_TRUE(waitForEnd(ended));
        EXPECT_EQ(delegate.events.back(), c.event);
        EXPECT_FALSE(webView->isLoading());
    }
    EXPECT_FALSE(webView->request().has_value()) << "no page was ever shown";
}

TEST_F(WebViewTest, ALoadStartedWhileAnotherRunsCancelsItWithMinus999)
{
    webView->loadRequest(URLRequest{url("/slow")});
    EXPECT_TRUE(webView->isLoading());
    webView->loadRequest(URLRequest{url("/test/picture.html")});
    ASSERT_TRUE(waitForEnd(1));
    EXPECT_EQ(delegate.events,
        (std::vector<std::string>{
            "start", fail(WebError::kURLDomain, WebError::Cancelled), "start", "finish"}));
    // Nothing of the first load comes back later.
    loop().runPending();
    EXPECT_EQ(delegate.events.size(), 4u);
}

TEST_F(WebViewTest, StopLoadingCancelsAndADestroyedViewIsNeverCalledBack)
{
    webView->loadRequest(URLRequest{url("/slow")});
    webView->stopLoading();
    EXPECT_EQ(delegate.events.back(), fail(WebError::kURLDomain, WebError::Cancelled));
    EXPECT_FALSE(webView->isLoading());

    const size_t heard = delegate.events.size();
    webView->loadRequest(URLRequest{url("/test/picture.html")});
    webView.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    loop().runPending();
    EXPECT_EQ(delegate.events.size(), heard + 1) << "only the start of the last load";
}

TEST_F(WebViewTest, RedirectsAreAskedAboutAsOtherAndARefusalInterruptsTheLoad)
{
    ASSERT_TRUE(load("/redirect?to=/test/picture.html"));
    EXPECT_EQ(webView->request()->url, url("/test/picture.html"));
    ASSERT_EQ(delegate.questions.size(), 2u);
    EXPECT_EQ(delegate.questions[1].url, url("/test/picture.html"));
    EXPECT_EQ(delegate.questions[1].type, Type::Other);

    const std::string refused = url("/test/wide.html");
    delegate.decide = [&](const URLRequest& request, Type) { return request.url != refused; };
    EXPECT_FALSE(load("/redirect?to=/test/wide.html"));
    EXPECT_EQ(
        delegate.events.back(), fail(WebError::kFrameLoadDomain, WebError::FrameLoadInterrupted));
    EXPECT_EQ(webView->request()->url, url("/test/picture.html"));
}

TEST_F(WebViewTest, ADelegateMayLoadAnotherPageInsteadOfARedirect)
{
    // As a link command does: refuse the address and load a page of its own making.
    const std::string replacement = url("/test/wide.html");
    delegate.decide = [&](const URLRequest& request, Type) {
        if (request.url != url("/test/picture.html"))
            return true;
        webView->loadRequest(URLRequest{replacement});
        return false;
    };
    webView->loadRequest(URLRequest{url("/redirect?to=/test/picture.html")});
    ASSERT_TRUE(pumpUntil([&] { return !webView->isLoading(); }));
    EXPECT_EQ(webView->request()->url, replacement);
    EXPECT_EQ(delegate.events,
        (std::vector<std::string>{
            "start", fail(WebError::kURLDomain, WebError::Cancelled), "start", "finish"}));
}

TEST_F(WebViewTest, AGbkPageShowsTheRightCharacters)
{
    const struct {
        std::string path;
        std::string text;
    } pages[] = {
        {"/test/header.gbk.html", "沪铜期货"},  // the header names the set
        {"/test/gbk-meta.html", "期货行情"},    // the page's <meta> does
    };
    for (const auto& page : pages) {
        ASSERT_TRUE(load(page.path));
        EXPECT_EQ(drawnText(), page.text);
    }
}

TEST_F(WebViewTest, APageRefreshingItselfNavigatesAsOther)
{
    ASSERT_TRUE(load("/test/refresh.html"));
    loop().advance(1.9);
    EXPECT_EQ(delegate.questions.size(), 1u);
    const int ended = delegate.ended();
    loop().advance(0.2);
    ASSERT_EQ(delegate.questions.size(), 2u);
    EXPECT_EQ(delegate.questions[1].url, url("/test/picture.html"));
    EXPECT_EQ(delegate.questions[1].type, Type::Other);
    ASSERT_TRUE(waitForEnd(ended));
    EXPECT_EQ(webView->request()->url, url("/test/picture.html"));
}

TEST_F(WebViewTest, ExternalStyleSheetsApply)
{
    ASSERT_TRUE(load("/test/styled.html"));
    bool orange = false;
    RecordingContext recording;
    GraphicsContext::Scope scope(recording);
    webView->documentView().drawRect(webView->documentView().bounds());
    for (const RecordingContext::Operation& fill :
        recording.operations(RecordingContext::Kind::FillRect))
        orange = orange || (fill.color == Color{1, 128 / 255.0f, 0, 1} && fill.rect.height == 60);
    EXPECT_TRUE(orange) << "the sheet's 60-point orange box";
}

TEST_F(WebViewTest, PagesComeThroughTheProxyTheQuoteConnectionUses)
{
    ConnectProxy proxy;
    proxy.setCredentials("user", "secret");
    ASSERT_TRUE(proxy.start());
    const ScopedProxyEnvironment environment(
        ("http://user:secret@127.0.0.1:" + std::to_string(proxy.port())).c_str());
    ASSERT_TRUE(load("/test/picture.html"));
    const std::vector<std::string> requests = proxy.receivedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(
        requests.front().starts_with("CONNECT 127.0.0.1:" + std::to_string(server.port()) + " "));
    proxy.stop();
}

TEST_F(WebViewTest, CookiesAreKeptForTheRun)
{
    ASSERT_TRUE(load("/cookie/set?value=kept"));
    ASSERT_TRUE(load("/cookie/show"));
    EXPECT_EQ(drawnText(), "visit=kept");
}

TEST_F(WebViewTest, AWidePageIsScaledToTheViewWhenAsked)
{
    ASSERT_TRUE(load("/test/wide.html"));
    EXPECT_EQ(webView->documentView().frame().width, 640);
    webView->setScalesPageToFit(true);
    EXPECT_EQ(webView->documentView().frame().width, 320);
    EXPECT_EQ(webView->documentView().scale(), 0.5);
}

TEST_F(WebViewTest, AResizedViewLaysItsPageOutAgain)
{
    ASSERT_TRUE(load("/test/long-text.html"));
    const double portraitHeight = webView->documentView().frame().height;
    webView->setFrame({0, 0, 480, 267});  // turned to landscape
    webView->layoutIfNeeded();
    EXPECT_EQ(webView->documentView().frame().width, 480);
    EXPECT_LT(webView->documentView().frame().height, portraitHeight)
        << "longer lines, fewer of them";
}

TEST_F(WebViewTest, PagesFromBytesResolveAgainstTheirBaseAndReload)
{
    webView->loadHTMLString("<p>甲</p>", "");
    EXPECT_TRUE(delegate.events.size() == 1)
        << "the page shows from the run loop, not inside the call";
    ASSERT_TRUE(waitForEnd(0));
    EXPECT_EQ(drawnText(), "甲");
    EXPECT_EQ(webView->request()->url, "about:blank");

    webView->loadData("<img src='teal.png' style='display:block'><div style='height:400px'></div>",
        "text/html", "", url("/images/"));
    ASSERT_TRUE(waitForEnd(1));
    EXPECT_EQ(webView->documentView().frame().height, 40 + 400 + 16);

    const size_t asked = delegate.questions.size();
    webView->reload();
    ASSERT_TRUE(waitForEnd(2));
    EXPECT_EQ(delegate.questions[asked].type, Type::Reload);
    EXPECT_EQ(webView->documentView().frame().height, 40 + 400 + 16);
    EXPECT_TRUE(webView->canGoBack());
}

}  // namespace
