#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Foundation/WallClock.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIButton.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "quote-server/SampleBars.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace screen_requests;
using namespace MessageType;

constexpr const char* kProduct = "SCRB2410";

// The landscape futures halves in the pair of a futures chart screen, over the quote server.
class FuturesLandscapePages : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        chart = std::make_shared<FuturesMinuteViewController>();
        chart->view();
        (void)sent();
        EngineInternals::futuresProducts(*e).productCode = kProduct;
        auto security = std::make_shared<SecurityStatic>();
        security->code = kProduct;
        security->market = 1;
        security->type = 7;
        HeldSecurity::holdStatic(*e, security);
    }
    void TearDown() override
    {
        chart.reset();
        ScreensOverQuoteServer::TearDown();
    }
    LandscapePair& pair() const { return chart->landscapePair(); }
    FutureMinuteHViewController& minute() const { return chart->landscapeMinutePage(); }
    FuturesKLineHViewController& kline() const { return chart->landscapeKLinePage(); }
    // The contract's bars of the cycle, as a K-line answer leaves them.
    void holdBars(int32_t cycle)
    {
        e->requestKline(kProduct, int8_t(cycle), 0, 150);
        EngineInternals::kline(*e).stk_kline = sampleBars(150, cycle);
        e->clearRequestQueue(true);
    }
    // The contract's minute values, as its answer leaves them.
    void holdMinuteValues(int count, int32_t pos)
    {
        auto values = std::make_shared<SecurityMinVal>();
        values->minvallist.resize(std::size_t(count));
        values->pos = pos;
        EngineInternals::ticks(*e).securityminvallist = values;
        EngineInternals::holdAsOf(EngineInternals::ticks(*e).minuteValuesOwner, kProduct);
    }

    std::shared_ptr<FuturesMinuteViewController> chart;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << (c.force ? " forced" : ""));
        holdMinuteValues(c.held, c.held - 1);
        minute().processRefresh(c.force);
        const std::vector<QuoteRequest> requests = sent();
        EXPECT_EQ(typesOf(requests), c.requests);
        if (!requests.empty()) {
            EXPECT_EQ(requests.back().body, c.minuteBody);
        }
    }
}

TEST_F(FuturesLandscapePages, TheKLinePageAsksForTheNewestBarsByCycleAndDayBarsForPortrait)
{
    HFuturesKLineView& chartView = *kline().klineView();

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
        EngineInternals::kline(*e).stk_kline = sampleBars(150, c.cycle);
        e->clearRequestQueue(true);
        chartView.switchCycle(c.cycle);
        kline().processRefresh(false);
        const std::vector<QuoteRequest> light = sent();
        ASSERT_EQ(typesOf(light), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
        const Bytes& bars = light[1].body;
        EXPECT_EQ(std::vector<uint8_t>(bars.end() - 2, bars.end()), le16(c.newestBars));

        kline().requestDayBarsForPortrait();
        const std::vector<QuoteRequest> portrait = sent();
        EXPECT_EQ(typesOf(portrait), c.portrait);
        if (!portrait.empty()) {
            EXPECT_EQ(portrait[2].body,
                body({text(kProduct), u8(KLineChartView::Day), le32(0), le16(150)}));
        }
    }
}

// The pair's own appearance, rotation and leaving hooks: its host embeds it and sends none, so
// these are what the pair shown as a screen of its own gives its halves.

TEST_F(FuturesLandscapePages, ShownOnTheirOwnThePagesLieAcrossTheScreenByTheStatusBar)
{
    UIView* const pages[] = {minute().view().get(), kline().view().get()};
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
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.statusBar));
        UIApplication::sharedApplication().setStatusBarOrientation(c.statusBar);
        for (UIView* page : pages)
            page->setCenter({0, 0});
        pair().viewWillAppear();
        for (const UIView* page : pages) {
            EXPECT_EQ(page->transform(), CGAffineTransform::makeRotation(c.turn));
            EXPECT_EQ(page->center(), c.center);
        }
        EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    }
}

