/*
 * Drives the level-2 page of one security the way a user and its host do, and checks which views
 * show and which requests go out. Each test gets a fresh page opened on the same security. Actions
 * on the page queue requests; sent() carries them to the server, so their answers are held for the
 * steps that follow, while queued() shows that nothing was asked. What a refresh asks for depends
 * on what is already held, so the order of steps within a test matters.
 */
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/Config.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/L2BaseInfoView.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/ViewController/L2BuySellViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ChartPagesOverQuoteServer.h"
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

const std::string kCode = "SH600000";

class Level2Page : public ChartPagesOverQuoteServer {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        choose(kCode, "浦发银行", 1);
        page = std::make_shared<Level2MinViewController>();
        hostPage(*page);
        // A fatal assertion inside a helper returns only from that helper; the wrapper ends SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(open(kCode));
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the fixture lets go of the page before the base class takes
        // down its surroundings.
        page.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // A tap on the segment's title, as the user chooses it.
    void choose(int segment)
    {
        const UISegmentedControl& control = *page->segmentControl();
        const Rect frame = control.convertRect(control.bounds(), nullptr);
        const double width = frame.width / control.numberOfSegments();
        // The tap lands in the middle of the segment. Were the control 300 wide at x = 10 with
        // three segments, segment 1 would be tapped at 10 + 100 * 1.5 = 160.
        headless.tap({frame.x + width * (segment + 0.5), frame.y + frame.height / 2});
        ASSERT_EQ(control.selectedSegmentIndex(), segment);
    }
    using ChartPagesOverQuoteServer::choose;
    static std::vector<int> typesOf(const std::vector<Request>& requests)
    {
        std::vector<int> types;
        for (const Request& request : requests)
            types.push_back(request.type);
        return types;
    }
    // Taking the types also sends the requests, so a second call sees only what was queued in
    // between. A test that needs the bodies too keeps the result of sent() and passes it to
    // typesOf().
    std::vector<int> sentTypes() { return typesOf(sent()); }

    std::shared_ptr<Level2MinViewController> page;
};

TEST_F(Level2Page, EachSegmentShowsItsViewsAndAsksForItsData)
{
    EXPECT_EQ(page->selectedSegment(), Level2MinViewController::MoneyFlow);
    EXPECT_FALSE(page->minuteChart()->isHidden());
    EXPECT_FALSE(page->capitalPanel()->isHidden());
    EXPECT_TRUE(page->distributionView()->isHidden());
    EXPECT_TRUE(page->tenLevels()->view()->isHidden());

    choose(Level2MinViewController::TenLevels);
    // Kept in a variable because sending empties the queue, and both the types and a body are
    // checked.
    const std::vector<Request> tenLevels = sent();
    EXPECT_EQ(typesOf(tenLevels), (std::vector<int>{2203, 2204, 2915, 2917}));
    // Stops the test before tenLevels[3] could read past the end.
    ASSERT_EQ(tenLevels.size(), 4u);
    EXPECT_EQ(tenLevels[3].body, body({text(kCode), le32(0)})) << "no queue answer yet: query id 0";
    EXPECT_FALSE(page->tenLevels()->view()->isHidden());
    EXPECT_TRUE(page->minuteChart()->isHidden());
    saveScreenshotForReview("level2-page-ten-levels");

    choose(Level2MinViewController::LargeOrders);
    // Whole requests are compared here, bodies included. 2203 comes first on each of the three
    // segments, followed by what the segment itself needs.
    EXPECT_EQ(sent(),
        (std::vector<Request>{
            {2203, text(kCode)}, {2931, body({text(kCode), le16(0), le16(16)})}}));
    EXPECT_FALSE(page->distributionView()->isHidden());
    EXPECT_TRUE(page->tenLevels()->view()->isHidden());
    saveScreenshotForReview("level2-page-large-orders");

    choose(Level2MinViewController::MoneyFlow);
    EXPECT_EQ(sentTypes(), (std::vector<int>{2203, 2201, 2930, 2922}))
        << "nothing of the money flow is held yet";
    headless.render();
    saveScreenshotForReview("level2-page-money-flow");
}

