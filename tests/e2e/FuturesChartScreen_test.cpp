/*
 * Opens a futures contract on the chart screen over a quote server, then checks which requests the
 * screen queues and what it shows. A test sets the engine's current contract, opens the screen,
 * acts by swipe, step button, toolbar or timer, and compares request types and bodies with the
 * expected ones. Requests wait in the engine's queue until a helper takes or carries them, so the
 * queue has to be emptied before the action being measured. Answers reach the screen once the run
 * loop has been advanced. The parameterised fixture at the end also moves the server's clock by
 * hand, to hold an answer back.
 */
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/Config.h"
#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StockList.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/PriceVolumeListView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "Protocol/MessageType.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;
using namespace MessageType;

// The screen's title shows this code without its first two letters, SCRB2410 as RB2410.
constexpr const char* kCode = "SCRB2410";
constexpr const char* kName = "螺纹钢2410";

// The name is built from the code, so a walk through the list can be checked by title as well:
// SCRB2421 gives 合约SCRB2421.
std::shared_ptr<ProductListItem> product(const std::string& code)
{
    auto item = std::make_shared<ProductListItem>();
    item->code = code;
    item->name = "合约" + code;
    return item;
}

}  // namespace

// The real futures chart screen in slot 24 over recording screens, beside the quote server, the
// wall clock in the morning session of a trading day.
class FuturesChartScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        at(10);
        chart = makeScreenIn<FuturesMinuteViewController>(ScreenId::FuturesChart);
        showInWindow();
    }
    void TearDown() override
    {
        // The fixture's own reference goes first, so that it cannot keep the screen alive past the
        // base's teardown.
        chart.reset();
        ScreensOverQuoteServer::TearDown();
    }
    // Opens the contract as a futures product row does: the contract and its row made current,
    // the manager switched to slot 24, the minute page's first group sent on an empty queue.
    void openAsProductRow(const std::string& code, const std::string& name, int32_t row = 0)
    {
        // The contract is made current before the switch, because the screen takes its title and
        // its later requests from this state.
        EngineInternals::futuresProducts(*e).productCode = code;
        EngineInternals::security(*e).stk_tmpCode = code;
        EngineInternals::futuresProducts(*e).securityMinuteTitle = name;
        EngineInternals::futuresProducts(*e).prodcutListTile = "上海期货";
        // Written at each opening, so a test that needs another value has to set it after this
        // helper, as the own-stocks test does with 4.
        EngineInternals::security(*e).stk_curType = 8;
        EngineInternals::futuresProducts(*e).curIndex = row;
        manager().switchCurView(ScreenId::FuturesChart, std::nullopt);
        // The opener sends this group, not the screen. The first test relies on that when it
        // expects a single queue entry after opening.
        requestPageGroup(ChartPage::FuturesMinute, code);
        RunLoop::main().advance(1);
        headless.render();
    }
    // Opened with the opening group's answers in.
    void openHeld()
    {
        openAsProductRow(kCode, kName);
        // A fatal failure returns from this helper alone, so callers wrap openHeld in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NO_FATAL_FAILURE(exchange());
        RunLoop::main().advance(1);
        headless.render();
    }
    // One swipe moves one page on: from the minute page to the K-line page, and from there to the
    // ticks.
    void swipeLeft() { swipeLeftAcross(chart->scroller()); }
    // Calls the bar's handler directly with a throwaway button, whose tag tells it which way to
    // walk.
    void step(int tag)
    {
        UIButton button;
        button.setTag(tag);
        chart->InfoBarBtnClick(button);
    }

    std::shared_ptr<FuturesMinuteViewController> chart;
};

TEST_F(FuturesChartScreen, AProductRowOpensTheScreenWithTheMinuteGroupAndTheScreenAddsNothing)
{
    openAsProductRow(kCode, kName);
    // The three requests of the group travel as one queue entry; a second entry would mean that
    // the screen had asked for something itself.
    ASSERT_EQ(queued().size(), 1u);
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(typesOf(group),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    EXPECT_EQ(group.at(0).body, text(kCode));
    // Start 0 asks for the day's values from the beginning.
    EXPECT_EQ(group.at(2).body, body({text(kCode), le16(0)}));
    EXPECT_EQ(host.nav->topViewController(), chart.get());
    EXPECT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::Minute);
    EXPECT_EQ(chart->titleC->titleStr(), std::string(kName) + " RB2410");
}

