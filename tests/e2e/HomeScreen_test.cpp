/*
 * Runs the real home screen against the local quote server: its function buttons, icon grid, index
 * bar, message ticker and front web page. Most tests act through taps, menu items or timer
 * callbacks, then read the screen's frames, the engine's request queue or the screen recorded as
 * opened. The page on show is kept in three places that must agree: the page control, the
 * scroller's offset and the navigator's memory. A second fixture adds a local page server, so that
 * the front page really loads and its link handling can be tested.
 */
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/CustomClasses/ScrollTextView.h"
#include "UIKit/UILabel.h"

#include "Foundation/Config.h"
#include "Graphics/RecordingContext.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/BroPageHomeController.h"
#include "Market/ViewController/OrvIconMScreenController.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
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
#include <string>
#include <vector>

namespace {

using namespace MessageType;

// The real home screen as the root of the navigation stack, the other slots recording.
class HomeScreen : public ScreensOverQuoteServer {
protected:
    // The button lists must be in the settings before the screen is shown, since the first test
    // reads the finished buttons without calling setTopItems().
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        EngineInternals::settings(*e).mainPageBtnNameArray = {
            "pdtSHSP.png", "pdtZZSP.png", "pdtDLSP.png", "pdtStock.png"};
        EngineInternals::settings(*e).mainPageBtnTagArray = {1501, 1502, 1016, 5};
        showAsHome(home);
        headless.render();
    }

    std::shared_ptr<OrvMainScreenController> home = std::make_shared<OrvMainScreenController>();
};

TEST_F(HomeScreen, FunctionButtonsStandFourToARowWithTheirTitles)
{
    const auto& buttons = home->topButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Each button is 71 wide with a gap of 8, so the left edges go up by 79 from 4, and the fourth
    // button ends at 312 of the 320 points.
    const double xs[] = {4, 83, 162, 241};
    // The third title belongs to tag 1016 although the image name beside it is pdtDLSP.png: the
    // title follows the tag, not the name.
    const char* titles[] = {"上海期货", "郑州商品", "精品资讯", "我的自选"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->frame(), (Rect{xs[i], 0, 71, 80})) << i;
        EXPECT_EQ(buttons[i]->currentTitle(), titles[i]);
        EXPECT_EQ(buttons[i]->superview(), &home->scroller());
    }

    // A fifth starts the second row; lists of different lengths give the shorter's count.
    EngineInternals::settings(*e).mainPageBtnNameArray = {
        "a.png", "b.png", "c.png", "d.png", "e.png", "f.png"};
    // Six names against five tags give five buttons, so the last name is left without one.
    EngineInternals::settings(*e).mainPageBtnTagArray = {3, 5, 1016, 1501, 1502};
    home->setTopItems();
    ASSERT_EQ(home->topButtons().size(), 5u);
    // Index 4 is column 0 of row 1: x is 4 again, and y is the height of 80 plus a gap of 8.
    EXPECT_EQ(home->topButtons()[4]->frame(), (Rect{4, 88, 71, 80}));
    // This reference is to the screen's own list, so it sees the rebuild; had the new buttons been
    // added to the old four, it would hold nine.
    EXPECT_EQ(buttons.size(), 5u);  // the old buttons went with the rebuild
}

TEST_F(HomeScreen, IconGridPlacesTheBundleTilesInThreeColumns)
{
    const auto& tiles = home->iconGrid().iconButtons();
    // Six tiles fill two rows, enough to check the step in both directions.
    ASSERT_GE(tiles.size(), 6u);
    // Both steps are 106: a width of 80 plus 26 across, a height of 90 plus 16 down. Tile 4, in
    // column 1 of row 1, thus stands at (119, 118).
    const double xs[] = {13, 119, 225};
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->frame().x, xs[i % 3]) << i;
        EXPECT_EQ(tiles[i]->frame().y, 12 + double(i / 3) * 106) << i;
        EXPECT_EQ(tiles[i]->frame().size(), (Size{80, 90}));
        EXPECT_FALSE(tiles[i]->currentTitle().empty()) << i;
    }
    // Page 1 of the scroller.
    EXPECT_EQ(home->iconGrid().view()->frame(), (Rect{320, 0, 320, 376}));
}

