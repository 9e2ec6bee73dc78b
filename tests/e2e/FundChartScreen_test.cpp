#include "Market/ViewController/OpenFundMinuteViewController.h"

#include "Graphics/RecordingContext.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/OpenFundNewsListView.h"
#include "Market/View/OpenFundPageGrids.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundNewsListViewController.h"
#include "Market/ViewController/OpenFundPageControllers.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "e2e/DrawnTexts.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr uint16_t kFundInfo = 2310;
constexpr uint16_t kFundTrend = 2311;
constexpr uint16_t kHoldings = 2312;
constexpr uint16_t kShares = 2313;
constexpr uint16_t kStructure = 2314;
constexpr uint16_t kOverview = 2315;
constexpr uint16_t kNews = 2320;
constexpr uint16_t kStaticData = 2939;

// The real fund chart screen in slot 14 (and the news list in 17) over recording screens, beside
// the quote server; the fund list of the server held as the fund list screen leaves it.
class FundChartScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        chart = makeScreenIn<OpenFundMinuteViewController>(ScreenId::FundChart);
        showInWindow();
        e->requestOpenFundList(0, 0, 0, 20);
        ASSERT_NO_FATAL_FAILURE(exchange());
        ASSERT_GE(e->funds().openfundstocklist.size(), 3u);
    }
    void TearDown() override
    {
        chart.reset();
        ScreensOverQuoteServer::TearDown();
    }
    const OpenFundList_Stock& fundRow(std::size_t row) const
    {
        return *e->funds().openfundstocklist.at(row);
    }
    // Opens the fund of a row as the fund list does and lets the trend's group be answered.
    void openFund(std::size_t row)
    {
        EngineInternals::funds(*e).stockfunc_curIndex = int32_t(row);
        EngineInternals::funds(*e).openfund_code = fundRow(row).code;
        EngineInternals::funds(*e).openfund_name = fundRow(row).name;
        manager().switchCurView(ScreenId::FundChart, std::nullopt);
        {
            RequestGroup group(*e, QueueStart::Keep);
            e->requestOpenFundInfo(fundRow(row).code);
            e->requestOpenFundTrend(fundRow(row).code);
        }
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
    }
    void settle() { ScreensOverQuoteServer::settle(1); }
    void tap(const Point& point)
    {
        headless.tap(point);
        settle();
    }
    void tapTab(OpenFundMinuteViewController::Page page)
    {
        UITabBar& bar = chart->tabBar();
        const Rect item = bar.convertRect(bar.rectForItem(int(page)), nullptr);
        tap({item.x + item.width / 2, item.y + item.height / 2});
    }
    // The quote bar's previous or next button.
    void tapQuoteBar(bool next)
    {
        const int tag = next ? MinuteInfoBarEx::kNextPageTag : MinuteInfoBarEx::kPreviousPageTag;
        for (const auto& view : chart->quoteBar().container().subviews()) {
            if (view->tag() == tag && dynamic_cast<const UIButton*>(view.get()) != nullptr)
                return tap(centreInWindow(*view));
        }
        ADD_FAILURE() << "no page button " << tag;
    }
    // What a page of the chart draws: the overview's texts, a table page's rows.
    std::vector<std::string> drawnOn(OpenFundMinuteViewController::Page page)
    {
        using Page = OpenFundMinuteViewController::Page;
        if (page == Page::Overview)
            return textsOf(chart->overviewPage().detailView());
        OpenFundPageGrid& grid = page == Page::Holdings
            ? static_cast<OpenFundPageGrid&>(chart->holdingsPage().grid())
            : page == Page::Shares ? static_cast<OpenFundPageGrid&>(chart->sharesPage().grid())
                                   : static_cast<OpenFundPageGrid&>(chart->structurePage().grid());
        std::vector<std::string> rows;
        for (int row = 0; row < grid.getTableRowCount(); ++row)
            rows.push_back(grid.getCurSelRow(row)->m_items.at(0)->m_title);
        return rows;
    }
    // The page just reached asks for the fund's own record alone, draws nothing until it comes,
    // then draws it.
    void expectAskedForThenDrawn(
        OpenFundMinuteViewController::Page page, uint16_t type, const std::string& code)
    {
        const std::vector<Frame> asked = queuedFrames();
        ASSERT_EQ(typesOf(asked), std::vector<uint16_t>{type}) << int(page);
        EXPECT_EQ(asked[0].body, text(code));
        EXPECT_TRUE(drawnOn(page).empty()) << int(page);
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        EXPECT_FALSE(drawnOn(page).empty()) << int(page);
    }
    // From the first fund the quote bar walks to the second and, before the record and trend of
    // the second were answered (their requests gone out, kept in fundWalkedPast), on to the third.
    void walkPastAFundQuickly()
    {
        ASSERT_NO_FATAL_FAILURE(openFund(0));
        tapQuoteBar(true);
        fundWalkedPast = queued();
        ASSERT_EQ(fundWalkedPast.size(), 1u);
        EngineInternals::requestQueue(*e).clear();
        tapQuoteBar(true);
        ASSERT_EQ(e->funds().openfund_code, fundRow(2).code);
    }
    void openMenuAndTap(int item)
    {
        const auto& items = chart->bottomBar().items();
        ASSERT_GE(items.size(), 5u);
        tap(centreInWindow(*items[4]->view()));
        const auto& cells = chart->functionMenu()->cellViews();
        ASSERT_EQ(cells.size(), 12u);
        tap(centreInWindow(*cells[std::size_t(item) * 2 + 1]));
    }

    std::shared_ptr<OpenFundMinuteViewController> chart;
    std::vector<Bytes> fundWalkedPast;
};