TEST_F(FuturesChartScreen, TheMenuOffersTheUnderlyingStocksOnlyForStockIndexFutures)
{
    // The menu holds two cell views for each item, so 6 items make 12 views and 5 make 10.
    for (const auto& [kind, items] : {std::pair{127, 6u}, std::pair{3, 5u}}) {
        SCOPED_TRACE(kind);
        EngineInternals::futuresProducts(*e).nKindid = kind;
        openAsProductRow(kCode, kName);
        EXPECT_EQ(chart->functionMenu()->cellViews().size(), 2 * items);
        // Back to the root and with the unsent opening group dropped, the second kind opens the
        // screen afresh.
        manager().popToRootView();
        RunLoop::main().advance(1);
        e->clearRequestQueue(true);
    }
}

TEST_F(FuturesChartScreen, TimerOneOnTheTickPageRefreshesTheTickList)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    swipeLeft();
    // Takes the K-line page's requests off the queue, so that those read after the next swipe
    // belong to the tick page alone.
    ASSERT_NO_FATAL_FAILURE(exchange());
    swipeLeft();
    ASSERT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::Ticks);
    EXPECT_EQ(ScreenNavigator::active().memory().nFuturesMinViewPageNumber, 2);
    const std::vector<QuoteRequest> reached = exchangedRequests();
    EXPECT_EQ(typesOf(reached), (std::vector<uint16_t>{kSecurityDynamic, kSecurityTicks}));
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached.at(1).body, body({text(kCode), le32(-1), le16(-21)}));
    // The answer fills the list.
    RunLoop::main().advance(1);
    headless.render();
    EXPECT_GT(chart->ticksPage().list()->getTableRowCount(), 0);
    saveScreenshotForReview("futures-chart-ticks-page");

    e->InitTimer();
    chart->saveCurDistance();
    // The first pass has to leave the queue empty and the second brings the refresh; one longer
    // pass would not show that the page waits.
    pass(15.1);
    EXPECT_TRUE(queued().empty());
    pass(15.1);
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kSecurityDynamic, kSecurityTicks}));
    // Timer 2, past its interval too, does nothing on this page.
    chart->responseUpdate(e->timers().updatetimer2.get());
    EXPECT_TRUE(queued().empty());
}