TEST_F(HomeScreen, ButtonsOpenTheirFunctionsAfterTheTouch)
{
    tapAndSettle(*home->topButtons()[3]);  // "我的自选"
    EXPECT_EQ(opened(), int(ScreenId::OwnStocks));

    reset();
    tapAndSettle(*home->topButtons()[2]);  // "精品资讯"
    EXPECT_EQ(opened(), int(ScreenId::WebPage));
    // Calling back() on an empty list is undefined, so the test stops here if nothing was loaded.
    ASSERT_FALSE(webPage->loaded.empty());
    EXPECT_NE(webPage->loaded.back().find("/wap/"), std::string::npos);
}

TEST_F(HomeScreen, MenuAndSwipeMoveBetweenThePages)
{
    EXPECT_EQ(home->pages().currentPage(), 0);
    home->menuItemClick(home->functionMenu().get(), 0);  // "功能表"
    RunLoop::main().advance(1);
    headless.render();
    EXPECT_EQ(home->pages().currentPage(), 1);
    EXPECT_EQ(ScreenNavigator::active().memory().nMainScreenPageNumber, 1);
    EXPECT_EQ(home->scroller().contentOffset().x, 320);
    saveScreenshotForReview("home-icon-grid");

    // A swipe back to page 0 is followed once the scroller settles.
    home->scroller().setContentOffset({0, 0});
    // Setting the offset from code is no finished swipe, so the delegate call that ends one is
    // made by hand; offset 0 then gives page 0.
    home->scrollViewDidEndDecelerating(home->scroller());
    EXPECT_EQ(home->pages().currentPage(), 0);
    EXPECT_EQ(ScreenNavigator::active().memory().nMainScreenPageNumber, 0);

    // Another screen asks for the front page; coming back shows it.
    ScreenNavigator::active().memory().nMainScreenPageNumber = 1;
    // Page 0 is on show while the memory already says 1, so finding page 1 at offset 320 after the
    // return shows that the screen follows the memory.
    manager().switchCurView(ScreenId::OwnStocks, std::nullopt, false);
    manager().popToRootView();
    RunLoop::main().advance(1);
    EXPECT_EQ(home->pages().currentPage(), 1);
    EXPECT_EQ(home->scroller().contentOffset().x, 320);
}

TEST_F(HomeScreen, TimerSevenSendsTheIndexBarAloneOrAttachesItWhileBusy)
{
    // The timers must exist before they are handed to responseUpdate(), which tells by the timer
    // what to ask for. Clearing the queue drops what showing the screen asked, so the exact
    // comparisons below hold.
    e->InitTimer();
    e->clearRequestQueue(true);
    home->responseUpdate(e->timers().updatetimer7.get());
    // A lone index bar goes with the server time in front.
    EXPECT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{kServerTime, kIndexBar}}));

    e->clearRequestQueue(true);
    // With the engine busy the index bar makes no block of its own; its type waits in the attach
    // list instead.
    EngineInternals::network(*e).isbusy = true;
    home->responseUpdate(e->timers().updatetimer7.get());
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(EngineInternals::attachRequestList(*e), std::vector<int32_t>{kIndexBar});

    // Timer 5 asks for the scrolling messages only while the engine is free.
    e->removeAllAttachPackage();
    home->responseUpdate(e->timers().updatetimer5.get());
    EXPECT_TRUE(queued().empty());
    EngineInternals::network(*e).isbusy = false;
    home->responseUpdate(e->timers().updatetimer5.get());
    EXPECT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{kScrollWml}}));
}

