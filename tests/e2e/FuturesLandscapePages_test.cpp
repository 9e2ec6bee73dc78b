#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIButton.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "quote-server/SampleBars.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace screen_requests;
using namespace MessageType;

constexpr const char* kProduct = "SCRB2410";

// The landscape futures pages as their host drives them, over the quote server.
class FuturesLandscapePages : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        e->futures.productCode = kProduct;
        auto security = std::make_shared<SecurityStatic>();
        security->code = kProduct;
        security->market = 1;
        security->type = 7;
        e->security.securitystaticlist = security;
    }
    // The contract's bars of the cycle, as a K-line answer leaves them.
    void holdBars(int32_t cycle)
    {
        e->requestKline(kProduct, int8_t(cycle), 0, 150);
        e->kline.stk_kline = sampleBars(150, cycle);
        e->clearRequestQueue(true);
    }
    void holdMinuteValues(int count, int32_t pos)
    {
        auto values = std::make_shared<SecurityMinVal>();
        values->minvallist.resize(std::size_t(count));
        values->pos = pos;
        e->futures.securityminvallist = values;
    }
};

// A light refresh continues from the held position until a whole day (241 minutes in market 1)
// is held; with nothing held, or forced, it asks for everything.
TEST_F(FuturesLandscapePages, TheMinutePageAsksForTheTailUntilAWholeDayIsHeld)
{
    struct Case {
        int held;
        bool force;
        std::vector<uint16_t> requests;
        Bytes minuteBody;
    };
    const Case cases[] = {
        {241, false, {}, {}},
        {240, false, {kSecurityDynamic, kSecurityMinValue}, body({text(kProduct), le16(239)})},
        {0, false, {kSecurityStatic, kSecurityDynamic, kSecurityMinValue},
            body({text(kProduct), le16(0)})},
        {241, true, {kSecurityStatic, kSecurityDynamic, kSecurityMinValue},
            body({text(kProduct), le16(0)})},
    };
    auto page = std::make_shared<FutureMinuteHViewController>();
    page->view();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << (c.force ? " forced" : ""));
        holdMinuteValues(c.held, c.held - 1);
        page->processRefresh(c.force);
        const std::vector<QuoteRequest> requests = sent();
        EXPECT_EQ(typesOf(requests), c.requests);
        if (!requests.empty()) {
            EXPECT_EQ(requests.back().body, c.minuteBody);
        }
    }
}

TEST_F(FuturesLandscapePages, TheKLinePageAsksForTheNewestBarsByCycleAndDayBarsForPortrait)
{
    auto page = std::make_shared<FuturesKLineHViewController>();
    page->view();
    HFuturesKLineView& chart = *page->klineView();

    struct Case {
        int32_t cycle;
        int newestBars;
        std::vector<uint16_t> portrait;
    };
    const Case cases[] = {
        {KLineChartView::Min1, 5, {kSecurityStatic, kSecurityDynamic, kKLine}},
        {KLineChartView::Day, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        e->requestKline(kProduct, int8_t(c.cycle), 0, 150);
        e->kline.stk_kline = sampleBars(150, c.cycle);
        e->clearRequestQueue(true);
        chart.switchCycle(c.cycle);
        page->processRefresh(false);
        const std::vector<QuoteRequest> light = sent();
        ASSERT_EQ(typesOf(light), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
        const Bytes& bars = light[1].body;
        EXPECT_EQ(std::vector<uint8_t>(bars.end() - 2, bars.end()), le16(c.newestBars));

        page->requestDayBarsForPortrait();
        const std::vector<QuoteRequest> portrait = sent();
        EXPECT_EQ(typesOf(portrait), c.portrait);
        if (!portrait.empty()) {
            EXPECT_EQ(portrait[2].body,
                body({text(kProduct), u8(KLineChartView::Day), le32(0), le16(150)}));
        }
    }
}

// The pages' own appearance, rotation and timer hooks: their host embeds them and sends none,
// so these are what a page shown on its own gets.

TEST_F(FuturesLandscapePages, ShownOnTheirOwnThePagesLieAcrossTheScreenByTheStatusBar)
{
    const std::shared_ptr<ViewBaseController> pages[] = {
        std::make_shared<FutureMinuteHViewController>(),
        std::make_shared<FuturesKLineHViewController>()};
    struct Case {
        UIInterfaceOrientation statusBar;
        double turn;
        Point center;  // the middle of the screen, whose bounds follow the status bar
    };
    const Case cases[] = {
        {UIInterfaceOrientation::Portrait, std::numbers::pi / 2, {160, 240}},
        {UIInterfaceOrientation::PortraitUpsideDown, -std::numbers::pi / 2, {160, 240}},
        {UIInterfaceOrientation::LandscapeLeft, 0, {240, 160}},
    };
    for (const auto& page : pages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.statusBar));
            UIApplication::sharedApplication().setStatusBarOrientation(c.statusBar);
            page->view()->setCenter({0, 0});
            page->viewWillAppear(false);
            EXPECT_EQ(page->view()->transform(), CGAffineTransform::makeRotation(c.turn));
            EXPECT_EQ(page->view()->center(), c.center);
            EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
        }
    }
}

