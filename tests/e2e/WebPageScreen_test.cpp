/*
 * Drives the web page screen through real page loads from a local server and through direct calls
 * to its load-permission callback, checking which links it turns into commands, which it loads
 * itself and which it passes on. The fixture starts the server first, points the configured hosts
 * at its port, then puts the screen in its slot and opens it. Tests built on `ask` get the
 * screen's decision at once; those that load a page must pump the run loop until `finished` holds.
 * Effects are read from the top slot, the engine's request queue, the opened addresses, the alerts
 * and the modal screen.
 */
#include "Market/ViewController/BroPageController.h"

#include "Foundation/Config.h"
#include "Foundation/Outbox.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/LinkCommand.h"
#include "Protocol/MessageType.h"
#include "UIKit/MFMessageComposeViewController.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "Web/UIWebView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "page-server/PageServer.h"
#include "support/EngineInternals.h"
#include "support/PumpUntil.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Type = UIWebViewNavigationType;
using namespace MessageType;
// The digest expected in the signing test was worked out with this salt; a change here needs a new
// digest there.
constexpr const char* kSalt = "test-salt-14ch";

// The real web page screen in slot 27 over the home screen, the other slots recording, the
// firm's hosts all on the local page server.
class WebPageScreen : public ScreensOverQuoteServer {
protected:
    // The order matters: the port is known only once the server has started, the hosts need that
    // port, and the screen must be in its slot before `openPage` switches to it.
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        ASSERT_TRUE(pages.start(0));
        ownHost = "127.0.0.1:" + std::to_string(pages.port());
        // One server plays all three hosts, so a test that needs to tell them apart must override
        // a single key, as the signing test does with the community host.
        for (const char* key : {Config::NewsHost, Config::CommunityHost, Config::PaymentHost})
            Config::Instance().set(key, {ownHost});
        Config::Instance().set(Config::PageSignSalt, {kSalt});
        manager().view_array[size_t(ScreenId::WebPage)] = page;
        showInWindow();
        openPage();
    }
    void TearDown() override
    {
        // The configuration is shared by the whole process; without this the hosts and the salt
        // would carry over into the next test.
        Config::Instance().reset();
        page.reset();
        ScreensOverQuoteServer::TearDown();
        pages.stop();
    }

    // Also called inside the loops, because a followed command may leave another screen on top;
    // half a second of run loop time lets the switch settle before anything is checked.
    void openPage()
    {
        reset();
        manager().switchCurView(ScreenId::WebPage, std::nullopt, false);
        RunLoop::main().advance(0.5);
    }
    // `path` must bring its own leading slash, since nothing is put between the port and it.
    std::string own(const std::string& path) const { return "http://" + ownHost + path; }
    // The slot of the screen on top, the home screen's 0 included.
    int topSlot() const
    {
        // Slots are compared by controller identity, so the lowest matching slot wins and a top
        // controller held by no slot gives -1.
        for (std::size_t slot = 0; slot < OrvViewControllerMgr::kSlotCount; ++slot) {
            if (manager().view_array[slot].get() == host.nav->topViewController())
                return int(slot);
        }
        return -1;
    }
    // Puts the question a web view would put before loading. True means the web view may go on,
    // but as the callback is called directly, no load follows by itself; false means the screen
    // has dealt with the address, perhaps by starting a load of its own.
    bool ask(const std::string& address, Type type)
    {
        return page->webViewShouldStartLoadWithRequest(page->webView(), URLRequest{address}, type);
    }
    // Both conditions are needed: before the first page the web view is idle but hidden, and
    // during a later load it is still visible with the earlier page.
    bool finished()
    {
        return pumpUntil(
            [&] { return !page->webView().isHidden() && !page->webView().isLoading(); });
    }

    PageServer pages;
    std::string ownHost;
    // Created with the fixture, before `SetUp` runs, so its constructor sees none of the settings
    // made there. Ownership is shared with the manager's slot.
    std::shared_ptr<BroPageController> page = std::make_shared<BroPageController>();
};

