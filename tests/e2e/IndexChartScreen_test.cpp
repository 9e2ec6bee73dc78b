/*
 * Drives the real index chart screen through an engine connected to the quote server and checks
 * which requests it sends, in which order, and what state it leaves behind. A test opens an index,
 * acts on the screen by tap, swipe, notification, timer tick or direct handler call, then compares
 * the queued or exchanged requests. Engine state, the navigator's memory and the view controller
 * stack are shared by the steps of a test, so requests are drained before the next action whose
 * traffic is checked. The walking tests add a three-row list and check whether a step stays on
 * this screen or hands over to another.
 */
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/KLine/KLineState.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/View/KLineView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/PanKouViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIViewAnimation.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

const std::string kIndex = "SH000001";
// A fixed point, tapped by chooseFunction() without looking the button up, so it has to follow any
// change in the tool bar's layout.
constexpr Point kMoreToolbarItem{285, 460};

// The real index screen in slot 9 and the real quote detail screen in slot 12, over a recording
// home screen, beside the quote server, in the morning session of a Shanghai trading day.
class IndexChartScreen : public ChartPagesOverQuoteServer {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        chart = makeScreenIn<MinuteDPViewController>(ScreenId::IndexChart);
        quoteDetail = makeScreenIn<PanKouViewController>(ScreenId::QuoteDetail);
        showInWindow();
    }
    void TearDown() override
    {
        // The fixture lets go of its screens before the base is torn down, so that it does not
        // keep them alive past that point.
        chart.reset();
        quoteDetail.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // Opens the index as the keypad does and answers the opening group.
    void open(const std::string& code = kIndex, const std::string& name = "上证指数")
    {
        // The security is selected before the screen is switched, so the chart comes up for the
        // new code and not for the one shown before.
        OrvViewControllerMgr::setCurrentSecurity(code, name, 0);
        manager().switchCurView(ScreenId::IndexChart, std::nullopt);
        OrvViewControllerMgr::requestChartData(code, 0, false);
        RunLoop::main().advance(1);
        // Draining the opening group here means that whatever a test finds queued afterwards comes
        // from its own action.
        opening = exchanged();
        headless.render();
        // A fatal assertion returns from this helper only, so callers wrap open() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(host.nav->topViewController(), chart.get());
    }
    void swipeLeft() { swipeLeftAcross(chart->scroller()); }
    // "更多", then the menu's cell `item` of `count` in its one row.
    void chooseFunction(int item, int count)
    {
        headless.tap(kMoreToolbarItem);
        RunLoop::main().advance(1);
        const UIView& menu = *chart->functionMenu();
        const Rect frame = menu.convertRect(menu.bounds(), nullptr);
        // The tap goes to the middle of the cell: item 3 of 4 lies at 7/8 of the menu's width,
        // item 2 of 4 at 5/8. A wrong count would hit a neighbouring cell.
        headless.tap(
            {frame.x + frame.width * (2 * item + 1) / (2 * count), frame.y + frame.height / 2});
        RunLoop::main().advance(1);
    }
    // Hands the timer straight to the screen, so no test has to wait for it to fire. The engine's
    // InitTimer() must have run first for the timers used here.
    void tick(const TimerRef& timer) { chart->responseUpdate(timer.get()); }

    std::shared_ptr<MinuteDPViewController> chart;
    std::shared_ptr<PanKouViewController> quoteDetail;
    std::vector<Request> opening;
};

TEST_F(IndexChartScreen, AFullLoadAsksForTheIndexBarTheMinutePageAndTheWholeRiseFallSeries)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(chart->currentPage(), MinuteDPViewController::Page::Minute);
    EXPECT_EQ(chart->titleC->titleStr(), "上证指数 000001");
    ASSERT_TRUE(e->security().stk_minute && !e->security().stk_minute->mins.empty());
    saveScreenshotForReview("index-chart-minute-page");

    // Posting the notification stands in for the app coming back to the foreground, which makes
    // the screen load everything again.
    NotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification, this);
    const std::vector<Request> full = exchanged();
    // Comparing whole vectors fixes the order and the bodies as well as the types. The zeros in
    // 2201 and 2965 ask for those series from their first point.
    EXPECT_EQ(full,
        (std::vector<Request>{{2207, {}}, {2939, text(kIndex)}, {2203, text(kIndex)},
            {2206, text(kIndex)}, {2201, body({text(kIndex), le32(0)})},
            {2965, body({text(kIndex), le16(0)})}}));
}

