/*
 * Drives the stock chart screen through device rotation and checks what its two landscape pages
 * show and which quote requests they send. Each test opens a security upright, turns the device,
 * then taps landscape controls and compares the request queue with the exact message types
 * expected. The page in front before the turn decides which landscape page is exercised, so the
 * K-line test swipes there first. Requests left in the queue carry over between steps, so the
 * order of taps, queue checks and sends matters.
 */
#include "e2e/StockChartScreen.h"
#include "Market/DataProvider/KLine/KLineState.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/View/HKLineView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_requests;
using namespace stock_chart;

constexpr uint16_t kLevel2MinuteDDX = 2922;
constexpr uint16_t kCapitalInfo = 2930;
constexpr uint16_t kExRights = 2958;

// The stock chart screen turned by the device: the landscape pair over the portrait pages.
class StockChartLandscape : public StockChartScreen {
protected:
    // Call it upright and inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT here returns only from
    // this helper, and the test would go on without bars.
    void onKLinePage()
    {
        swipeLeft();
        ASSERT_EQ(chart->currentPage(), MinuteViewController::Page::KLine);
        ASSERT_NO_FATAL_FAILURE(exchange());
        ASSERT_TRUE(e->kline().stk_kline && !e->kline().stk_kline->empty());
        headless.render();
    }
    void tapView(const UIView& target) { tapAndSettle(target, 1); }
    // Row `row` of a one-column menu.
    void tapMenuRow(const CustomMenuView& menu, int row, int rows)
    {
        const Rect frame = menu.convertRect(menu.bounds(), nullptr);
        // Aims at the middle of the row, taking the rows as equally high: row 2 of 3 is tapped at
        // 2.5/3 of the menu's height.
        headless.tap({frame.x + frame.width / 2, frame.y + (row + 0.5) * frame.height / rows});
        RunLoop::main().advance(1);
        headless.render();
    }
};

TEST_F(StockChartLandscape, TheLevel2ButtonShowsOnlyForShanghaiAndShenzhenStocks)
{
    struct Case {
        const char* code;
        int32_t kind;
        bool shown;
    };
    // Market and kind both count: HK00700 fails on its market although its kind is 1, and SH510050
    // fails on kind 2 although it is a Shanghai code.
    const Case cases[] = {
        {"SH600000", 1, true},
        {"SZ000001", 1, true},
        {"HK00700", 1, false},
        {"SH510050", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        open(c.code, "证券", c.kind);
        ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
        EXPECT_EQ(!chart->landscapeMinutePage().l2Button().isHidden(), c.shown);
        ASSERT_TRUE(turn(UIInterfaceOrientation::Portrait));
        reset();
    }
}

TEST_F(StockChartLandscape, ASeriesChoiceEmptiesTheQueueAndAsksForTheSeriesWithTheCapitalFlow)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    MinuteHorizontalViewController& page = chart->landscapeMinutePage();
    tapView(page.l2Button());
    EXPECT_TRUE(page.isIndicatorBarShown());
    saveScreenshotForReview("stock-chart-landscape-level2-bar");

    // Queues a quote request for a stock other than the open SH600000. If the series choice left
    // it there, the group below would hold a fifth type.
    e->requestDynamic("SZ000001");
    const UIView& firstItem =
        *page.indicatorBar().viewWithTag(MinuteHorizontalViewController::kFirstSeriesTag);
    tapView(firstItem);
    EXPECT_TRUE(page.isIndicatorBarShown());
    EXPECT_EQ(page.fullMinView()->getRtVolViewType(), MinuteFullScreenView::MinuteDDX);
    const std::vector<QuoteRequest> group = sent();
    EXPECT_EQ(
        typesOf(group), (std::vector<uint16_t>{kDynamic, kLevel2MinuteDDX, kCapitalInfo, kMinute}));

    // Closing the bar puts the volume bars back and asks for nothing.
    tapView(page.l2Button());
    EXPECT_FALSE(page.isIndicatorBarShown());
    EXPECT_EQ(page.fullMinView()->getRtVolViewType(), MinuteFullScreenView::Volume);
    EXPECT_TRUE(queued().empty());
}

TEST_F(StockChartLandscape, ForwardAdjustmentAsksAloneAndRetitlesAtOnceWhileNoneAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    KLineHorizontalViewControlller& page = chart->landscapeKLinePage();
    ASSERT_FALSE(page.exRightsButton().isHidden());
    EXPECT_EQ(page.exRightsButton().currentTitle(), "除权");

    headless.touchDown(centreInWindow(page.exRightsButton()));
    headless.touchUp(centreInWindow(page.exRightsButton()));
    RunLoop::main().advance(1);
    headless.render();
    ASSERT_TRUE(page.isEXRightMenuShown());
    saveScreenshotForReview("stock-chart-landscape-ex-rights-menu");
    tapMenuRow(page.exRightsMenu(), 0, 3);
    // Checked before anything is carried to the server, so the new title cannot depend on the
    // answer.
    EXPECT_EQ(page.exRightsButton().currentTitle(), "前复权");
    EXPECT_EQ(e->marks().stockERType, 0);
    ASSERT_EQ(queued().size(), 1u);
    // Also takes the request off the queue, which the last check of this test needs to find empty.
    const std::vector<QuoteRequest> alone = carryToServer();
    EXPECT_EQ(typesOf(alone), (std::vector<uint16_t>{kExRights}));
    EXPECT_FALSE(page.isEXRightMenuShown());

    // The first choice closed the menu, so it has to be raised again before row 2 can be tapped.
    headless.touchDown(centreInWindow(page.exRightsButton()));
    headless.touchUp(centreInWindow(page.exRightsButton()));
    RunLoop::main().advance(1);
    tapMenuRow(page.exRightsMenu(), 2, 3);
    EXPECT_EQ(page.exRightsButton().currentTitle(), "除权");
    EXPECT_EQ(e->marks().stockERType, 2);
    EXPECT_TRUE(queued().empty());
}

}  // namespace