TEST_F(WebPageScreen, PortraitAndLandscapeGeometry)
{
    ASSERT_EQ(topSlot(), int(ScreenId::WebPage));
    // The parts stack without gaps: the web view ends at 349, the strip at 349 + 27 = 376 and the
    // bar at 376 + 40 = 416. The ticker lies over the strip, from x 77 to 273.
    EXPECT_EQ(page->webView().frame(), (Rect{0, 0, 320, 349}));
    EXPECT_EQ(page->indexStrip()->frame(), (Rect{0, 349, 320, 27}));
    EXPECT_EQ(page->indexTicker()->frame(), (Rect{77, 349, 196, 27}));
    EXPECT_EQ(page->bottomBar()->frame(), (Rect{0, 376, 320, 40}));

    headless.rotate(UIInterfaceOrientation::LandscapeLeft);
    // With the strip, ticker and bar hidden, the web view takes the full width and a height of 320
    // - 53 = 267.
    EXPECT_EQ(page->webView().frame(), (Rect{0, 0, 480, 320 - 53}));
    EXPECT_TRUE(page->indexStrip()->isHidden());
    EXPECT_TRUE(page->indexTicker()->isHidden());
    EXPECT_TRUE(page->bottomBar()->isHidden());

    headless.rotate(UIInterfaceOrientation::Portrait);
    EXPECT_EQ(page->webView().frame(), (Rect{0, 0, 320, 349}));
    EXPECT_FALSE(page->indexStrip()->isHidden());
    EXPECT_FALSE(page->indexTicker()->isHidden());
    EXPECT_FALSE(page->bottomBar()->isHidden());
}

TEST_F(WebPageScreen, StaysBlackUntilAPageFinishesThenShowsIt)
{
    EXPECT_TRUE(page->webView().isHidden());
    page->loadUrl(own("/wap/news/article/1.html"));
    EXPECT_TRUE(page->spinner().isAnimating());
    EXPECT_NE(page->spinner().window(), nullptr);  // in the navigation bar
    headless.render();
    saveScreenshotForReview("web-page-loading");
    ASSERT_TRUE(finished());
    EXPECT_FALSE(page->spinner().isAnimating());
    page->titleC->setTitleText("资讯");
    headless.render();
    saveScreenshotForReview("web-page-screen");

    // A page that cannot load stops the spinner and leaves the shown page.
    page->loadUrl("http://127.0.0.1:1/nothing.html");
    // Waits on the spinner, not on `finished`: the first page is still showing, so visibility
    // cannot tell this failure from a success.
    ASSERT_TRUE(pumpUntil([&] { return !page->spinner().isAnimating(); }));
    EXPECT_FALSE(page->webView().isHidden());
    EXPECT_EQ(page->url(), "http://127.0.0.1:1/nothing.html");
}

TEST_F(WebPageScreen, ALoadCancelledByTheNextKeepsTheSpinnerTurning)
{
    // No run loop time passes between the two calls, so the second load overtakes the first. If
    // the cancellation counted as an ordinary failure, the spinner would stop while the second
    // page was still on its way.
    page->loadUrl(own("/wap/news/article/1.html"));
    page->loadUrl(own("/wap/news/article/2.html"));  // the first fails with -999
    EXPECT_TRUE(page->spinner().isAnimating());
    ASSERT_TRUE(finished());
    EXPECT_FALSE(page->spinner().isAnimating());
    EXPECT_EQ(page->webView().request()->url, own("/wap/news/article/2.html"));
}

