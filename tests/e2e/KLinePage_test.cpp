/*
 * Drives the K-line page over the test quote server and checks its requests, drawn bars, held step
 * buttons, trade menu and toolbar. Tests that need bars begin with load(), which hosts the page,
 * forces a refresh, exchanges with the server and renders. After that a test compares sent() with
 * the exact requests expected, or steps the main run loop by hand so that timers and animations
 * advance by known amounts. The page and the engine share one chosen security, and the bars held
 * in the engine decide how much the next refresh asks for.
 */
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/DataProvider/KLine/KLineState.h"

#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/KLineView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewAnimation.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

const std::string kCode = "SH600000";
const std::string kFuturesCode = "SCRB2410";

// Flattens the surface row by row, so two frames compare with a single ==. In a surface 320 wide,
// pixel (5, 2) lands at index 2 * 320 + 5 = 645.
std::vector<Surface::Pixel> pixelsOf(const Surface& surface)
{
    std::vector<Surface::Pixel> pixels;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x)
            pixels.push_back(surface.pixel(x, y));
    }
    return pixels;
}

class KLinePage : public ChartPagesOverQuoteServer {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        // The security is chosen before the page is made, because a refresh with no code in the
        // engine sends nothing.
        choose(kCode, "浦发银行", 1);
        page = std::make_shared<KlineInScrollViewController>();
    }
    void TearDown() override
    {
        // The step timer runs on the shared main run loop, so it is stopped while the page and the
        // engine still exist.
        page->stopTimers();
        page.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // The page's first group, answered by the server.
    void load()
    {
        // The view has to exist before the bars arrive, since the chart belongs to it. The ASSERTs
        // here only leave this helper, so callers wrap load() in ASSERT_NO_FATAL_FAILURE to stop
        // as well.
        hostPage(*page);
        page->processRefresh(true);
        ASSERT_NO_FATAL_FAILURE(exchange());
        headless.render();
        ASSERT_TRUE(e->kline().stk_kline && !e->kline().stk_kline->empty());
    }
    // Dereferences the page's chart unchecked, so call it only after load() has hosted the page.
    KLineView& chart() { return *page->klineChart(); }
    static Request kline(int cycle, int bars)
    {
        // Code, one byte of cycle, a 32-bit zero, then a 16-bit bar count. Cycle 7 is day bars and
        // 1 is one-minute bars, so kline(7, 150) is the full day load.
        return {2944, body({text(kCode), u8(cycle), le32(0), le16(bars)})};
    }

    std::shared_ptr<KlineInScrollViewController> page;
};

TEST_F(KLinePage, RefreshLoadsTheBarsOnceThenAsksOnlyForTheNewestWhileTheMarketTrades)
{
    const Request stat{2939, text(kCode)}, dyn{2203, text(kCode)};

    // Before the page's view exists: day bars, whatever the hour.
    at(20);
    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{stat, dyn, kline(7, 150)}));

    at(10);
    ASSERT_NO_FATAL_FAILURE(load());
    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{dyn, kline(7, 1)})) << "a tick asks for the newest bar";

    chart().switchCycle(KLineChartView::Min1);
    page->processRefresh(true);
    EXPECT_EQ(sent(), (std::vector<Request>{stat, dyn, kline(1, 150)}));
    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{dyn, kline(1, 5)}))
        << "minute bars come five at a time";

    // With the market closed the flag decides: an unforced refresh asks for nothing, a forced one
    // still loads the whole set.
    at(16);
    page->processRefresh(false);
    EXPECT_TRUE(sent().empty()) << "after the close a tick keeps the bars held";
    page->processRefresh(true);
    EXPECT_EQ(sent(), (std::vector<Request>{stat, dyn, kline(1, 150)}));

    EngineInternals::security(*e).stk_code.clear();
    page->processRefresh(true);
    EXPECT_TRUE(sent().empty()) << "no security, no request";
}