// While the market trades the held series come incrementally; after the close nothing held is
// asked for again, and the ten levels and the distribution are not asked at all on a tick.
TEST_F(Level2Page, AfterTheCloseHeldDataIsNotAskedAgain)
{
    page->processRefresh(true);
    EXPECT_EQ(sentTypes(), (std::vector<int>{2203, 2201, 2930, 2922}));
    const uint32_t pointsHeld = uint32_t(e->security().stk_minute->mins.size());
    ASSERT_GT(pointsHeld, 0u);
    // The comma operator runs the refresh first and then yields what it sent, so the list can be
    // const.
    const std::vector<Request> tick = (page->processRefresh(false), sent());
    EXPECT_EQ(typesOf(tick), (std::vector<int>{2203, 2201, 2930, 2922}));
    ASSERT_EQ(tick.size(), 4u);
    // The refresh sends the number of points held: with 120 points the code is followed by
    // le32(120).
    EXPECT_EQ(tick[1].body, body({text(kCode), le32(int32_t(pointsHeld))}))
        << "the minute trend from the points held";

    // Visits the other two segments so that their answers are held as well; otherwise the loop
    // after the close would find data missing and see requests.
    choose(Level2MinViewController::TenLevels);
    choose(Level2MinViewController::LargeOrders);
    (void)sent();
    choose(Level2MinViewController::MoneyFlow);
    (void)sent();

    // Moves the time past the close, from where a refresh asks only for what is not held.
    at(16);
    // Ends on segment 1, which stays selected for the two refreshes after the loop.
    for (int segment : {0, 2, 1}) {
        SCOPED_TRACE(segment);
        page->setShowSegmentCtrlByIndex(segment);
        page->processRefresh(false);
        EXPECT_TRUE(queued().empty());
    }
    page->processRefresh(true);
    EXPECT_TRUE(queued().empty()) << "a full refresh after the close reloads nothing held";

    // Drops one held answer. Of the four money-flow requests only 2930 comes back, and even 2203
    // stays away.
    EngineInternals::level2(*e).capitalinfoitem.reset();
    page->processRefresh(false);
    EXPECT_EQ(sent(), (std::vector<Request>{{2930, text(kCode)}})) << "only what is missing";
}

TEST_F(Level2Page, ResetClearsThePageAndTheHostSelectsTheMoneyFlowAgain)
{
    choose(Level2MinViewController::LargeOrders);
    (void)sent();
    // The distribution must be held before the reset, or there would be nothing to clear.
    ASSERT_TRUE(e->level2().level2catter);
    page->reset();
    page->setShowSegmentCtrlByIndex(Level2MinViewController::MoneyFlow);
    EXPECT_EQ(page->selectedSegment(), Level2MinViewController::MoneyFlow);
    EXPECT_FALSE(page->minuteChart()->isHidden());
    EXPECT_TRUE(page->distributionView()->isHidden());
    EXPECT_EQ(page->minuteChart()->techType(), Level2MinView::MinuteDDX);
    EXPECT_TRUE(queued().empty()) << "selecting from the host asks for nothing";
    EXPECT_TRUE(page->infoMineButton()->isHidden());

    // Without a code even a full refresh, which otherwise asks for the most, queues nothing.
    EngineInternals::security(*e).stk_code.clear();
    page->processRefresh(true);
    EXPECT_TRUE(queued().empty()) << "no security, no request";
}

// The mark button stands at the chart's information mark, inside the price pane, only on the
// money-flow segment; it opens the security's information page.
TEST_F(Level2Page, TheInformationMarkButtonFollowsTheChartsMark)
{
    // The news host, the information setting and the mark switch are set before the refresh, which
    // is what asks for the mark.
    Config::Instance().set(Config::NewsHost, {"news.test"});
    EngineInternals::settings(*e).nF10InfoIndex = 0;
    ScreenNavigator::active().memory().list_infoMine = true;
    page->processRefresh(true);
    const std::vector<int> types = sentTypes();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(std::count(types.begin(), types.end(), 2957), 1)
        << "the mark is asked with the minute trend";
    // Without a mark time there is no place on the chart for the button, and the checks below
    // would mean nothing.
    ASSERT_NE(e->marks().infoMineTime, 0);

    const UIButton& button = *page->infoMineButton();
    ASSERT_FALSE(button.isHidden());
    const Rect pane = page->minuteChart()->rtMin();
    const Rect frame = button.frame();
    // The button's frame starts 12 left of the mark, so x + 12 is the mark itself. It has to lie
    // between 4 inside the pane's left edge and the pane's right edge.
    EXPECT_GE(frame.x + 12, pane.x + 4);
    EXPECT_LE(frame.x + 12, pane.x + pane.width);
    // The pane is measured in the chart and the button in the page, hence the added header height.
    // A pane at y = 20 and 100 high puts the button's top at 20 + 50 + 2 - 16 = 56, plus
    // kHeaderHeight.
    EXPECT_EQ(
        frame.y + 16, pane.y + pane.height * 0.5 + 2 + Level2MinViewController::kHeaderHeight);

    headless.tap(centreOf(button));
    // The host comes from the setting made above, and SH600000 is split into market and number.
    EXPECT_EQ(webPage->loaded,
        std::vector<std::string>{"http://news.test/wap/html/1/stock/SH/600000/news/tide.html"});

    choose(Level2MinViewController::TenLevels);
    EXPECT_TRUE(button.isHidden());
    (void)sent();
    // The configuration is shared by the whole process, so the host set here would otherwise reach
    // later tests.
    Config::Instance().reset();
}

}  // namespace