// Shown with nothing of their own held the halves empty the queue and ask anew; with it held,
// nothing. The portrait K-line page shown on its own does the same.
TEST_F(FuturesLandscapePages, ShownOnTheirOwnThePagesAskOnlyForWhatIsMissing)
{
    auto portrait = std::make_shared<FuturesKLineViewController>();
    portrait->view();

    holdBars(KLineChartView::Day);
    e->requestDynamic("SH600000");
    pair().viewDidAppear();
    EXPECT_EQ(typesOf(sent()),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    holdMinuteValues(10, 9);
    pair().viewDidAppear();
    EXPECT_TRUE(sent().empty());

    const std::pair<const char*, std::function<void()>> shows[] = {
        {"the pair", [&] { pair().viewDidAppear(); }},
        {"the portrait page", [&] { portrait->showSelfView(); }},
    };
    for (const auto& [name, show] : shows) {
        SCOPED_TRACE(name);
        EngineInternals::kline(*e).stk_kline.reset();
        e->requestDynamic("SH600000");
        show();
        const std::vector<QuoteRequest> load = sent();
        ASSERT_EQ(
            typesOf(load), (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kKLine}));
        EXPECT_EQ(
            load[2].body, body({text(kProduct), u8(KLineChartView::Day), le32(0), le16(150)}));
        holdBars(KLineChartView::Day);
        show();
        EXPECT_TRUE(sent().empty());
    }
}

// Turned to landscape the halves stay; turned upright the half in sight goes back to the futures
// chart screen on its own page, pushing that screen only when it is not on the stack. The K-line
// half then asks for day bars unless it shows them.
TEST_F(FuturesLandscapePages, TurnedUprightThePagesGoBackToTheFuturesChartScreen)
{
    UIView& minuteView = *minute().view();
    minuteView.setTransform(CGAffineTransform::makeRotation(std::numbers::pi / 2));
    pair().willRotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeRight);
    EXPECT_EQ(minuteView.transform(), CGAffineTransform::identity());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_EQ(opened(), std::nullopt);

    ScreenNavigator::active().memory().nFuturesMinViewPageNumber = 3;
    pair().willRotateToInterfaceOrientation(UIInterfaceOrientation::Portrait);
    EXPECT_EQ(ScreenNavigator::active().memory().nFuturesMinViewPageNumber, 0);
    EXPECT_EQ(opened(), int(ScreenId::FuturesChart));
    EXPECT_TRUE(sent().empty());

    host.nav->pushViewController(screens[std::size_t(ScreenId::StockChart)], false);
    pair().showKLineHView(false);
    kline().klineView()->switchCycle(KLineChartView::Min15);
    pair().willRotateToInterfaceOrientation(UIInterfaceOrientation::PortraitUpsideDown);
    EXPECT_EQ(ScreenNavigator::active().memory().nFuturesMinViewPageNumber, 1);
    EXPECT_EQ(opened(), int(ScreenId::FuturesChart));
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kKLine}));
}

// Leaving, the minute half turns its chart's touches back on and the K-line half lets its bars
// go.
TEST_F(FuturesLandscapePages, LeavingTheMinutePageFreesItsChartAndTheKLinePageItsBars)
{
    minute().setMinuteViewUserInteractionEnabled(false);
    holdBars(KLineChartView::Day);
    pair().viewWillDisappear();
    EXPECT_TRUE(minute().fullMinView()->isUserInteractionEnabled());
    EXPECT_FALSE(e->kline().stk_kline && !e->kline().stk_kline->empty());
}