// From row 0 the previous step lands on row 11, whose code ends in 10 + 11 = 21; the next step
// from there returns to row 0.
TEST_F(FuturesChartScreen, ATwelveRowProductListWrapsAtBothEnds)
{
    for (int i = 0; i < 12; ++i)
        EngineInternals::futuresProducts(*e).productlist.push_back(
            product("SCRB24" + std::to_string(10 + i)));
    openAsProductRow("SCRB2410", "合约SCRB2410", 0);
    // Drops the opening group, so that what is carried below comes from the step.
    e->clearRequestQueue(true);
    step(MinuteInfoBarEx::kPreviousPageTag);
    EXPECT_EQ(e->futuresProducts().curIndex, 11);
    EXPECT_EQ(e->futuresProducts().productCode, "SCRB2421");
    EXPECT_EQ(e->futuresProducts().securityMinuteTitle, "合约SCRB2421");
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(typesOf(group),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    EXPECT_EQ(group.at(0).body, text("SCRB2421"));
    step(MinuteInfoBarEx::kNextPageTag);
    EXPECT_EQ(e->futuresProducts().curIndex, 0);
    EXPECT_EQ(e->futuresProducts().productCode, "SCRB2410");
    EXPECT_EQ(host.nav->topViewController(), chart.get());
}

// The F10 page stays in sight while the walk sends the minute page's group, so the new contract's
// data is requested although another page is shown.
TEST_F(FuturesChartScreen, AWalkOnTheF10PageSendsTheNewContractsMinuteGroup)
{
    EngineInternals::futuresProducts(*e).productlist = {product("SCRB2410"), product("SCRB2501")};
    openAsProductRow("SCRB2410", "合约SCRB2410", 0);
    chart->switchPage(FuturesMinuteViewController::Page::F10, false);
    e->clearRequestQueue(true);
    step(MinuteInfoBarEx::kNextPageTag);
    EXPECT_EQ(e->futuresProducts().productCode, "SCRB2501");
    // 5 is also the toolbar item found highlighted when the screen has been left, after which the
    // K-line page asks for day bars.
    EXPECT_EQ(ScreenNavigator::active().memory().futuersKline_cycleIndex, 5);
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(typesOf(group),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    EXPECT_EQ(group.at(0).body, text("SCRB2501"));
    EXPECT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::F10);
}

TEST_F(FuturesChartScreen, TheF10AddressTakesOnlyACodeOfLettersAndDigits)
{
    // The configuration is shared by the whole process, hence the reset at the end; the checks
    // between are non-fatal, so a failed one still reaches it.
    Config::Instance().set(Config::NewsHost, {"127.0.0.1:9"});
    struct Case {
        const char* code;
        std::string address;
    };
    // Letters are raised to capitals, SCrb2410 becoming SCRB2410 in the address. A dot, slash,
    // question mark or equals sign in the code leaves the address empty.
    const Case cases[] = {{"SCrb2410", "http://127.0.0.1:9/wap/html/1/spsc/SCRB2410/1.html"},
        {"SC../../x", ""}, {"SCRB2410?a=1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        openAsProductRow(c.code, kName);
        // Cleared for each case, so that the address of the first cannot linger and be read as the
        // result of a later one.
        chart->f10Page().seturl("");
        chart->switchPage(FuturesMinuteViewController::Page::F10, false);
        EXPECT_EQ(chart->f10Page().url(), c.address);
        manager().popToRootView();
        RunLoop::main().advance(1);
    }
    Config::Instance().reset();
}

TEST_F(FuturesChartScreen, FromOwnStocksAStockRowOpensTheStockChartWithItsGroup)
{
    // Row 0 is the contract on screen and row 1 a share, so a single step forward has to change to
    // the other chart screen.
    EngineInternals::quoteLists(*e).responseselfsellist = {
        listRow(kCode, kName, 7), listRow("SH600000", "浦发银行", 1)};
    openAsProductRow(kCode, kName);
    // Set after opening, since openAsProductRow writes 8 here; with 4 the step walks the own
    // stocks instead of the product list.
    EngineInternals::security(*e).stk_curType = 4;
    EngineInternals::security(*e).stk_selfSelIndex = 0;
    e->clearRequestQueue(true);
    step(MinuteInfoBarEx::kNextPageTag);
    EXPECT_EQ(opened(), int(ScreenId::StockChart));
    EXPECT_EQ(e->security().stk_code, "SH600000");
    EXPECT_EQ(e->security().stk_curType, 4);
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 0);
    // The stock chart's own group goes out, with five requests in place of the three of a futures
    // contract.
    EXPECT_EQ(typesOf(carryToServer()),
        (std::vector<uint16_t>{kSecurityStatic, kDynamic, kOrderBook, kSecurityTicks, kMinute}));
}

TEST_F(FuturesChartScreen, BackAfterLeavingOnTheFifteenMinuteCycleTheKLinePageAsksDays)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    swipeLeft();
    ASSERT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::KLine);
    ASSERT_NO_FATAL_FAILURE(exchange());
    headless.render();
    CustomToolBarPopMenu& bar = chart->chartToolBar();
    // Item 2 of menu 0 is the fifteen-minute cycle, which goes out as cycle 3 in the request
    // below.
    chart->customToolBarItemClick(&bar, bar.itemButton(0, 2), 0);
    const std::vector<QuoteRequest> fifteen = exchangedRequests();
    EXPECT_EQ(typesOf(fifteen), (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kKLine}));
    ASSERT_EQ(fifteen.size(), 3u);
    EXPECT_EQ(fifteen.at(2).body, body({text(kCode), u8(3), le32(0), le16(150)}));
    saveScreenshotForReview("futures-chart-kline-page");

    manager().popToRootView();
    RunLoop::main().advance(1);
    // Leaving puts both the remembered page and the highlighted cycle back, so the next opening
    // does not resume at fifteen minutes.
    EXPECT_EQ(ScreenNavigator::active().memory().nFuturesMinViewPageNumber, 0);
    EXPECT_EQ(chart->chartToolBar().highlightedItem(0), 5);
    ASSERT_NO_FATAL_FAILURE(openHeld());
    swipeLeft();
    const std::vector<QuoteRequest> back = sent();
    ASSERT_EQ(typesOf(back), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
    // Cycle 7 is the day; start 0 and count 150 ask for a whole set of bars.
    EXPECT_EQ(back.at(1).body, body({text(kCode), u8(7), le32(0), le16(150)}));
}

