#include "Market/ViewController/IndexAnalysisViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/View/IndexBigView.h"
#include "Market/View/IndexGXListView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr int kRowHeight = 34;
constexpr int kHeaderHeight = 35;

Bytes contribution(int type)
{
    return body({Bytes{'S', 'H'}, u8(type), le16(0), le16(30)});
}

// The index analysis screen in its slot, opened for the Shanghai composite as the index chart's
// menu opens it; the stock chart is a recording screen.
class IndexAnalysisScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = makeScreenIn<IndexAnalysisViewController>(ScreenId::IndexAnalysis);
        showInWindow();
        EngineInternals::security(*e).stk_code = "SH000001";
        EngineInternals::security(*e).stk_name = "上证指数";
        settle();
    }
    void open()
    {
        ScreenNavigator::active().jumpToIndexAnalysis("SH000001");
        ASSERT_NO_FATAL_FAILURE(expectContributionAskedAndAnswered(1));
    }
    // The queue holds one block, asking for the contributions of the type; its answer shown.
    void expectContributionAskedAndAnswered(int type)
    {
        const std::vector<Bytes> blocks = queued();
        ASSERT_EQ(blocks.size(), 1u);
        const std::optional<Frame> asked = frameOf(blocks[0]);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->type, 2929);
        EXPECT_EQ(asked->body, contribution(type));
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
    }
    void swipe(bool toLargeOrders)
    {
        const Rect pager = screen->pager().convertRect(screen->pager().bounds(), nullptr);
        const double y = pager.y + pager.height / 2;
        const double from = toLargeOrders ? pager.x + 260 : pager.x + 60;
        const double to = toLargeOrders ? pager.x + 60 : pager.x + 260;
        headless.drag({from, y}, {to, y}, 8);
        RunLoop::main().advance(2.0);
    }

    std::shared_ptr<IndexAnalysisViewController> screen;
};

}  // namespace

// Opening for SH000001 asks for the contribution list of market "SH", type 1, 30 rows; the
// title view names the index and its code.
TEST_F(IndexAnalysisScreen, OpensOnTheContributionList)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(opened(), -1) << "the screen of this test is on top";
    EXPECT_EQ(host.nav->topViewController(), screen.get());
    EXPECT_NE(screen->titleC->titleStr().find("000001"), std::string::npos);
    ASSERT_FALSE(screen->contributionView().rows().empty());
    const ITEM_ROW& first = *screen->contributionView().rows()[0];
    EXPECT_EQ(first.m_items[3]->m_title, first.code.substr(2));
    EXPECT_EQ(screen->contributionView().fields()[2]->m_direct, SortMark::Direction0)
        << "type 1 marked";
    saveScreenshotForReview("index-analysis-contribution");
}

// A swipe to the large orders asks for them; one back asks for the contribution list again.
TEST_F(IndexAnalysisScreen, ASwipeAsksForThePageInFront)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(swipe(true));
    EXPECT_EQ(screen->pageIndicator().currentPage(), 1);
    std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2932);
    auto order = std::make_shared<IndexBigItem>();
    order->code = "SH600000";
    order->name = "浦发银行";
    order->type = 2;
    order->time = 931;
    order->vol = 120000;
    EngineInternals::indexAnalysis(*e).indexbiglist = {order};
    e->observer->fireIndexBigInfo(nullptr);
    settle();
    ASSERT_EQ(screen->largeOrderView().rows().size(), 1u);
    EXPECT_EQ(screen->largeOrderView().rows()[0]->m_items[1]->m_title, "机构吃货");
    EXPECT_EQ(screen->largeOrderView().rows()[0]->m_items[3]->m_title, "09:31");
    saveScreenshotForReview("index-analysis-large-orders");
    ASSERT_NO_FATAL_FAILURE(swipe(false));
    EXPECT_EQ(screen->pageIndicator().currentPage(), 0);
    sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, contribution(1));
}

// Taps on "贡献点数" alternate the request type; the other headers ask for nothing.
TEST_F(IndexAnalysisScreen, ContributionHeaderTapsAlternateTheType)
{
    ASSERT_NO_FATAL_FAILURE(open());
    IndexGXListView& grid = screen->contributionView();
    headless.tap(centreInWindow(*grid.headerButton(1)));
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(ofType(carryToServer(), 2929).empty());
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        headless.tap(centreInWindow(*grid.headerButton(2)));
        RunLoop::main().advance(0.1);
        ASSERT_NO_FATAL_FAILURE(expectContributionAskedAndAnswered(type));
    }
}

// A contribution row opens the stock chart from the home screen, the contribution list being
// the walk's list.
TEST_F(IndexAnalysisScreen, AContributionRowOpensTheStockChart)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const Rect grid =
        screen->contributionView().convertRect(screen->contributionView().bounds(), nullptr);
    headless.tap({grid.x + 40, grid.y + kHeaderHeight + kRowHeight + kRowHeight / 2.0});
    RunLoop::main().advance(0.1);
    EXPECT_EQ(opened(), 8);
    EXPECT_EQ(host.nav->viewControllers().size(), 2u) << "the analysis screen left the stack";
    EXPECT_EQ(e->security().stk_curType, 1);
    EXPECT_EQ(e->security().stk_indexGXIndex, 1);
    EXPECT_EQ(e->security().stk_code, e->indexAnalysis().indexgxlist.at(1)->code);
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].type, 2939);
}