// Shown with nothing of their own held the pages empty the queue and ask anew; with it held,
// nothing.
TEST_F(FuturesLandscapePages, ShownOnTheirOwnThePagesAskOnlyForWhatIsMissing)
{
    auto minute = std::make_shared<FutureMinuteHViewController>();
    auto kline = std::make_shared<FuturesKLineHViewController>();
    auto portrait = std::make_shared<FuturesKLineViewController>();
    for (ViewBaseController* page : {static_cast<ViewBaseController*>(minute.get()),
             static_cast<ViewBaseController*>(kline.get()),
             static_cast<ViewBaseController*>(portrait.get())})
        page->view();

    e->requestDynamic("SH600000");
    minute->showSelfView();
    EXPECT_EQ(typesOf(sent()),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    holdMinuteValues(10, 9);
    minute->showSelfView();
    EXPECT_TRUE(sent().empty());

    for (ViewBaseController* page : {static_cast<ViewBaseController*>(kline.get()),
             static_cast<ViewBaseController*>(portrait.get())}) {
        e->kline.stk_kline.reset();
        e->requestDynamic("SH600000");
        page->showSelfView();
        const std::vector<QuoteRequest> load = sent();
        ASSERT_EQ(
            typesOf(load), (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kKLine}));
        EXPECT_EQ(
            load[2].body, body({text(kProduct), u8(KLineChartView::Day), le32(0), le16(150)}));
        holdBars(KLineChartView::Day);
        page->showSelfView();
        EXPECT_TRUE(sent().empty());
    }
}

// Turned to landscape a page stays; turned upright it goes back to the futures chart screen on
// its own page, pushing that screen only when it is not on the stack. The K-line page then asks
// for day bars unless it shows them.
TEST_F(FuturesLandscapePages, TurnedUprightThePagesGoBackToTheFuturesChartScreen)
{
    auto minute = std::make_shared<FutureMinuteHViewController>();
    auto kline = std::make_shared<FuturesKLineHViewController>();
    kline->view();
    minute->view()->setTransform(CGAffineTransform::makeRotation(std::numbers::pi / 2));
    minute->willRotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeRight, 0.3);
    EXPECT_EQ(minute->view()->transform(), CGAffineTransform::identity());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_EQ(opened(), std::nullopt);

    e->screens.nFuturesMinViewPageNumber = 3;
    minute->willRotateToInterfaceOrientation(UIInterfaceOrientation::Portrait, 0.3);
    EXPECT_EQ(e->screens.nFuturesMinViewPageNumber, 0);
    EXPECT_EQ(opened(), int(ScreenId::FuturesChart));
    EXPECT_TRUE(sent().empty());

    host.nav->pushViewController(screens[std::size_t(ScreenId::StockChart)], false);
    kline->klineView()->switchCycle(KLineChartView::Min15);
    kline->willRotateToInterfaceOrientation(UIInterfaceOrientation::PortraitUpsideDown, 0.3);
    EXPECT_EQ(e->screens.nFuturesMinViewPageNumber, 1);
    EXPECT_EQ(opened(), int(ScreenId::FuturesChart));
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kKLine}));
}

// Leaving, the minute page turns its chart's touches back on and the K-line page lets its bars
// go.
TEST_F(FuturesLandscapePages, LeavingTheMinutePageFreesItsChartAndTheKLinePageItsBars)
{
    auto minute = std::make_shared<FutureMinuteHViewController>();
    auto kline = std::make_shared<FuturesKLineHViewController>();
    minute->view();
    kline->view();
    minute->setMinuteViewUserInteractionEnabled(false);
    minute->viewWillDisappear(false);
    EXPECT_TRUE(minute->fullMinView()->isUserInteractionEnabled());
    holdBars(KLineChartView::Day);
    kline->viewWillDisappear(false);
    EXPECT_FALSE(e->kline.stk_kline && !e->kline.stk_kline->empty());
}

// Timer 3 refreshes the portrait K-line page only while it counts as shown and its interval has
// passed; other timers ask nothing.
TEST_F(FuturesLandscapePages, ThePortraitKLinePageShownOnItsOwnRefreshesOnTimerThree)
{
    auto page = std::make_shared<FuturesKLineViewController>();
    page->view();
    e->InitTimer();
    page->responseUpdate(e->timers.updatetimer3.get());
    EXPECT_TRUE(sent().empty()) << "not shown";
    page->viewWillAppear(false);
    page->responseUpdate(e->timers.updatetimer3.get());
    EXPECT_TRUE(sent().empty()) << "within the interval";
    page->savDistance -= uint32_t(e->timers.t3) + 1;
    page->responseUpdate(e->timers.updatetimer2.get());
    EXPECT_TRUE(sent().empty());
    page->responseUpdate(e->timers.updatetimer3.get());
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
}

// The portrait K-line page's own-stock buttons, which no view of the page carries: tag 0 adds the
// contract, tag 1 opens the own stocks with their list's first page; other tags nothing.
TEST_F(FuturesLandscapePages, ThePortraitKLinePagesOwnStockButtonsAddAndOpen)
{
    auto page = std::make_shared<FuturesKLineViewController>();
    page->view();
    const std::vector<std::string> ownStocks = e->settings.selfselstocklist;
    UIButton button;
    button.setTag(7);
    page->btnAction(button);
    EXPECT_EQ(e->settings.selfselstocklist, ownStocks);
    EXPECT_EQ(opened(), std::nullopt);

    button.setTag(FuturesKLineViewController::kAddOwnStockTag);
    page->btnAction(button);
    ASSERT_EQ(e->settings.selfselstocklist.size(), ownStocks.size() + 1);
    EXPECT_EQ(e->settings.selfselstocklist.front(), kProduct);
    EXPECT_EQ(opened(), std::nullopt);

    button.setTag(FuturesKLineViewController::kOpenOwnStocksTag);
    page->btnAction(button);
    EXPECT_EQ(opened(), int(ScreenId::OwnStocks));
    const std::vector<QuoteRequest> list = sent();
    ASSERT_EQ(typesOf(list), (std::vector<uint16_t>{kQuoteList}));
}

}  // namespace