TEST_F(HomeScreen, TickerOverTheStripShowsTheIndexBarAnswersInTurn)
{
    EXPECT_EQ(home->indexBar().frame(), (Rect{77, 349, 320 - 124, 27}));
    e->InitTimer();
    e->clearRequestQueue(true);
    home->responseUpdate(e->timers().updatetimer7.get());
    // The bar has nothing to take turns with until the answer has filled indexlist; two entries
    // are the least that can show a change.
    ASSERT_NO_FATAL_FAILURE(exchange());
    const auto& indexes = e->orderBook().indexlist;
    ASSERT_GE(indexes.size(), 2u);
    // Draws the bar into a recording context and takes the first text drawn as the name on show. A
    // bar that draws no text gives an empty string, so the comparison fails instead of front()
    // reading an empty list.
    const auto shownName = [&] {
        RecordingContext drawn;
        GraphicsContext::Scope scope(drawn);
        home->indexBar().drawRect(home->indexBar().bounds());
        return drawn.texts().empty() ? std::string() : drawn.texts().front();
    };
    EXPECT_EQ(shownName(), indexes[0]->indexname);
    RunLoop::main().advance(IndexBarView::kRotationSeconds);
    EXPECT_EQ(shownName(), indexes[1]->indexname);
}

TEST_F(HomeScreen, TickerRestsWhileAnotherScreenIsOnTop)
{
    EXPECT_TRUE(home->indexBar().isRotating());
    // Any other screen will do here; what counts is that the home screen is covered, then
    // uncovered, with a render after each step before the rotation is read.
    host.nav->pushViewController(screens[1], false);
    headless.render();
    EXPECT_FALSE(home->indexBar().isRotating());
    host.nav->popViewControllerAnimated(false);
    headless.render();
    EXPECT_TRUE(home->indexBar().isRotating());
}

// The message ticker on the icon page keeps the message's colour and place when the page comes
// back into sight and when the home screen comes back over another screen.
TEST_F(HomeScreen, TheTickerKeepsItsMessagesColourAndPlaceAcrossAReturn)
{
    home->menuItemClick(home->functionMenu().get(), 0);  // "功能表": the icon page
    RunLoop::main().advance(1);
    headless.render();
    const std::string document =
        "<wml><tlt t=\"0\" s=\"0\" c=\"FF0000\">上证指数最新3036.09点</tlt></wml>";
    // The message is written straight into the engine's data and announced through the observer,
    // so its text and colour are known exactly and no server answer is needed.
    EngineInternals::serviceTexts(*e).scrolldata.assign(document.begin(), document.end());
    e->observer->fireScrollWML(nullptr);
    headless.render();
    const UILabel& label = home->iconGrid().ticker().label();
    // The colour FF0000 becomes red 1, green 0, blue 0. The x of 5 is the message's place, which a
    // ticker starting over or moving on would change.
    const auto asSent = [&] {
        return label.text() == "上证指数最新3036.09点" &&
            label.textColor() == UIColor{1, 0, 0, 1} && label.frame().x == 5;
    };
    ASSERT_TRUE(asSent());

    // Scrolls to page 0 and back to the icon page at 320; the render in between lets the ticker go
    // out of sight first.
    home->scroller().setContentOffset({0, 0});
    headless.render();
    home->scroller().setContentOffset({320, 0});
    headless.render();
    EXPECT_TRUE(asSent()) << "back in sight";

    host.nav->pushViewController(screens[1], false);
    headless.render();
    host.nav->popViewControllerAnimated(false);
    headless.render();
    EXPECT_TRUE(asSent()) << "back on the home screen";
}

TEST_F(HomeScreen, FrontPageLooksRight)
{
    e->requestIndex();
    ASSERT_NO_FATAL_FAILURE(exchange());
    headless.render();
    saveScreenshotForReview("home-front-page");
    // The height is 264, so the page runs from 85 to 349, just where the index strip begins.
    EXPECT_EQ(home->frontPage().view()->frame(), (Rect{0, 85, 320, 376 - 85 - 27}));
    EXPECT_EQ(home->frontPage().webView().frame(), (Rect{0, 0, 320, 376 - 85 - 27}));
    EXPECT_EQ(home->indexStrip().frame(), (Rect{0, 349, 320, 27}));
}