TEST_F(FundChartScreen, TheSharesTabAsksForShareChangesAloneAndOnlyWhileNoneAreHeld)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    tapTab(OpenFundMinuteViewController::Page::Shares);
    EXPECT_EQ(chart->currentPage(), OpenFundMinuteViewController::Page::Shares);
    EXPECT_EQ(chart->currentTabTag(), 4);
    EXPECT_EQ(chart->pages().currentPage(), 3);
    EXPECT_EQ(chart->scroller().contentOffset().x, 3 * chart->scroller().bounds().width);
    ASSERT_EQ(queued().size(), 1u);
    const std::vector<Frame> first = framesOf(queued().front()).value_or(std::vector<Frame>{});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, kShares);
    EXPECT_EQ(first[0].body, text(fundRow(0).code));
    // Answered: coming back to the tab redraws without asking.
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_FALSE(e->funds().openfundshareslist.empty());
    tapTab(OpenFundMinuteViewController::Page::Trend);
    EXPECT_TRUE(sent().empty());
    tapTab(OpenFundMinuteViewController::Page::Shares);
    EXPECT_TRUE(sent().empty());
    // The refresh button asks again whatever is held.
    chart->processRefresh(true);
    EXPECT_EQ(typesOf(sent()), std::vector<uint16_t>{kShares});
}

TEST_F(FundChartScreen, EachPageAsksForItsOwnListWhenReached)
{
    ASSERT_NO_FATAL_FAILURE(openFund(1));
    struct Case {
        OpenFundMinuteViewController::Page page;
        uint16_t type;
    };
    for (const Case& c : {Case{OpenFundMinuteViewController::Page::Overview, kOverview},
             Case{OpenFundMinuteViewController::Page::Holdings, kHoldings},
             Case{OpenFundMinuteViewController::Page::Structure, kStructure}}) {
        tapTab(c.page);
        const std::vector<QuoteRequest> requests = sent();
        ASSERT_EQ(typesOf(requests), std::vector<uint16_t>{c.type}) << int(c.page);
        EXPECT_EQ(requests[0].body, text(fundRow(1).code));
    }
}