TEST_F(WebPageScreen, TappedCommandLinksOnTheFirmsHostsOpenTheirScreens)
{
    // Each row pairs a tapped path with the screen expected on top. A row with `WebPage` is still
    // a command, apart from 17: the callback returns false though no other screen opens. Row 28
    // goes straight to registration because no mobile number has been stored here; with one stored
    // it asks first, as `BindingAgainAsksFirst` shows. 27 and 29 have tests of their own.
    const struct {
        const char* path;
        ScreenId top;
    } cases[] = {
        {"/news/1", ScreenId::QuoteList},
        {"/news/2", ScreenId::QuoteList},
        {"/news/4", ScreenId::RecentlyViewed},
        {"/news/5", ScreenId::QuoteList},
        {"/news/6", ScreenId::QuoteList},
        {"/news/7", ScreenId::FundList},
        {"/news/8", ScreenId::OwnStocks},
        {"/news/9", ScreenId::QuoteList},
        {"/x/10", ScreenId::Keypad},
        {"/x/11", ScreenId::QuoteList},
        {"/x/12?from=/5", ScreenId::QuoteList},
        {"/x/13", ScreenId::QuoteList},
        {"/x/14", ScreenId::WebPage},
        {"/x/15", ScreenId::SystemSettings},
        {"/x/16", ScreenId::SystemSettings},
        {"/x/17", ScreenId::WebPage},
        {"/x/18", ScreenId::Recommend},
        {"/x/19", ScreenId::Registration},
        {"/x/20", ScreenId::QuoteList},
        {"/x/21", ScreenId::QuoteList},
        {"/x/22", ScreenId::WebPage},
        {"/x/23", ScreenId::WebPage},
        {"/x/24", ScreenId::WebPage},
        {"/x/25", ScreenId::Login},
        {"/x/26", ScreenId::Login},
        {"/x/28", ScreenId::Registration},
        {"/x/30", ScreenId::WebPage},
        {"/@view=SH600036", ScreenId::Attention},
    };
    for (const auto& c : cases) {
        openPage();
        const bool loadsInPlace = ask(own(c.path), Type::LinkClicked);
        EXPECT_EQ(topSlot(), int(c.top)) << c.path;
        // 17 is no command: an ordinary link the screen loads itself.
        EXPECT_EQ(loadsInPlace, std::string(c.path) == "/x/17") << c.path;
        // An alert raised by one command must not stay up over the next case.
        UIAlertView::dismissAllVisibleAlerts();
    }
    // The paid-page fall-back and the introduction page are shown here.
    openPage();
    // The return value is not needed here; the address the screen now holds shows which page it
    // chose to load.
    ask(own("/x/22"), Type::LinkClicked);
    EXPECT_EQ(page->url(), own("/wap/1/intro/qhvs/v1.0/index_iphone.html"));
    ask(own("/doc/l=1024&news/1.html"), Type::LinkClicked);
    EXPECT_EQ(page->url(), own("/wap/html/1/f/hjnc.html"));
    EXPECT_EQ(page->titleC->titleStr(), "收费功能");
}

TEST_F(WebPageScreen, AChartLinkAsksForTheSecurityAndLeavesTheOpeningToTheAnswer)
{
    // Emptied so that the queue checked below holds only what the link asked for.
    e->clearRequestQueue(true);
    EXPECT_FALSE(ask(own("/@kline=SHCU1101"), Type::LinkClicked));
    // These three values are what the link leaves behind for the time the answer arrives; no chart
    // is opened at this point.
    EXPECT_EQ(manager().autoSwitchType, 1);
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 1);
    EXPECT_TRUE(ScreenNavigator::active().memory().isGetTitleFromStaicData);
    EXPECT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{kSecurityStatic}}));

    // A code that does not fit asks for nothing.
    e->clearRequestQueue(true);
    // The first half left this at 1, which would hide whether the refused code sets it.
    manager().autoSwitchType = 0;
    // One byte over the limit is the shortest code that must be refused. The link still counts as
    // handled, so it is not loaded as a page either.
    EXPECT_FALSE(
        ask(own("/@min=" + std::string(LinkCommand::kMaxCodeBytes + 1, 'A')), Type::LinkClicked));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(manager().autoSwitchType, 0);
}

TEST_F(WebPageScreen, CommandsFromElsewhereOrByCodeDoNothing)
{
    // The third address has the firm's host only as the user part before the `@`; its real host is
    // `elsewhere.test`. The fourth and fifth are on the right host but carry the command text in
    // the query, where it must not count.
    const std::string addresses[] = {
        "http://elsewhere.test/news/7", "http://elsewhere.test/@min=SHCU1101",
        "http://" + ownHost + "@elsewhere.test/news/7", own("/page.html?go=@min=SHCU1101"),
        own("/page.html?x=/l=1024&y"),
        own("/itunes/app"),  // the firm's host is no store
    };
    for (const std::string& address : addresses) {
        openPage();
        e->clearRequestQueue(true);
        ask(address, Type::LinkClicked);
        EXPECT_EQ(topSlot(), int(ScreenId::WebPage)) << address;
        EXPECT_TRUE(queued().empty()) << address;
        EXPECT_EQ(manager().autoSwitchType, 0) << address;
    }
    // The same commands from the page itself, a redirect or code are ordinary addresses.
    for (const char* path : {"/news/7", "/@min=SHCU1101", "/x/29?phone=138&content=hi", "/x/28"}) {
        openPage();
        // Only a tapped link may run a command, so for each other type the callback must allow an
        // ordinary load.
        for (const Type type : {Type::Other, Type::Reload, Type::BackForward, Type::FormSubmitted})
            EXPECT_TRUE(ask(own(path), type)) << path;
        EXPECT_EQ(topSlot(), int(ScreenId::WebPage)) << path;
        // A composer from 29 would show up here as a modal screen, and the question from 28 as an
        // alert below.
        EXPECT_EQ(host.nav->modalViewController(), nullptr) << path;
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty()) << path;
    }
    // Checked once for both loops: none of these addresses, the store-like one included, may be
    // handed to the system.
    EXPECT_TRUE(UIApplication::sharedApplication().openedURLs().empty());
}