// Market breadth for Shanghai and Shenzhen indexes only, the rise/fall series for the two main
// indexes only, and a marked index's mark time before its minute trend.
TEST_F(IndexChartScreen, AFullLoadAsksForWhatTheIndexHas)
{
    struct Case {
        const char* code;
        bool marked;
        std::vector<uint16_t> requests;
    };
    // Read against the first row, SH000300 loses 2965 (rise/fall), HKHSI loses 2206 (breadth) as
    // well, and the marked SH000001 gains 2957 just ahead of 2201.
    const Case cases[] = {
        {"SZ399001", false, {2207, 2939, 2203, 2206, 2201, 2965}},
        {"SH000300", false, {2207, 2939, 2203, 2206, 2201}},
        {"HKHSI", false, {2207, 2939, 2203, 2201}},
        {"SH000001", true, {2207, 2939, 2203, 2206, 2957, 2201, 2965}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_NO_FATAL_FAILURE(open(c.code, "指数"));
        // Assigned in each round, so the value of one case does not carry over to the full load of
        // the next.
        ScreenNavigator::active().memory().list_infoMine = c.marked;
        NotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification, this);
        EXPECT_EQ(typesOf(exchanged()), c.requests);
        manager().popToRootView();
        RunLoop::main().advance(1);
    }
}

// A news mark held for another security is never drawn on the index, even while the mark flag
// of the list row opened before still stands, and the index's own mark is asked for without the
// other's time.
TEST_F(IndexChartScreen, AnotherSecuritysNewsMarkIsNeverDrawn)
{
    ScreenNavigator::active().memory().list_infoMine = true;
    e->requestInfoMinTime("SH600519", 0);
    (void)exchanged();
    // Guards the premise: with no mark time held, a hidden button would prove nothing.
    ASSERT_NE(e->marks().infoMineTime, 0);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(chart->infoMineButton().isHidden());
    NotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification, this);
    const std::vector<Request> full = exchanged();
    // The time in the body is 0, although a time for SH600519 is held at this point.
    const Request ownMark{2957, body({text(kIndex), le32(0)})};
    EXPECT_EQ(std::count(full.begin(), full.end(), ownMark), 1);
    headless.render();
    // Checked a second time because the index's own mark has been asked for and the screen drawn
    // again since.
    EXPECT_TRUE(chart->infoMineButton().isHidden());
}

// The notification must neither load the view of a controller that was never shown nor queue a
// request.
TEST_F(IndexChartScreen, BecomingActiveBeforeTheScreenWasEverBuiltAsksForNothing)
{
    auto unbuilt = std::make_shared<MinuteDPViewController>();
    NotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification, this);
    EXPECT_FALSE(unbuilt->isViewLoaded());
    EXPECT_TRUE(queued().empty());
}

TEST_F(IndexChartScreen, ATimerTickContinuesTheRiseFallSeriesFromThePointsHeld)
{
    ASSERT_NO_FATAL_FAILURE(open());
    e->InitTimer();
    const int points = int(e->security().stk_minute->mins.size());
    // With more than one point held, the continuing request cannot be mistaken for one that starts
    // at 0.
    ASSERT_GT(points, 1);
    chart->savDistance = 1;
    tick(e->timers().updatetimer2);
    const std::vector<Request> refresh = exchanged();
    ASSERT_EQ(typesOf(refresh), (std::vector<uint16_t>{2207, 2203, 2201, 2965}));
    EXPECT_NE(refresh[2].body, body({text(kIndex), le32(0)})) << "the incremental minute request";
    // The body carries the number of points held, so the server can continue from there; the full
    // load sends 0 in the same place.
    EXPECT_EQ(refresh[3].body, body({text(kIndex), le16(points)}));

    // Another index shown while the trend held is the first one's: its own trend and market
    // breadth are asked for from the start, and it has no rise/fall series.
    EngineInternals::security(*e).stk_code = "SH000300";
    // The code was changed behind the screen's back, so the minute data still belongs to SH000001.
    // Continuing from its point count would mix two indexes.
    tick(e->timers().updatetimer2);
    const std::vector<Request> another = exchanged();
    // Compared with the tick before, 2206 comes in for the new index and 2965 drops out.
    ASSERT_EQ(typesOf(another), (std::vector<uint16_t>{2207, 2203, 2206, 2201}));
    EXPECT_EQ(another[3].body, body({text("SH000300"), le32(0)})) << "the whole trend of the shown";
}