// "累计" on the quote bar is the accumulated net value the fund list shows as "累净值", not the
// previous period's value.
TEST_F(FundChartScreen, TheQuoteBarShowsTheAccumulatedNetValue)
{
    ASSERT_NO_FATAL_FAILURE(openFund(1));
    OpenFundList_Stock fund = fundRow(1);
    ASSERT_NE(fund.getNumValueString(), fund.getlastValueString());
    EXPECT_EQ(chart->quoteBar().nameLabel(InfoPair::Third).text(), "累计:");
    EXPECT_EQ(chart->quoteBar().valueLabel(InfoPair::Third).text(), fund.getNumValueString());
    saveScreenshotForReview("fund-chart-quote-bar");
}

TEST_F(FundChartScreen, TheQuoteBarWalksTheFundListWrappingAtBothEnds)
{
    const std::size_t last = e->funds().openfundstocklist.size() - 1;
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    struct Case {
        bool next;
        std::size_t row;
    };
    // Back from the first fund is the last; on from the last is the first.
    for (const Case& c : {Case{false, last}, Case{true, 0}, Case{true, 1}}) {
        tapQuoteBar(c.next);
        EXPECT_EQ(e->funds().stockfunc_curIndex, int32_t(c.row));
        EXPECT_EQ(e->funds().openfund_code, fundRow(c.row).code);
        const std::vector<QuoteRequest> requests = exchangedRequests();
        ASSERT_EQ(typesOf(requests), (std::vector<uint16_t>{kFundInfo, kFundTrend}));
        EXPECT_EQ(requests[1].body, text(fundRow(c.row).code));
        EXPECT_EQ(chart->currentPage(), OpenFundMinuteViewController::Page::Trend);
    }
}

TEST_F(FundChartScreen, AWalkNeedsAFundListHoldingTheCurrentRow)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    EngineInternals::funds(*e).stockfunc_curIndex = int32_t(e->funds().openfundstocklist.size());
    tapQuoteBar(true);
    EXPECT_TRUE(sent().empty());
    EngineInternals::funds(*e).openfundstocklist.resize(1);
    EngineInternals::funds(*e).stockfunc_curIndex = 0;
    tapQuoteBar(true);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(e->funds().stockfunc_curIndex, 0);
}

TEST_F(FundChartScreen, LeavingReleasesTheFourPageListsAndGoesBackToTheTrend)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    for (const auto page :
        {OpenFundMinuteViewController::Page::Overview, OpenFundMinuteViewController::Page::Holdings,
            OpenFundMinuteViewController::Page::Shares,
            OpenFundMinuteViewController::Page::Structure}) {
        tapTab(page);
        ASSERT_NO_FATAL_FAILURE(exchange());
    }
    ASSERT_FALSE(e->funds().openfunddetail.empty());
    ASSERT_FALSE(e->funds().openfundholdlist.empty());
    manager().popToRootView();
    settle();
    EXPECT_TRUE(e->funds().openfunddetail.empty());
    EXPECT_TRUE(e->funds().openfundholdlist.empty());
    EXPECT_TRUE(e->funds().openfundshareslist.empty());
    EXPECT_TRUE(e->funds().openfundstructlist.empty());
    EXPECT_EQ(chart->currentPage(), OpenFundMinuteViewController::Page::Trend);
    EXPECT_EQ(chart->currentTabTag(), 1);
    EXPECT_EQ(chart->scroller().contentOffset().x, 0);
    EXPECT_EQ(chart->holdingsPage().grid().getTableRowCount(), 0);
    // The next visit asks for a page again.
    ASSERT_NO_FATAL_FAILURE(openFund(1));
    EXPECT_EQ(chart->tabBar().selectedItem(), chart->tabBar().items()[0].get());
    tapTab(OpenFundMinuteViewController::Page::Holdings);
    EXPECT_EQ(typesOf(sent()), std::vector<uint16_t>{kHoldings});
}

