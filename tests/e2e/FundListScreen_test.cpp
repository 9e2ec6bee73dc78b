#include "Market/ViewController/OpenFundStockViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Graphics/RecordingContext.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundStockView.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScrollView.h"
#include "e2e/DrawnTexts.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr uint16_t kOpenFundList = 2300;
constexpr uint16_t kMoneyFundList = 2301;
constexpr uint16_t kFundInfo = 2310;
constexpr uint16_t kFundTrend = 2311;
constexpr uint16_t kOverview = 2315;

Bytes fundPage(int sort, int direction, int pos, int num)
{
    return body({u8(sort), u8(direction), le16(pos), le16(num)});
}

// An open-fund list of `total` funds "OF000000", "OF000001"... answered a page at a time.
QuoteServer::Handler openFundsOf(int total)
{
    return [total](const QuoteRequest& request) -> std::vector<QuoteReply> {
        const auto at = [&](std::size_t i) {
            return request.body.size() > i + 1 ? int(request.body[i] | request.body[i + 1] << 8)
                                               : 0;
        };
        const int first = std::min(at(2), total);
        const int count = std::min(at(4), total - first);
        AnswerBody answer;
        answer.i16(int16_t(count));
        for (int i = first; i < first + count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "OF%06d", i);
            answer.text(code)
                .text("测试基金")
                .i8(4)
                .i32(10000 + i)
                .i32(10000)
                .i32(20000)
                .i32(20241011);
        }
        answer.i16(int16_t(total));
        return {QuoteReply::answer(request, answer.bytes())};
    };
}

// The fund list screen in its slot over the home screen, beside the local quote server and its
// five open and two money funds; the screens it opens are recording ones.
class FundListScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = makeScreenIn<OpenFundStockViewController>(ScreenId::FundList);
        showInWindow();
    }
    // Opens the list as the home screen's fund button does and lets its first page come.
    void openList()
    {
        ScreenNavigator::active().jumpToOpenFund();
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_EQ(host.nav->topViewController(), screen.get());
    }
    void tapStripItem(int item) { ScreensOverQuoteServer::tapStripItem(screen->fundStrip(), item); }
    void tapHeader(int column)
    {
        UIButton* button = screen->listView().headerButton(column);
        ASSERT_NE(button, nullptr);
        headless.tap(centreInWindow(*button));
        RunLoop::main().advance(0.1);
    }
    void tapRow(int row) { tapListRow(screen->listView(), row); }
    // The refresh button asks for a whole first page of open funds by the server's order.
    void expectRefreshAsksTheFirstPage()
    {
        headless.tap(
            centreInWindow(screen->stripButton(OpenFundStockViewController::kRefreshButton)));
        RunLoop::main().advance(0.1);
        const std::vector<QuoteRequest> sent = exchangedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, fundPage(9, 0, 0, 20));
    }
    std::vector<std::string> headerTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& field : screen->listView().fields())
            titles.push_back(field->m_title);
        return titles;
    }
    std::string title() const { return screen->titleC->titleStr(); }

    std::shared_ptr<OpenFundStockViewController> screen;
};

}  // namespace

// The fund button asks for the first page of open funds by the server's opening order; the
// screen shows the open-fund columns, and "基金" alone while the list fits one page.
TEST_F(FundListScreen, OpeningShowsTheFirstPageOfOpenFunds)
{
    ScreenNavigator::active().jumpToOpenFund();
    const std::vector<QuoteRequest> sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kOpenFundList);
    EXPECT_EQ(sent[0].body, fundPage(9, 0, 0, 20));
    settle();
    ASSERT_EQ(host.nav->topViewController(), screen.get());

    OpenFundStockView& grid = screen->listView();
    EXPECT_EQ(headerTitles(),
        (std::vector<std::string>{"开放基金", "净值", "涨幅%", "累净值", "截止日期", "上期净值"}));
    EXPECT_EQ(grid.columnsAcross(), 3);
    ASSERT_EQ(grid.rows().size(), 5u);
    EXPECT_EQ(grid.rows()[0]->code, "OF160105");
    EXPECT_EQ(grid.rows()[0]->m_items[4]->m_title, "241011");
    EXPECT_EQ(title(), "基金");
    EXPECT_EQ(screen->title(), "基金");
    EXPECT_EQ(screen->fundStrip().itemButtons().size(), 2u);
    saveScreenshotForReview("fund-list");
}