TEST_F(WebPageScreen, StoreAndPortalAddressesLeaveOnlyForTheirHosts)
{
    Config::Instance().set(Config::StoreHosts, {"store.test"});
    Config::Instance().set(Config::PortalHosts, {"portal.test"});
    EXPECT_FALSE(ask("https://store.test/itunes/app/1", Type::LinkClicked));
    EXPECT_FALSE(ask("http://portal.test/", Type::LinkClicked));
    EXPECT_TRUE(ask("http://portal.test/news.html", Type::LinkClicked));  // not the root: a page
    EXPECT_TRUE(ask("http://store.test/itunes/app/1", Type::Other));
    // The exact list also proves that the two addresses allowed as pages were not opened outside
    // as well.
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs(),
        (std::vector<std::string>{"https://store.test/itunes/app/1", "http://portal.test/"}));
}

TEST_F(WebPageScreen, SignedPagesAreSignedForTheCommunityHostOnly)
{
    // The signature covers the date, so the clock is fixed to keep the expected digest valid.
    atLocal({2012, 3, 5, 10, 0, 0});
    setFixedText(EngineInternals::account(*e).reg_username, "neo");
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800138000");
    // MD5 of "neo" + the salt + "2012-03-05" + the number, worked out apart.
    const std::string query = "?u=neo&m=13800138000&p=8b656bd8361a2e9dd1b69fca470ab89c";
    EXPECT_EQ(page->convertGuessURL(), query);

    EXPECT_FALSE(ask(own("/c/27?id=9"), Type::LinkClicked));
    // A slash and the signed query are added to the whole address, its own query included:
    // `/c/27?id=9` becomes `/c/27?id=9/?u=neo...`.
    EXPECT_EQ(page->url(), own("/c/27?id=9/" + query));

    // The news host is another host: the address is an ordinary one, nothing is signed.
    Config::Instance().set(Config::CommunityHost, {"community.test"});
    openPage();
    const std::string before = page->url();
    EXPECT_TRUE(ask(own("/c/27"), Type::LinkClicked));
    EXPECT_EQ(page->url(), before);

    // A signed page stays put when asked to go back.
    Config::Instance().set(Config::CommunityHost, {ownHost});
    // Gives the web view an earlier page to return to; without one, staying put after `goBackPage`
    // would prove nothing.
    page->loadUrl(own("/wap/news/article/1.html"));
    ASSERT_TRUE(finished());
    ask(own("/market/index/27"), Type::LinkClicked);
    ASSERT_TRUE(finished());
    EXPECT_EQ(page->webView().request()->url, own("/market/index/27/" + query));
    page->goBackPage();
    // Lets a load that going back might have started begin before the address is compared.
    RunLoop::main().runPending();
    EXPECT_EQ(page->webView().request()->url, own("/market/index/27/" + query));
    headless.render();
    saveScreenshotForReview("web-page-signed");
}