TEST_F(FundChartScreen, TheAnnouncementsOpenTheNewsListAndAskForItLeavingThePage)
{
    ASSERT_NO_FATAL_FAILURE(openFund(2));
    tapTab(OpenFundMinuteViewController::Page::Structure);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    EXPECT_EQ(opened(), int(ScreenId::FundNewsList));
    const std::vector<QuoteRequest> requests = sent();
    ASSERT_EQ(typesOf(requests), std::vector<uint16_t>{kNews});
    EXPECT_EQ(requests[0].body, text(fundRow(2).code));
    EXPECT_EQ(chart->currentPage(), OpenFundMinuteViewController::Page::Structure);
}

TEST_F(FundChartScreen, AMenuPageIsChosenLikeItsTab)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(int(OpenFundMinuteViewController::Page::Overview)));
    EXPECT_EQ(chart->currentPage(), OpenFundMinuteViewController::Page::Overview);
    EXPECT_EQ(chart->tabBar().selectedItem(), chart->tabBar().items()[1].get());
    EXPECT_EQ(typesOf(sent()), std::vector<uint16_t>{kOverview});
}

TEST_F(FundChartScreen, ASwipeToThesharesPageSelectsItsTabAndAsks)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    chart->scroller().setContentOffset({3 * chart->scroller().bounds().width, 0});
    chart->scrollViewDidEndDecelerating(chart->scroller());
    EXPECT_EQ(chart->currentTabTag(), 4);
    EXPECT_EQ(chart->tabBar().selectedItem(), chart->tabBar().items()[3].get());
    EXPECT_EQ(typesOf(sent()), std::vector<uint16_t>{kShares});
}

// The news list screen as the announcements leave it: three answered titles, then a no-data
// answer of another kind.
class FundNewsListScreen : public FundChartScreen {
protected:
    void SetUp() override
    {
        FundChartScreen::SetUp();
        news = makeScreenIn<OpenFundNewsListViewController>(ScreenId::FundNewsList);
    }
    void TearDown() override
    {
        news.reset();
        FundChartScreen::TearDown();
    }
    std::shared_ptr<OpenFundNewsListViewController> news;
};

TEST_F(FundNewsListScreen, ThreeNewsAreOneHeaderAndThreeRowsOfThirtyPoints)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    OpenFundNewsListView& list = news->newsList();
    ASSERT_EQ(e->funds().openfundnewslist.size(), 3u);
    EXPECT_EQ(list.getRealRect().height, 120);
    EXPECT_EQ(list.frame().height, 120);
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        list.drawRect(list.bounds());
    }
    std::vector<double> rowsAt;
    for (const RecordingContext::Operation& op : context.operations(RecordingContext::Kind::Text))
        rowsAt.push_back(op.rect.y);
    EXPECT_EQ(rowsAt, (std::vector<double>{0, 30, 60, 90}));
    EXPECT_EQ(context.texts().front(), "标题");
    EXPECT_EQ(context.texts()[1], e->funds().openfundnewslist[0]->getTitleString());
}

TEST_F(FundNewsListScreen, ANoDataAnswerDrawsTheNoDataTextUntilTheNewsCome)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_FALSE(contains(textsOf(news->newsList()), "暂无数据!"));
    server_.setHandler(kStaticData, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
        return {QuoteReply::answer(request, {})};
    });
    e->requestSecuritySData("SH688888");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_TRUE(contains(textsOf(news->newsList()), "暂无数据!"));
    EXPECT_TRUE(contains(textsOf(chart->overviewPage().detailView()), "暂无数据!"));
    e->requestOpenNewsList(fundRow(0).code);
    ASSERT_NO_FATAL_FAILURE(exchange());
    const std::vector<std::string> texts = textsOf(news->newsList());
    EXPECT_FALSE(contains(texts, "暂无数据!"));
    EXPECT_TRUE(contains(texts, "标题"));
}