// The home screen with its front page on the local page server.
class HomeFrontPage : public HomeScreen {
protected:
    // The server must be running before its port can be read, and the host must be set before the
    // home screen is shown, or the front page would load from elsewhere. Waiting for the first
    // load lets each test begin with a finished page.
    void SetUp() override
    {
        ASSERT_TRUE(pages.start(0));
        Config::Instance().set(Config::NewsHost, {"127.0.0.1:" + std::to_string(pages.port())});
        HomeScreen::SetUp();
        ASSERT_TRUE(shown());
    }
    // Undone in reverse, so the screen is gone before its host setting and the server behind it.
    void TearDown() override
    {
        HomeScreen::TearDown();
        Config::Instance().reset();
        pages.stop();
    }
    std::string address(const std::string& path) const { return pages.urlFor(path); }
    // Puts the question to the delegate directly, without starting a load; the result says whether
    // the web view itself may go to the address.
    bool ask(const std::string& path, UIWebViewNavigationType type)
    {
        BroPageHomeController& front = home->frontPage();
        return front.webViewShouldStartLoadWithRequest(
            front.webView(), URLRequest{address(path)}, type);
    }
    // Both conditions are needed: a view can be visible while still loading, or idle while still
    // hidden.
    bool shown()
    {
        const BroPageHomeController& front = home->frontPage();
        return pumpUntil(
            [&] { return !front.webView().isHidden() && !front.webView().isLoading(); });
    }

    PageServer pages;
};

TEST_F(HomeFrontPage, ShowsOnlyItselfAndHandsTheUsersLinksOn)
{
    headless.render();
    saveScreenshotForReview("home-front-page-loaded");
    using Type = UIWebViewNavigationType;
    EXPECT_TRUE(ask("/staticize/index_qh.html", Type::Other));

    // The page's own navigation elsewhere goes nowhere.
    EXPECT_FALSE(ask("/wap/news/article/1.html", Type::Other));
    EXPECT_EQ(opened(), std::nullopt);
    EXPECT_TRUE(webPage->loaded.empty());

    // The user's link opens in the web page screen.
    EXPECT_FALSE(ask("/wap/news/article/1.html", Type::LinkClicked));
    EXPECT_EQ(opened(), int(ScreenId::WebPage));
    EXPECT_EQ(webPage->loaded, std::vector<std::string>{address("/wap/news/article/1.html")});

    // A command link does its work.
    reset();
    // The path also lies under /wap/news/, yet it opens the fund list and not the web page screen.
    // The false result keeps the front page where it is.
    EXPECT_FALSE(ask("/wap/news/news/7", Type::LinkClicked));
    EXPECT_EQ(opened(), int(ScreenId::FundList));

    // The home screen lays its front page out itself, in either orientation.
    reset();
    headless.rotate(UIInterfaceOrientation::LandscapeLeft);
    headless.rotate(UIInterfaceOrientation::Portrait);
    EXPECT_EQ(home->frontPage().webView().frame(), (Rect{0, 0, 320, 376 - 85 - 27}));
}

TEST_F(HomeFrontPage, ChoosingTheFrontPageAgainStartsItsHistoryAfresh)
{
    // A second load gives the web view a page to go back to; without it the final check would pass
    // even if the history were kept.
    home->loadURL(address("/staticize/index_qh.html"));
    ASSERT_TRUE(shown());
    ASSERT_TRUE(home->frontPage().isGoBackPage());
    // The address is kept only for comparison and must not be followed after switchPage(), which
    // puts another web view in its place.
    const UIWebView* before = &home->frontPage().webView();

    home->switchPage(int(OrvMainScreenController::Page::Front));
    EXPECT_NE(&home->frontPage().webView(), before);
    EXPECT_EQ(home->frontPage().webView().frame(), (Rect{0, 0, 320, 376 - 85 - 27}));
    ASSERT_TRUE(shown());
    // The new view has loaded the front page once, so there is nothing behind it to go back to.
    EXPECT_FALSE(home->frontPage().isGoBackPage());
    EXPECT_EQ(home->frontPage().webView().request()->url, address("/staticize/index_qh.html"));
}

}  // namespace