TEST_F(IndexChartScreen, TimersRefreshOnlyThePageTheyServe)
{
    ASSERT_NO_FATAL_FAILURE(open());
    e->InitTimer();
    chart->savDistance = 1;
    // Timer 3 leaves a day chart alone while the minute page shows.
    tick(e->timers().updatetimer3);
    EXPECT_TRUE(queued().empty());
    // After the close, with everything loaded, timer 2 asks for nothing, not even the index bar.
    at(20);
    // The clock now stands in the evening; at(10) below returns it to the session, so that the
    // busy flag alone explains the next silence.
    tick(e->timers().updatetimer2);
    EXPECT_TRUE(queued().empty());
    at(10);
    EngineInternals::network(*e).isbusy = true;
    tick(e->timers().updatetimer2);
    EXPECT_TRUE(queued().empty()) << "nothing while the engine waits for answers";
    // The flag was set by hand and is taken back by hand, before the swipe that is expected to
    // send requests.
    EngineInternals::network(*e).isbusy = false;

    swipeLeft();
    ASSERT_EQ(chart->currentPage(), MinuteDPViewController::Page::KLine);
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 1);
    EXPECT_EQ(typesOf(exchanged()).back(), 2944) << "reaching the K-line page asks for its bars";
    // On the K-line page the roles are reversed: timer 2 is now silent and timer 3 asks for bars.
    tick(e->timers().updatetimer2);
    EXPECT_TRUE(queued().empty()) << "the minute page is not shown";
    tick(e->timers().updatetimer3);
    EXPECT_EQ(typesOf(exchanged()).back(), 2944);
    headless.render();
    saveScreenshotForReview("index-chart-kline-page");
}

TEST_F(IndexChartScreen, AStockScreenPageBeyondTheSecondIsClampedToTheKLinePage)
{
    for (int page : {2, 3}) {
        SCOPED_TRACE(page);
        // The page number is remembered outside the screen and read on opening, so it has to be
        // set before open().
        ScreenNavigator::active().memory().nMinViewPageNumber = page;
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(chart->currentPage(), MinuteDPViewController::Page::KLine);
        // An offset of one page width is page index 1. Scroller, page indicator and remembered
        // number must agree.
        EXPECT_EQ(chart->scroller().contentOffset().x, chart->scroller().bounds().width);
        EXPECT_EQ(chart->pages().currentPage(), 1);
        EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 1);
        manager().popToRootView();
        RunLoop::main().advance(1);
        EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 0)
            << "leaving puts the screen back on its minute page";
        EXPECT_EQ(chart->scroller().contentOffset().x, 0);
    }
}

// The tool bar's group chooser slides in and out in a fifth of a second, slow at first.
TEST_F(IndexChartScreen, TheGroupChooserSlidesInAFifthOfASecondEasingIn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Positions between start and end can be observed only with tweening on. The setting is
    // global, hence the reset at the end of the test.
    UIViewAnimation::setTweening(true);
    CustomMenuView& chooser = chart->groupChooser();
    CustomToolBarPopMenu& bar = chart->chartToolBar();
    const double height = chooser.frame().height;
    // The frame takes its final value at once while the presentation follows the animation, so the
    // drawn top is worked out from the presentation's centre.
    const auto drawnTop = [&] { return chooser.presentation().center.y - height / 2; };
    const double closed = chooser.frame().y;
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening);
        const double from = chooser.frame().y;
        chart->groupBtnClick(&bar, nullptr);
        const double to = chooser.frame().y;
        // Open means higher up, that is a smaller y than the closed position; on the way back the
        // chooser must not end above it.
        ASSERT_EQ(to < closed, opening);
        RunLoop::main().advance(0.1);
        // The share of the way covered, positive in both directions: from 400 to 300 with the top
        // drawn at 375 gives -25 / -100 = 0.25.
        const double travelled = (drawnTop() - from) / (to - from);
        // Half the time has passed, so linear motion would give 0.5. The lower bound catches a
        // chooser that has not started to move.
        EXPECT_GT(travelled, 0.15);
        EXPECT_LT(travelled, 0.35) << "eased in";
        RunLoop::main().advance(0.1);
        EXPECT_NEAR(drawnTop(), to, 0.5);
    }
    UIViewAnimation::setTweening(false);
}