// The strip's "货币基金" asks for the first page of money funds and shows their columns, two
// across the screen, with the date short of its century; "开放基金" goes back to the open funds'
// held list from its first page.
TEST_F(FundListScreen, TheStripSwitchesBetweenTheTwoLists)
{
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_NO_FATAL_FAILURE(tapStripItem(1));
    OpenFundStockView& grid = screen->listView();
    EXPECT_EQ(grid.columnsAcross(), 2);
    EXPECT_TRUE(grid.rows().empty()) << "the open funds go at once";
    EXPECT_EQ(headerTitles(),
        (std::vector<std::string>{"货币基金", "万份收益", "7日年化收益率", "上期万份收益",
            "上期年化收益率", "截止日期"}));
    std::vector<QuoteRequest> sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kMoneyFundList);
    EXPECT_EQ(sent[0].body, fundPage(2, 0, 0, 20));
    settle();
    ASSERT_EQ(grid.rows().size(), 2u);
    EXPECT_EQ(grid.rows()[1]->code, "OF003003");
    EXPECT_EQ(grid.rows()[1]->m_items[5]->m_title, "241011");
    saveScreenshotForReview("fund-list-money");

    // An open-fund page arriving now is not this list's.
    e->requestOpenFundList(9, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(grid.rows().size(), 2u);

    ASSERT_NO_FATAL_FAILURE(tapStripItem(0));
    sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kOpenFundList);
    EXPECT_EQ(sent[0].body, fundPage(9, 0, 0, 20));
    EXPECT_EQ(grid.columnsAcross(), 3);
}

// A money fund opens its overview and asks for it alone; an open fund becomes the engine's
// current fund at its place in the list and opens the fund chart with its information and trend
// in one group.
TEST_F(FundListScreen, AFundRowOpensItsPages)
{
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_NO_FATAL_FAILURE(tapRow(2));
    EXPECT_EQ(opened(), int(ScreenId::FundChart));
    EXPECT_EQ(e->funds().stockfunc_curIndex, 2);
    EXPECT_EQ(e->funds().openfund_code, "OF110011");
    EXPECT_EQ(e->funds().openfund_name, "均衡配置混合");
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 1u) << "one group";
    const std::optional<std::vector<Frame>> frames = framesOf(blocks[0]);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ((*frames)[0].type, kFundInfo);
    EXPECT_EQ((*frames)[1].type, kFundTrend);
    EXPECT_EQ((*frames)[1].body, text("OF110011"));

    host.nav->popViewControllerAnimated(false);
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapStripItem(1));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EngineInternals::funds(*e).openfund_code.clear();
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    EXPECT_EQ(opened(), int(ScreenId::FundDetail));
    const std::vector<QuoteRequest> sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kOverview);
    EXPECT_EQ(sent[0].body, text("OF270004"));
    EXPECT_TRUE(e->funds().openfund_code.empty()) << "nothing is stored for a money fund";
}

// The open funds sort by "净值" only: a tap asks for it at the page shown, a second tap the
// other direction; the other columns ask nothing.
TEST_F(FundListScreen, OnlyTheUnitValueSorts)
{
    ASSERT_NO_FATAL_FAILURE(openList());
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapHeader(2));
    EXPECT_TRUE(queued().empty());
    ASSERT_NO_FATAL_FAILURE(tapHeader(1));
    std::vector<QuoteRequest> sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, fundPage(2, 0, 0, 20));
    settle();
    ASSERT_NO_FATAL_FAILURE(tapHeader(1));
    sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, fundPage(2, 1, 0, 20));
}