TEST_F(KLinePage, ResetReleasesTheBarsAndTheNextTickLoadsDayBarsAgain)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // Week and MACD both differ from what reset() must restore, so the checks for Day and VOL
    // cannot pass by default.
    chart().switchCycle(KLineChartView::Week);
    chart().switchKtech(KLineChartView::MACD);
    page->reset();
    EXPECT_FALSE(e->kline().stk_kline);
    EXPECT_EQ(page->getKlineCycle(), KLineChartView::Day);
    EXPECT_EQ(chart().seltech(), KLineChartView::VOL);
    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{kline(7, 150)}))
        << "the static and dynamic records are still held";
}

// Bars another chart left in the engine (a futures contract's) are not the share's: the page
// loads the share's whole set and draws what its first load drew.
TEST_F(KLinePage, BarsOfAnotherSecurityHeldAreNotTakenForTheShares)
{
    ASSERT_NO_FATAL_FAILURE(load());
    const std::vector<Surface::Pixel> shareDrawn = pixelsOf(headless.render());
    page->reset();
    // Same cycle and bar count as the share's own load, so only the code tells the two sets apart.
    e->requestKline(
        kFuturesCode, int8_t(KLineChartView::Day), 0, KlineInScrollViewController::kLoadBars);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_TRUE(e->holdsKlineOf(kFuturesCode, KLineChartView::Day));
    // Without this difference the final picture check would pass even if the futures bars were
    // still drawn.
    ASSERT_FALSE(pixelsOf(headless.render()) == shareDrawn) << "the futures bars look different";

    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{kline(7, 150)}))
        << "the share's static and dynamic records are still held";
    // No exchange() comes before this: sent() has already had the request answered.
    EXPECT_TRUE(e->holdsKlineOf(kCode, KLineChartView::Day));
    EXPECT_TRUE(pixelsOf(headless.render()) == shareDrawn) << "the share's bars are drawn";
}

TEST_F(KLinePage, TheKLineAnswerTitlesThePageWithTheNameAndTheBareCode)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // The market prefix is dropped, SH600000 becoming 600000.
    EXPECT_EQ(page->titleC->titleStr(), "浦发银行 600000");
    EXPECT_EQ(page->title(), "K线");
    saveScreenshotForReview("kline-page");
}

// Held, a button steps at the press and then every 0.2 s, by more bars as it is held longer.
TEST_F(KLinePage, AHeldStepButtonAcceleratesAndAReleaseStopsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(load());
    const Point back = centreOf(*page->backButton());
    // Adds no step of its own: the offset of 1 below is the press alone.
    page->klinePage(*page->backButton());

    headless.touchDown(back);
    EXPECT_EQ(page->heldDirection(), KlineInScrollViewController::StepDirection::Back);
    EXPECT_EQ(chart().offset(), 1);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(chart().offset(), 2);
    RunLoop::main().advance(0.8);
    // Takes off the press's own bar, leaving the timer's: five ticks of 0.2 s at one bar each.
    const int firstSecond = chart().offset() - 1;
    RunLoop::main().advance(1.0);
    // An offset at two seconds, not a distance; the third second's distance is measured from it.
    const int second = chart().offset();
    RunLoop::main().advance(1.0);
    const int thirdSecond = chart().offset() - second;
    EXPECT_EQ(firstSecond, 5);
    EXPECT_GT(thirdSecond, firstSecond) << "the step grows while the button is held";

    headless.touchMove({back.x, back.y + 100});
    headless.touchUp({back.x, back.y + 100});
    EXPECT_EQ(page->heldDirection(), KlineInScrollViewController::StepDirection::None)
        << "a release outside the button stops too";
    EXPECT_EQ(chart().accelerationNum(), 1.0f);
    // The timer goes on ticking after a release, so this shows that a tick with no held direction
    // moves nothing.
    const int released = chart().offset();
    RunLoop::main().advance(1.0);
    EXPECT_EQ(chart().offset(), released);

    headless.tap(centreOf(*page->forwardButton()));
    EXPECT_EQ(chart().offset(), released - 1) << "forward moves one bar newer after a short pause";
}