// The announcements held are of the fund they were asked for: once another fund is shown, the
// list draws none of them.
TEST_F(FundNewsListScreen, TheAnnouncementsOfAnotherFundAreNotDrawn)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_FALSE(e->funds().openfundnewslist.empty());
    e->openFundOfRow(1, fundRow(1).code, fundRow(1).name);
    OpenFundNewsListView& list = news->newsList();
    EXPECT_EQ(list.getDataCount(), 0);
    const std::vector<std::string> drawn = textsOf(list);
    for (const auto& held : e->funds().openfundnewslist)
        EXPECT_FALSE(contains(drawn, held->getTitleString())) << held->getTitleString();
}

TEST_F(FundNewsListScreen, LeavingTheNewsListLetsTheNewsGo)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_FALSE(e->funds().openfundnewslist.empty());
    manager().popView(false);
    settle();
    EXPECT_TRUE(e->funds().openfundnewslist.empty());
}

}  // namespace

namespace {

using Page = OpenFundMinuteViewController::Page;

struct FundPageCase {
    Page page;
    uint16_t type;
    void (DataEngine::*request)(std::string_view);
};
constexpr FundPageCase kFundPages[] = {
    {Page::Overview, kOverview, &DataEngine::requestOpenFundDetail},
    {Page::Holdings, kHoldings, &DataEngine::requestOpenFundHolderStock},
    {Page::Shares, kShares, &DataEngine::requestOpenFundShares},
    {Page::Structure, kStructure, &DataEngine::requestOpenFundStruct}};

// A walk to the next fund after a page was answered for the last one: back on that page, it is
// asked for the new fund and shows nothing of the last one's until the answer comes.
TEST_F(FundChartScreen, AfterAWalkAPageOfTheLastFundIsAskedForAndNotDrawn)
{
    for (const FundPageCase& c : kFundPages) {
        ASSERT_NO_FATAL_FAILURE(openFund(0));
        tapTab(c.page);
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_FALSE(drawnOn(c.page).empty()) << int(c.page);
        tapTab(Page::Trend);
        tapQuoteBar(true);
        ASSERT_EQ(typesOf(exchangedRequests()), (std::vector<uint16_t>{kFundInfo, kFundTrend}));
        settle();
        EXPECT_TRUE(drawnOn(c.page).empty()) << int(c.page);
        tapTab(c.page);
        ASSERT_NO_FATAL_FAILURE(expectAskedForThenDrawn(c.page, c.type, fundRow(1).code));
        manager().popToRootView();
        settle();
    }
    // The overview drawn is the new fund's own.
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    tapTab(Page::Overview);
    ASSERT_NO_FATAL_FAILURE(exchange());
    const std::string first = e->funds().openfunddetail;
    tapTab(Page::Trend);
    tapQuoteBar(true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    tapTab(Page::Overview);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    const std::vector<std::string> drawn = drawnOn(Page::Overview);
    EXPECT_FALSE(contains(drawn, first));
    EXPECT_TRUE(contains(drawn, e->funds().openfunddetail));
}

// The overview asked for one fund, then for the next the quote bar walks to before the first
// answer came: the first fund's late answer is never drawn under the next fund, whose own is drawn
// when it comes.
TEST_F(FundChartScreen, ALateOverviewOfTheLastFundIsNeverDrawnForTheNext)
{
    ASSERT_NO_FATAL_FAILURE(openFund(0));
    tapTab(Page::Overview);
    ASSERT_EQ(typesOf(queuedFrames()), std::vector<uint16_t>{kOverview});
    const std::vector<Bytes> lastFundsRequest = queued();
    EngineInternals::requestQueue(*e).clear();  // gone out, its answer still to come
    tapTab(Page::Trend);
    tapQuoteBar(true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    tapTab(Page::Overview);
    EXPECT_TRUE(queued().empty()) << "the next fund's overview waits for the last one's answer";

    ASSERT_NO_FATAL_FAILURE(carry(lastFundsRequest.at(0)));
    settle();
    const std::string lastFundsText = e->funds().openfunddetail;
    ASSERT_FALSE(lastFundsText.empty());
    EXPECT_TRUE(drawnOn(Page::Overview).empty());

    const std::vector<Frame> asked = queuedFrames();
    ASSERT_EQ(typesOf(asked), std::vector<uint16_t>{kOverview});
    EXPECT_EQ(asked[0].body, text(fundRow(1).code));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    const std::vector<std::string> drawn = drawnOn(Page::Overview);
    ASSERT_NE(e->funds().openfunddetail, lastFundsText);
    EXPECT_TRUE(contains(drawn, e->funds().openfunddetail));
    EXPECT_FALSE(contains(drawn, lastFundsText));
}

// Pages held for another fund (the money fund's overview its own screen left, or any page however
// it came) are asked for again and never drawn on the fund opened.
TEST_F(FundChartScreen, PagesHeldForAnotherFundAreAskedForAndNotDrawn)
{
    const std::string moneyFund = "OF270004";
    for (const FundPageCase& c : kFundPages) {
        ASSERT_NO_FATAL_FAILURE(openFund(2));
        tapTab(c.page);
        ASSERT_NO_FATAL_FAILURE(exchange());
        manager().popToRootView();
        settle();
        (e->*c.request)(c.page == Page::Overview ? moneyFund : fundRow(2).code);
        ASSERT_NO_FATAL_FAILURE(exchange());
        ASSERT_NO_FATAL_FAILURE(openFund(0));
        tapTab(c.page);
        ASSERT_NO_FATAL_FAILURE(expectAskedForThenDrawn(c.page, c.type, fundRow(0).code));
        manager().popToRootView();
        settle();
    }
}

// A quick walk: the quote bar walks on before the record and trend of the fund it left were
// answered. Their late answers are that fund's and never drawn on the next fund's chart, whose
// own are asked for once they came, and drawn.
TEST_F(FundChartScreen, AfterAQuickWalkTheTrendOfTheFundLeftIsNeverDrawn)
{
    ASSERT_NO_FATAL_FAILURE(walkPastAFundQuickly());
    EXPECT_TRUE(queued().empty()) << "the next fund's record and trend wait for the last's";

    ASSERT_NO_FATAL_FAILURE(carry(fundWalkedPast.at(0), 2));
    settle();
    EXPECT_TRUE(textsOf(chart->trendChart()).empty()) << "the fund left's trend is not drawn";

    const std::vector<Frame> asked = queuedFrames();
    ASSERT_EQ(typesOf(asked), (std::vector<uint16_t>{kFundInfo, kFundTrend}));
    EXPECT_EQ(asked[0].body, text(fundRow(2).code));
    EXPECT_EQ(asked[1].body, text(fundRow(2).code));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EXPECT_FALSE(textsOf(chart->trendChart()).empty());
}

// A quick walk leaves the record of the fund walked past held when its late answer comes: the
// announcements are asked for the fund shown, once its own record came, never for that one.
TEST_F(FundChartScreen, AfterAQuickWalkTheAnnouncementsAreAskedForTheFundShown)
{
    ASSERT_NO_FATAL_FAILURE(walkPastAFundQuickly());
    ASSERT_NO_FATAL_FAILURE(carry(fundWalkedPast.at(0), 2));
    settle();
    ASSERT_EQ(e->funds().openfund_static->code, fundRow(1).code);

    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    for (const Frame& asked : queuedFrames())
        EXPECT_NE(asked.type, kNews) << "the announcements of the fund walked past";
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(host.nav->topViewController(), chart.get());

    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(OpenFundMinuteViewController::kAnnouncementsItem));
    EXPECT_EQ(opened(), int(ScreenId::FundNewsList));
    const std::vector<QuoteRequest> requests = sent();
    ASSERT_EQ(typesOf(requests), std::vector<uint16_t>{kNews});
    EXPECT_EQ(requests[0].body, text(fundRow(2).code));
}

}  // namespace