// Pages of 20 counted in the title; a turn past either end wraps to the other.
TEST_F(FundListScreen, PagesWrapAndAreCountedInTheTitle)
{
    struct Case {
        int total;
        int shownAt;  // the page shown when the turn is made
        bool next;
        int asked;
        std::string title;  // before the turn
    };
    const Case cases[] = {
        {41, 0, false, 40, "基金 1 / 3"},
        {41, 40, true, 0, "基金 3 / 3"},
        {40, 0, false, 20, "基金 1 / 2"},
        {40, 20, true, 0, "基金 2 / 2"},
        {20, 0, true, 0, "基金"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        SCOPED_TRACE(c.shownAt);
        server_.setHandler(kOpenFundList, openFundsOf(c.total));
        reset();
        ASSERT_NO_FATAL_FAILURE(openList());
        if (c.shownAt != 0) {
            e->requestOpenFundList(9, 0, c.shownAt, 20);
            ASSERT_NO_FATAL_FAILURE(exchange());
            settle();
        }
        EXPECT_EQ(title(), c.title);
        if (c.next)
            screen->listView().pageDown();
        else
            screen->listView().pageUp();
        const std::vector<QuoteRequest> sent = exchangedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, fundPage(9, 0, c.asked, 20));
    }
}

// The refresh button asks again for the page shown, in the order shown; an answer without rows
// leaves the header alone.
TEST_F(FundListScreen, RefreshAsksForThePageShown)
{
    server_.setHandler(kOpenFundList, openFundsOf(45));
    ASSERT_NO_FATAL_FAILURE(openList());
    e->requestOpenFundList(2, 1, 20, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    headless.tap(centreInWindow(screen->stripButton(OpenFundStockViewController::kRefreshButton)));
    RunLoop::main().advance(0.1);
    std::vector<QuoteRequest> sent = exchangedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, fundPage(2, 1, 20, 20));

    server_.setHandler(kOpenFundList, openFundsOf(0));
    e->requestOpenFundList(9, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EXPECT_TRUE(screen->listView().rows().empty());
    EXPECT_EQ(headerTitles().size(), 6u);
    EXPECT_EQ(title(), "基金");
}

// Leaving the stack lets both held lists go: the next opening starts from an empty grid, and
// the refresh then asks the first page.
TEST_F(FundListScreen, LeavingLetsBothListsGo)
{
    ASSERT_NO_FATAL_FAILURE(openList());
    e->requestOpenFundMoneyList(2, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    host.nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(e->funds().openfundstocklist.empty());
    EXPECT_TRUE(e->funds().openfundmoneylist.empty());
    EXPECT_TRUE(screen->listView().rows().empty());
    manager().switchCurView(ScreenId::FundList, std::nullopt);
    settle();
    EXPECT_TRUE(screen->listView().rows().empty());
    e->clearRequestQueue(true);
    expectRefreshAsksTheFirstPage();
}

// A list the engine already holds (fetched elsewhere) shown before the grid took any answer: the
// refresh asks a whole page, not none.
TEST_F(FundListScreen, ARefreshBeforeAnyAnswerAsksAWholePage)
{
    e->requestOpenFundList(9, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    manager().switchCurView(ScreenId::FundList, std::nullopt);
    settle();
    ASSERT_EQ(host.nav->topViewController(), screen.get());
    ASSERT_TRUE(screen->listView().rows().empty());
    expectRefreshAsksTheFirstPage();
}

namespace {

// The overview screen of a money fund shows the fund chosen: the overview of the one chosen
// before stays held until the new one's comes, and is not drawn meanwhile.
TEST_F(FundListScreen, AMoneyFundsOverviewNeverShowsTheFundChosenBefore)
{
    const auto overview = makeScreenIn<OpenFundDetailViewController>(ScreenId::FundDetail);
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_NO_FATAL_FAILURE(tapStripItem(1));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    const std::string first = e->funds().openfunddetail;
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(contains(textsOf(overview->detailView()), first));

    host.nav->popViewControllerAnimated(false);
    settle();
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    EXPECT_EQ(host.nav->topViewController(), overview.get());
    EXPECT_FALSE(contains(textsOf(overview->detailView()), first));
    const std::vector<QuoteRequest> asked = exchangedRequests();
    ASSERT_EQ(typesOf(asked), std::vector<uint16_t>{kOverview});
    EXPECT_EQ(asked[0].body, text("OF003003"));
    settle();
    const std::vector<std::string> drawn = textsOf(overview->detailView());
    EXPECT_FALSE(contains(drawn, first));
    EXPECT_TRUE(contains(drawn, e->funds().openfunddetail));
}

}  // namespace