// The step grows on every tick, held or not: a press after a long pause moves eight bars.
TEST_F(KLinePage, APressAfterALongPauseStepsEightBarsAndAStoppedTimerRestartsOnAPress)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // 15 s is 75 ticks, enough for a single press to move eight bars.
    RunLoop::main().advance(15);
    headless.tap(centreOf(*page->backButton()));
    EXPECT_EQ(chart().offset(), 8);

    page->stopTimers();
    RunLoop::main().advance(15);
    EXPECT_EQ(chart().accelerationNum(), 1.0f)
        << "no tick runs once the host has stopped the timer";
    headless.touchDown(centreOf(*page->backButton()));
    RunLoop::main().advance(0.2);
    // The tap's release put the step back to 1, so 8 + 1 for the press + 1 for the tick = 10.
    EXPECT_EQ(chart().offset(), 10) << "the press steps and the timer steps again";
    headless.touchUp(centreOf(*page->backButton()));
}

TEST_F(KLinePage, TheTradeMenuOnlyMovesOutOfSight)
{
    ASSERT_NO_FATAL_FAILURE(load());
    page->WTmenuItemClick(nullptr);
    EXPECT_EQ(page->tradeMenu()->frame().y, 380);
    EXPECT_TRUE(queued().empty());
}

// Showing slides the menu up by its height and hiding down by it, each in 0.6 s, slow at first.
TEST_F(KLinePage, TheTradeMenuSlidesUpAndDownByItsOwnHeight)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // A static switch that outlasts the test, hence turned off after the slides. With it on,
    // presentation() gives the positions in between.
    UIViewAnimation::setTweening(true);
    UIView& menu = *page->tradeMenu();
    const double resting = menu.frame().y;
    const double height = menu.frame().height;
    ASSERT_EQ(height, 60);
    // The drawn position is known by its centre, so half the height is taken off to get the top
    // edge.
    const auto drawnTop = [&] { return menu.presentation().center.y - height / 2; };

    struct Slide {
        void (KlineInScrollViewController::*action)();
        double from;
        double to;
    };
    // Order matters: the second slide starts where the first one ends.
    const Slide slides[] = {
        {&KlineInScrollViewController::WTshowMenuView, resting, resting - height},
        {&KlineInScrollViewController::WTremoveMenuViewAnimate, resting - height, resting},
    };
    for (const Slide& slide : slides) {
        SCOPED_TRACE(slide.to);
        (page.get()->*slide.action)();
        // The frame takes its final value at once, while the drawn menu is still at the start.
        EXPECT_EQ(menu.frame().y, slide.to);
        EXPECT_NEAR(drawnTop(), slide.from, 0.5);
        RunLoop::main().advance(0.3);
        // Halfway through the 0.6 s an even slide would have covered 30 of the 60 points; easing
        // in must have covered less.
        EXPECT_LT(std::abs(drawnTop() - slide.from), height / 2) << "eased in";
        RunLoop::main().advance(0.3);
        EXPECT_NEAR(drawnTop(), slide.to, 0.5);
    }
    UIViewAnimation::setTweening(false);
    EXPECT_TRUE(queued().empty());
}

// On this page the news item opens the own-stock list and the trade item does nothing.
TEST_F(KLinePage, TheToolBarsNewsItemOpensTheOwnStocksAndItsTradeItemNothing)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // Found as the last subview, so a view added above the toolbar would fail the cast.
    auto* toolbar = dynamic_cast<UIToolbar*>(page->view()->subviews().back().get());
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->items().size(), 5u);
    EXPECT_EQ(toolbar->items()[2]->title(), "资讯");
    // The trade item goes first, while no screen has been opened; after the news item opened()
    // would no longer be empty.
    page->toolbarAction(*toolbar->items()[3]);
    EXPECT_EQ(opened(), std::nullopt);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    page->toolbarAction(*toolbar->items()[2]);
    EXPECT_EQ(opened(), int(ScreenId::OwnStocks));
}

}  // namespace