TEST_F(IndexChartScreen, MarketQuoteOpensTheQuoteDetailWithTheNewestTwentyTicks)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The menu holds two cell views for each item, so four items give 8 and the two items of HKHSI
    // further down give 4.
    EXPECT_EQ(chart->functionMenu()->cellViews().size(), 2 * 4u);
    chooseFunction(3, 4);
    EXPECT_EQ(host.nav->topViewController(), quoteDetail.get());
    const std::vector<Request> requests = exchanged();
    ASSERT_FALSE(requests.empty());
    // The start of -1 and the count of -20 together ask for the newest twenty ticks. Requests sent
    // before this one are not checked.
    EXPECT_EQ(requests.back(), (Request{2941, body({text(kIndex), le32(-1), le16(-20)})}));
}

TEST_F(IndexChartScreen, IndexContributionOpensTheIndexAnalysisAndOtherMarketsOfferTwoItems)
{
    ASSERT_NO_FATAL_FAILURE(open());
    chooseFunction(2, 4);
    // The analysis screen is a recording one here, so opened() reports its slot; the quote detail
    // is real and is compared by pointer instead.
    EXPECT_EQ(opened(), int(ScreenId::IndexAnalysis));
    EXPECT_FALSE(exchanged().empty());
    manager().popToRootView();
    RunLoop::main().advance(1);

    ASSERT_NO_FATAL_FAILURE(open("HKHSI", "恒生指数"));
    headless.render();
    EXPECT_EQ(chart->functionMenu()->cellViews().size(), 2 * 2u);
}

TEST_F(IndexChartScreen, ACycleAsksForItsBarsAndAnIndicatorForNothing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    swipeLeft();
    (void)exchanged();
    CustomToolBarPopMenu& bar = chart->chartToolBar();
    UIButton* thirtyMinutes = bar.itemButton(0, 3);
    ASSERT_NE(thirtyMinutes, nullptr);
    chart->customToolBarItemClick(&bar, thirtyMinutes, 0);
    // Item 3 of the cycle group travels as cycle byte 4, with 150 bars asked for.
    EXPECT_EQ(exchanged(),
        (std::vector<Request>{{2939, text(kIndex)}, {2203, text(kIndex)},
            {2944, body({text(kIndex), u8(4), le32(0), le16(150)})}}));
    EXPECT_EQ(bar.highlightedItem(0), 3);
    UIButton* kdj = bar.itemButton(1, 2);
    ASSERT_NE(kdj, nullptr);
    chart->customToolBarItemClick(&bar, kdj, 50);
    // Choosing an indicator changes how the bars already held are shown, so nothing goes to the
    // server.
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(chart->klinePage().klineChart()->seltech(), KLineChartView::KDJ);

    // A 30-minute chart refreshes on timer 3 even while the minute page shows.
    chart->switchPage(MinuteDPViewController::Page::Minute, false);
    e->InitTimer();
    chart->savDistance = 1;
    tick(e->timers().updatetimer3);
    EXPECT_EQ(typesOf(exchanged()).back(), 2944);
}

// Walking the list the index was opened from.
class IndexChartWalk : public IndexChartScreen {
protected:
    void SetUp() override
    {
        IndexChartScreen::SetUp();
        // An index, a stock and a futures contract, with types 0, 1 and 7, so that one step from
        // row 0 reaches the stock and one step back wraps to the futures.
        EngineInternals::quoteLists(*e).stocklistlist = {listRow("SH000001", "上证指数", 0),
            listRow("SH600000", "浦发银行", 1), listRow("IF2606", "沪深300指数期货", 7)};
        // The same rows serve as the self-selected list, which lets a case change the kind of list
        // without changing the neighbours.
        EngineInternals::quoteLists(*e).responseselfsellist = e->quoteLists().stocklistlist;
        ASSERT_NO_FATAL_FAILURE(open());
    }
    void step(int tag)
    {
        // The handler tells the direction by the button's tag, so a bare button that is in no view
        // is enough.
        UIButton button;
        button.setTag(tag);
        chart->InfoBarBtnClick(button);
        RunLoop::main().advance(1);
    }
};

// In landscape the bar's arrows walk with the kind of the half shown.
TEST_F(IndexChartWalk, TheLandscapeArrowsWalkWithTheKindOfTheHalfShown)
{
    EngineInternals::security(*e).stk_curType = 0;
    EngineInternals::security(*e).stk_curIndex = 0;
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    tapAt(landscape_bar::kNext);
    EXPECT_EQ(e->security().stk_code, "SH600000");
    // The minute half asks for the trend, 2201; after switching halves the same walk asks for the
    // bars, 2944, and leaves 2206 and 2201 out.
    EXPECT_EQ(typesOf(exchanged()), (std::vector<uint16_t>{2939, 2203, 2206, 2201}));
    EXPECT_EQ(chart->landscapePair().navbar().titleLabel().text(), "浦发银行");

    tapAt(landscape_bar::kSwitchHalf);
    (void)exchanged();
    tapAt(landscape_bar::kPrevious);
    EXPECT_EQ(e->security().stk_code, "SH000001");
    EXPECT_EQ(typesOf(exchanged()), (std::vector<uint16_t>{2939, 2203, 2944}));
    EXPECT_EQ(chart->landscapePair().shownHalf(), LandscapePair::Half::KLine);
}