TEST_F(WebPageScreen, AMessageLinkOpensTheComposerAndSendsNothingByItself)
{
    Outbox::shared().clear();
    EXPECT_FALSE(
        ask(own("/sms/29?phone=13800138000&content=%E6%82%A8%E5%A5%BD"), Type::LinkClicked));
    // The cast gives null both when no modal screen is up and when it is of another kind, so the
    // next line covers both.
    auto* composer = dynamic_cast<MFMessageComposeViewController*>(host.nav->modalViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->recipients(), std::vector<std::string>{"13800138000"});
    // The six escaped bytes are UTF-8 for two characters, so this checks that the content is
    // decoded before it reaches the composer.
    EXPECT_EQ(composer->body(), "您好");
    EXPECT_TRUE(Outbox::shared().entries().empty());
    // Must go before the second link, or the null check at the end would find this composer.
    host.nav->dismissModalViewControllerAnimated(false);

    // A recipient that is no number composes nothing.
    EXPECT_FALSE(ask(own("/sms/29?phone=1;reboot&content=x"), Type::LinkClicked));
    EXPECT_EQ(host.nav->modalViewController(), nullptr);
}

TEST_F(WebPageScreen, BindingAgainAsksFirst)
{
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800138000");
    EXPECT_FALSE(ask(own("/x/28"), Type::LinkClicked));
    ASSERT_NE(page->bindingAlert(), nullptr);
    EXPECT_TRUE(page->bindingAlert()->isVisible());
    EXPECT_EQ(topSlot(), int(ScreenId::WebPage));

    // The delegate method is called directly instead of pressing the button, so the same alert can
    // be answered twice: index 0 changes nothing, index 1 goes on to registration.
    page->alertViewClickedButtonAtIndex(
        const_cast<UIAlertView&>(*page->bindingAlert()), 0);  // "取消"
    EXPECT_EQ(topSlot(), int(ScreenId::WebPage));
    page->alertViewClickedButtonAtIndex(
        const_cast<UIAlertView&>(*page->bindingAlert()), 1);  // "确定"
    EXPECT_EQ(topSlot(), int(ScreenId::Registration));
    // Confirming also clears the stored number.
    EXPECT_TRUE(fixedTextView(e->account().reg_mobilephone).empty());
}

TEST_F(WebPageScreen, ATappedLinkOnAPageOpensItsScreen)
{
    // The link is relative; the base address passed last resolves it to the firm's host, without
    // which it would not count as a command.
    page->loadData(
        "<html><body style='margin:0'><a href='/news/7' style='display:block;height:200px'>"
        "开放式基金</a></body></html>",
        "text/html", "utf-8", own("/wap/news/list.html"));
    ASSERT_TRUE(finished());
    headless.render();
    // In window coordinates: the web view starts 64 down, so this lands 20 into the link, which is
    // 200 high.
    headless.tap({60, 64 + 20});
    RunLoop::main().advance(0.5);
    EXPECT_EQ(topSlot(), int(ScreenId::FundList));
}

TEST_F(WebPageScreen, AnEmbeddedPageFollowsLinksInPlaceAndShowsTheNetworkActivity)
{
    // This controller is in no slot, so the top slot shows only what its links do to the screens
    // around it.
    auto embedded = std::make_shared<BroPageExController>();
    embedded->view();
    embedded->setCurFrame({0, 0, 320, 200});
    EXPECT_EQ(embedded->webView().frame(), (Rect{0, 0, 320, 200}));
    UIWebView& web = embedded->webView();

    EXPECT_TRUE(embedded->webViewShouldStartLoadWithRequest(
        web, URLRequest{own("/wap/news/article/2.html")}, Type::LinkClicked));
    // Allowing the load marks request 0 as pending, and the finish callback, called by hand
    // because nothing is really loading, clears it.
    EXPECT_TRUE(e->isRequestPending(0));
    embedded->webViewDidFinishLoad(web);
    EXPECT_FALSE(e->isRequestPending(0));
    EXPECT_EQ(topSlot(), int(ScreenId::WebPage));

    EXPECT_FALSE(embedded->webViewShouldStartLoadWithRequest(
        web, URLRequest{own("/news/7")}, Type::LinkClicked));
    EXPECT_EQ(topSlot(), int(ScreenId::FundList));
    // A command link starts no load here, so no finish callback would come to clear a pending
    // mark.
    EXPECT_FALSE(e->isRequestPending(0));

    embedded->reset();
    // `reset` puts a new web view in place, hidden until a page finishes but with the frame kept.
    // A reference taken earlier no longer names the current one; here only its address is
    // compared.
    EXPECT_NE(&embedded->webView(), &web);
    EXPECT_EQ(embedded->webView().frame(), (Rect{0, 0, 320, 200}));
    EXPECT_TRUE(embedded->webView().isHidden());
}

}  // namespace