// Timer 2 refreshes the minute half only while its pair counts as shown and the interval has
// passed since the pair appeared; other timers ask nothing.
TEST_F(FuturesLandscapePages, TheMinuteHalfRefreshesOnTimerTwoOnlyWhileThePairIsShown)
{
    const double start = WallClock::fromLocal({.year = 2026, .month = 3, .day = 2, .hour = 10});
    WallClock::setNowForTesting(start);
    e->InitTimer();
    holdMinuteValues(240, 239);
    const void* timer2 = e->timers().updatetimer2.get();
    minute().responseUpdate(timer2);
    EXPECT_TRUE(sent().empty()) << "not shown";

    pair().viewWillDisappear();
    pair().viewWillAppear();
    minute().responseUpdate(timer2);
    EXPECT_TRUE(sent().empty()) << "within the interval";
    WallClock::setNowForTesting(start + 6);
    minute().responseUpdate(e->timers().updatetimer3.get());
    EXPECT_TRUE(sent().empty());
    minute().responseUpdate(timer2);
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityDynamic, kSecurityMinValue}));

    pair().viewWillDisappear();
    minute().responseUpdate(timer2);
    EXPECT_TRUE(sent().empty()) << "left";
}

// Back in front the halves ask anew only while their pair counts as shown, which its host never
// makes it; going to the background while shown turns the charts' touches off.
TEST_F(FuturesLandscapePages, BackInFrontTheHalvesAskAnewOnlyWhileThePairIsShown)
{
    UIApplication& application = UIApplication::sharedApplication();
    application.finishLaunching();
    application.becomeActive();
    application.enterBackground();
    application.enterForeground();
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(minute().fullMinView()->isUserInteractionEnabled());

    pair().viewWillAppear();
    application.enterBackground();
    EXPECT_FALSE(minute().fullMinView()->isUserInteractionEnabled());
    EXPECT_FALSE(kline().klineView()->isUserInteractionEnabled());
    application.enterForeground();
    EXPECT_EQ(typesOf(sent()),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue,
            kSecurityStatic, kSecurityDynamic, kKLine}));
}

// Timer 3 refreshes the portrait K-line page only while it counts as shown and its interval has
// passed; other timers ask nothing.
TEST_F(FuturesLandscapePages, ThePortraitKLinePageShownOnItsOwnRefreshesOnTimerThree)
{
    auto page = std::make_shared<FuturesKLineViewController>();
    page->view();
    e->InitTimer();
    page->responseUpdate(e->timers().updatetimer3.get());
    EXPECT_TRUE(sent().empty()) << "not shown";
    page->viewWillAppear(false);
    page->responseUpdate(e->timers().updatetimer3.get());
    EXPECT_TRUE(sent().empty()) << "within the interval";
    page->savDistance -= uint32_t(e->timers().t3) + 1;
    page->responseUpdate(e->timers().updatetimer2.get());
    EXPECT_TRUE(sent().empty());
    page->responseUpdate(e->timers().updatetimer3.get());
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
}

// The portrait K-line page's own-stock buttons, which no view of the page carries: tag 0 adds the
// contract, tag 1 opens the own stocks with their list's first page; other tags nothing.
TEST_F(FuturesLandscapePages, ThePortraitKLinePagesOwnStockButtonsAddAndOpen)
{
    auto page = std::make_shared<FuturesKLineViewController>();
    page->view();
    const std::vector<std::string> ownStocks = e->settings().selfselstocklist;
    UIButton button;
    button.setTag(7);
    page->btnAction(button);
    EXPECT_EQ(e->settings().selfselstocklist, ownStocks);
    EXPECT_EQ(opened(), std::nullopt);

    button.setTag(FuturesKLineViewController::kAddOwnStockTag);
    page->btnAction(button);
    ASSERT_EQ(e->settings().selfselstocklist.size(), ownStocks.size() + 1);
    EXPECT_EQ(e->settings().selfselstocklist.front(), kProduct);
    EXPECT_EQ(opened(), std::nullopt);

    button.setTag(FuturesKLineViewController::kOpenOwnStocksTag);
    page->btnAction(button);
    EXPECT_EQ(opened(), int(ScreenId::OwnStocks));
    const std::vector<QuoteRequest> list = sent();
    ASSERT_EQ(typesOf(list), (std::vector<uint16_t>{kQuoteList}));
}

}  // namespace