// The landscape K-line page here never offers the ex-rights modes, not even for a Shanghai
// stock the ranking list walked onto.
TEST_F(IndexChartWalk, TheLandscapeKLinePageNeverOffersTheExRightsModes)
{
    EngineInternals::security(*e).stk_curType = 0;
    EngineInternals::security(*e).stk_curIndex = 0;
    step(MinuteInfoBarEx::kNextPageTag);
    (void)exchanged();
    // The two assertions secure the premise: the stock is shown, and still by this screen and not
    // by the stock chart.
    ASSERT_EQ(e->security().stk_code, "SH600000");
    ASSERT_EQ(host.nav->topViewController(), chart.get());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    tapAt(landscape_bar::kSwitchHalf);
    (void)exchanged();
    ASSERT_EQ(chart->landscapePair().shownHalf(), LandscapePair::Half::KLine);
    EXPECT_TRUE(chart->landscapeKLinePage().exRightsButton().isHidden());
}

TEST_F(IndexChartWalk, ARankingRowStaysHereAndAMixedListHandsStocksAndFuturesOn)
{
    struct Case {
        int32_t list;
        bool klinePage;
        std::optional<int> screen;  // none: this screen stays on top
        std::vector<uint16_t> requests;
    };
    const Case cases[] = {
        {0, false, std::nullopt, {2939, 2203, 2206, 2201}},
        {4, false, int(ScreenId::StockChart), {2939, 2203, 2204, 2941, 2201}},
        {4, true, int(ScreenId::StockChart), {2939, 2203, 2944}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        SCOPED_TRACE(c.klinePage);
        // List 0 is walked by stk_curIndex and list 4 by stk_selfSelIndex, so both are put back to
        // row 0. The step then lands on SH600000 even when that stock is still shown from the case
        // before.
        EngineInternals::security(*e).stk_curType = c.list;
        EngineInternals::security(*e).stk_curIndex = 0;
        EngineInternals::security(*e).stk_selfSelIndex = 0;
        chart->switchPage(c.klinePage ? MinuteDPViewController::Page::KLine
                                      : MinuteDPViewController::Page::Minute,
            false);
        step(MinuteInfoBarEx::kNextPageTag);
        EXPECT_EQ(e->security().stk_code, "SH600000");
        EXPECT_EQ(e->security().stk_type, 1);
        EXPECT_EQ(ScreenNavigator::active().memory().kline_ddeIndex, -1);
        EXPECT_EQ(typesOf(exchanged()), c.requests);
        if (c.screen) {
            EXPECT_EQ(opened(), *c.screen);
            // The page shown here is handed on through the remembered number, so the stock chart
            // opens on the matching page.
            EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, c.klinePage ? 1 : 0);
            // The stock chart is on top now, so the index is opened afresh for the next case.
            host.nav->popToRootViewControllerAnimated(false);
            ASSERT_NO_FATAL_FAILURE(open());
        } else {
            EXPECT_EQ(host.nav->topViewController(), chart.get());
            EXPECT_EQ(chart->titleC->titleStr(), "浦发银行 600000");
        }
    }
}

TEST_F(IndexChartWalk, WrapsToTheLastRowAndAFuturesRowOpensTheFuturesScreen)
{
    EngineInternals::security(*e).stk_curType = 5;
    EngineInternals::quoteLists(*e).responsehistorylist = e->quoteLists().stocklistlist;
    EngineInternals::security(*e).stk_selfSelIndex = 0;
    step(MinuteInfoBarEx::kPreviousPageTag);
    // One step back from row 0 of three rows gives index 2, the last one.
    EXPECT_EQ(e->security().stk_selfSelIndex, 2);
    EXPECT_EQ(opened(), int(ScreenId::FuturesChart));
    // A futures row passes its code on through the futures state, and that screen keeps a page
    // number of its own.
    EXPECT_EQ(e->futuresProducts().productCode, "IF2606");
    EXPECT_EQ(ScreenNavigator::active().memory().nFuturesMinViewPageNumber, 0);
}

}  // namespace