// The K-line page's step timer runs for the whole run: after the screen was left and a long
// pause, the next press starts at the largest step.
TEST_F(FuturesChartScreen, TheKLineStepTimerRunsOnAfterTheScreenIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    // The reference stays valid after the screen is popped, because the fixture still holds the
    // controller.
    KLineChartView& kline = *chart->klinePage().chart();
    manager().popToRootView();
    RunLoop::main().advance(1);
    // Put back to 1 after leaving, so that the largest step can only be reached by the timer
    // running on.
    kline.setAccelerationNum(1);
    RunLoop::main().advance(15);
    EXPECT_EQ(kline.accelerationNum(), float(KLineStepButtons::kLargestStep));
}

// A share's bars another chart left in the engine are not the contract's: the K-line page loads
// the contract's whole set instead of asking for newer bars the engine would not merge.
TEST_F(FuturesChartScreen, AShareBarsHeldAreNotTakenForTheContracts)
{
    const std::string share = "SH600000";
    // Day bars, the same cycle that the contract's page will show, so the two sets differ by their
    // owner and not by cycle.
    e->requestKline(share, int8_t(KLineChartView::Day), 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_TRUE(e->holdsKlineOf(share, KLineChartView::Day));
    ASSERT_NO_FATAL_FAILURE(openHeld());
    swipeLeft();
    const std::vector<QuoteRequest> load = sent();
    ASSERT_EQ(typesOf(load), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
    EXPECT_EQ(load.at(1).body, body({text(kCode), u8(7), le32(0), le16(150)}));
}

// How the server treats the first minute-value answer of the contract opened second.
enum class FirstValues { Skipped, ThirtySecondsLate };

// Adds a reading of the minute chart's drawn texts, a press of its refresh button and a server
// clock that stands still until the test moves it.
class FirstMinuteValuesOfTheNextContract : public FuturesChartScreen,
                                           public testing::WithParamInterface<FirstValues> {
protected:
    // Renders the window first, then draws the chart once more into a recording context and
    // returns the strings written there. An empty result means that the chart wrote no text.
    std::vector<std::string> chartTexts()
    {
        headless.render();
        RecordingContext context;
        {
            // Makes the recording context current for the draw; the inner block ends that before
            // the texts are read.
            GraphicsContext::Scope scope(context);
            chart->minuteChart().drawRect(chart->minuteChart().bounds());
        }
        return context.texts();
    }
    // Presses refresh through the screen's handler, which recognises the button by its tag.
    void refresh()
    {
        UIButton button;
        button.setTag(int(IndexStrip::Button::Refresh));
        chart->btnAction(button);
    }

    // The server's time in milliseconds, atomic so that the test can move it while the server
    // reads it.
    std::atomic<int64_t> serverMillis{0};
};

// One contract's minute values are held when another is opened and its own go unanswered or
// come late: the chart draws nothing of the first, its refresh asks for the whole day of the
// second rather than for the points after the first's, and it draws the second's once they come.
TEST_P(FirstMinuteValuesOfTheNextContract, AreAskedForFromTheStartAndDrawnWhenTheyCome)
{
    using namespace std::chrono_literals;
    const std::string next = "SCRB2501";
    ASSERT_NO_FATAL_FAILURE(openHeld());
    ASSERT_TRUE(e->ticks().minuteValuesOwner.isOf(kCode));
    const std::vector<std::string> ofFirst = chartTexts();
    // Shows that the chart does write texts when values are held; without this the empty result
    // expected later would prove nothing.
    ASSERT_FALSE(ofFirst.empty());

    // The delay is measured on this clock, so the late answer stays back for as long as the test
    // leaves serverMillis alone.
    server_.setClock([this] { return std::chrono::milliseconds(serverMillis.load()); });
    if (GetParam() == FirstValues::Skipped)
        server_.skipAnswer(kSecurityMinValue, 1);
    else
        server_.delayAnswer(kSecurityMinValue, 1, 30s);
    openAsProductRow(next, "螺纹钢2501");
    const std::vector<Bytes> opening = queued();
    ASSERT_EQ(opening.size(), 1u);
    // The entry is carried by hand below, so it is taken off the queue to leave the refresh's
    // entry alone there.
    EngineInternals::requestQueue(*e).clear();
    ASSERT_NO_FATAL_FAILURE(carry(opening.front(), 2));  // the static record and the quote
    RunLoop::main().advance(1);
    // The new contract's record is already in, so the empty chart that follows is due to its
    // minute values and not to the record.
    ASSERT_EQ(e->security().securitystaticlist->code, next);
    EXPECT_EQ(chartTexts(), std::vector<std::string>{}) << "nothing of " << kCode << " is drawn";

    refresh();
    const std::vector<Frame> asked = queuedFrames();
    ASSERT_EQ(typesOf(asked),
        (std::vector<uint16_t>{kSecurityStatic, kSecurityDynamic, kSecurityMinValue}));
    const std::vector<Bytes> again = queued();
    EngineInternals::requestQueue(*e).clear();
    // Counted before sending, so that the wait below ends when the refresh's three requests have
    // arrived and the last one received is the minute-value request.
    const std::size_t receivedBefore = server_.received().size();
    ASSERT_TRUE(client_.send(again.front()));
    // 31000 ms is one second past the 30 s delay.
    serverMillis += 31000;  // the late answer, if any, goes, then those of the refresh
    ASSERT_TRUE(server_.waitForRequests(receivedBefore + 3, 5s));
    const QuoteRequest values = server_.received().back();
    EXPECT_EQ(values.body, body({text(next), le16(0)})) << "the whole day of " << next;
    // The refresh brings three answers; in the late case the held-back one comes too, making four.
    ASSERT_NO_FATAL_FAILURE(handOnAnswers(GetParam() == FirstValues::Skipped ? 3 : 4));
    RunLoop::main().advance(1);
    EXPECT_TRUE(e->ticks().minuteValuesOwner.isOf(next));
    const std::vector<std::string> ofNext = chartTexts();
    ASSERT_FALSE(ofNext.empty());
    EXPECT_NE(ofNext, ofFirst);
    // The expected label follows the record: the total equity if it is not zero, otherwise the
    // last close.
    SecurityStatic& record = *e->security().securitystaticlist;
    const std::string reference =
        record.totalequity != 0 ? record.getTotalEquityString() : record.getLastCloseString();
    EXPECT_NE(std::find(ofNext.begin(), ofNext.end(), reference), ofNext.end())
        << "the chart's middle label is " << next << "'s reference price";
    // Each mode saves under its own name, so one picture does not replace the other.
    saveScreenshotForReview(GetParam() == FirstValues::Skipped
            ? "futures-chart-after-skipped-minute-values"
            : "futures-chart-after-late-minute-values");
}

INSTANTIATE_TEST_SUITE_P(ServerModes, FirstMinuteValuesOfTheNextContract,
    testing::Values(FirstValues::Skipped, FirstValues::ThirtySecondsLate),
    [](const testing::TestParamInfo<FirstValues>& info) {
        // These become the ends of the test names, where GoogleTest accepts only letters, digits
        // and underscores, and they must differ.
        return info.param == FirstValues::Skipped ? "Skipped" : "ThirtySecondsLate";
    });
