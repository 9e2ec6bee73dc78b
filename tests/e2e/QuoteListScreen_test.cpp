#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/ViewController/StockListViewController.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/StockListView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIToolbar.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

std::shared_ptr<StockList> listRecord(const std::string& code, const std::string& name,
    int32_t type, int16_t pid = 0, int16_t bulletins = 0)
{
    auto row = std::make_shared<StockList>();
    row->code = code;
    row->name = name;
    row->nType = type;
    row->pid = pid;
    row->bulletinNum = bulletins;
    row->bit = 2;
    row->lastcloseprice = 1000;
    row->newprice = 1012;
    return row;
}

// The list screen in its slot over the home screen, opened by the home screen's jumps; the
// screens its rows open are recording ones.
class QuoteListScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        atLocal({2012, 3, 5, 10, 30, 0, 1, 64});
        // Made once the engine of this case exists, so the screen is one of its receivers.
        screen = makeScreenIn<StockListViewController>(ScreenId::QuoteList);
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // Opens the ranking as the home screen's button does and lets its first page come.
    void openRanking()
    {
        ScreenNavigator::active().doChangeRankView();
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_EQ(host.nav->topViewController(), screen.get());
    }
    // The rows the test gives the list, shown as an answer would show them.
    void holdRows(std::vector<std::shared_ptr<StockList>> rows)
    {
        EngineInternals::quoteLists(*e).stocklistlist = std::move(rows);
        EngineInternals::quoteLists(*e).list.total = int(e->quoteLists().stocklistlist.size());
        screen->listView().reloadTableData();
        settle();
    }
    void tapRow(int row) { tapListRow(screen->listView(), row); }
    void tapStripItem(int item)
    {
        ScreensOverQuoteServer::tapStripItem(screen->marketStrip(), item);
    }

    std::shared_ptr<StockListViewController> screen;
};

}  // namespace

// The home screen's ranking button opens the A-share ranking with the user's fifteen columns;
// the strip highlights the list shown.
TEST_F(QuoteListScreen, TheRankingOpensWithItsColumnsAndStrip)
{
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(screen->kind(), 1001);
    EXPECT_EQ(screen->listView().fields().size(), 16u);
    EXPECT_EQ(screen->listView().rows().size(), 7u);
    EXPECT_FALSE(screen->marketStrip().isHidden());
    EXPECT_EQ(screen->selectedStripItem(), 2) << "沪深A股";
    EXPECT_EQ(screen->titleC->titleStr(), "沪深股市");
    EXPECT_FALSE(screen->functionButton(StockListViewController::kEditButton)->isHidden());
    EXPECT_TRUE(screen->functionButton(StockListViewController::kInformationButton)->isHidden());
    saveScreenshotForReview("quote-list-ranking");

    // "上证Ａ股" asks for its first page in the order shown; its answer brings the page counter.
    ASSERT_NO_FATAL_FAILURE(tapStripItem(3));
    const ListPaging& asked = e->quoteLists().list;
    EXPECT_EQ((std::vector<int>{asked.wRow, asked.wField, asked.wTypeid, asked.wPos, asked.wNum}),
        (std::vector<int>{11, e->settings().nRankField, 1, 0, 20}));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EXPECT_EQ(screen->titleC->titleStr(), "沪深股市 1 / 3");
    EXPECT_EQ(screen->listView().rows().size(), 20u);
}

// The five-minute gainers show the ranking's markets on their strip, without its two index lists.
TEST_F(QuoteListScreen, TheFiveMinuteGainersStripHoldsTheRankingsMarkets)
{
    ScreenNavigator::active().jumpToZDF5Min(0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(host.nav->topViewController(), screen.get());
    EXPECT_EQ(screen->kind(), 1020);
    std::vector<std::string> titles;
    for (const auto& item : screen->marketStrip().itemButtons())
        titles.push_back(item->currentTitle());
    EXPECT_EQ(titles,
        (std::vector<std::string>{"沪深A股", "上证Ａ股", "深证Ａ股", "上证Ｂ股", "深证Ｂ股",
            "上证基金", "深证基金", "中小板块", "创业板", "沪深300", "上证国债", "深证国债"}));
    EXPECT_EQ(screen->selectedStripItem(), 0) << "沪深A股";
}

// On the national indexes, the "上证重指" item switches to the important indexes and asks for
// their figures and rows in one group, with the kind's mask it was tapped under.
TEST_F(QuoteListScreen, ImportantIndexItemAsksInOneGroup)
{
    ScreenNavigator::active().jumpToDPIndex();
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(screen->kind(), 1003);
    ASSERT_NO_FATAL_FAILURE(tapStripItem(1));
    EXPECT_EQ(screen->kind(), 1007);
    EXPECT_EQ(queued().size(), 1u);
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, 2964);
    EXPECT_EQ(received[0].body, body({le16(0), le16(20)}));
    EXPECT_EQ(received[1].type, 2955);
    EXPECT_EQ(received[1].body, list(17, 233, 0, 0, 0, 20));
    EXPECT_EQ(screen->selectedStripItem(), 1);
}

// A row opens the chart of its kind: the security and its place go to the engine, the queue is
// emptied, and the chart's first group goes out.
TEST_F(QuoteListScreen, RowsOpenTheChartOfTheirKind)
{
    ASSERT_NO_FATAL_FAILURE(openRanking());
    const std::string idx = "SH000001", fut = "SCRB2501", stk = "SZ000001";
    // The mark held is the stock's: only the stock's request tells the server its time.
    constexpr int32_t kMarkTime = 1030;
    EngineInternals::marks(*e).infoMineTime = kMarkTime;
    EngineInternals::holdAsOf(EngineInternals::marks(*e).infoMineOwner, stk);
    const auto marks = [&stk](const std::string& code) {
        return Request{2957, body({text(code), le32(code == stk ? kMarkTime : 0)})};
    };
    const std::vector<Request> indexGroup = {{2939, text(idx)}, {2203, text(idx)},
        {2206, text(idx)}, {2201, body({text(idx), le32(0)})}, {2965, body({text(idx), le16(0)})}};
    const std::vector<Request> futuresGroup = {
        {2939, text(fut)}, {2940, text(fut)}, {2942, body({text(fut), le16(0)})}};
    const std::vector<Request> stockGroup = {{2939, text(stk)}, {2203, text(stk)},
        {2204, text(stk)}, {2941, body({text(stk), le32(-1), le16(-14)})},
        {2201, body({text(stk), le32(0)})}};
    // A marked row asks for its marks' times right after the static data, whatever its kind.
    const auto markedAfterStatic = [&](std::vector<Request> group, const std::string& code) {
        group.insert(group.begin() + 1, marks(code));
        return group;
    };
    struct Case {
        int row;
        int slot;
        std::vector<Request> requests;
    };
    const Case cases[] = {
        {0, 9, indexGroup},
        {1, 24, futuresGroup},
        {2, 8, stockGroup},
        {3, 9, markedAfterStatic(indexGroup, idx)},
        {4, 24, markedAfterStatic(futuresGroup, fut)},
        {5, 8, markedAfterStatic(stockGroup, stk)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.nav->popToViewController(screen.get(), false);
        constexpr int16_t kMarked = 1;
        holdRows({listRecord(idx, "上证指数", 0), listRecord(fut, "螺纹钢2501", 8),
            listRecord(stk, "平安银行", 3), listRecord(idx, "上证指数", 0, 0, kMarked),
            listRecord(fut, "螺纹钢2501", 8, 0, kMarked),
            listRecord(stk, "平安银行", 3, 0, kMarked)});
        e->clearRequestQueue(true);
        e->requestDynamic("SH600519");
        ScreenNavigator::active().memory().kline_ddeIndex = 4;
        tapRow(c.row);
        EXPECT_EQ(opened(), c.slot);
        EXPECT_EQ(e->security().stk_curIndex, c.row);
        EXPECT_EQ(e->security().stk_curType, 0);
        const std::vector<QuoteRequest> received = exchangedRequests();
        ASSERT_EQ(received.size(), c.requests.size()) << "one group after the cleared queue";
        for (std::size_t i = 0; i < received.size(); ++i) {
            EXPECT_EQ(received[i].type, c.requests[i].type) << i;
            EXPECT_EQ(received[i].body, c.requests[i].body) << i;
        }
    }
    EXPECT_EQ(e->security().stk_code, stk);
    EXPECT_EQ(ScreenNavigator::active().memory().kline_ddeIndex, -1);
    EXPECT_EQ(e->futuresProducts().productCode, fut);
}

// A sector row opens the sector screen and asks for the sector's members alone.
TEST_F(QuoteListScreen, SectorRowOpensItsMembers)
{
    ASSERT_NO_FATAL_FAILURE(openRanking());
    holdRows({listRecord("BK201", "银行", 0, 201), listRecord("BK202", "酿酒", 0, 202)});
    e->requestDynamic("SH600519");
    tapRow(1);
    EXPECT_EQ(opened(), 10);
    EXPECT_EQ(e->quoteLists().parentPlantItemIndex, 1);
    EXPECT_EQ(e->quoteLists().planename, "酿酒");
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, 2955);
    EXPECT_EQ(received[0].body, list(202, 129, 1, 0, 0, 19));
}

// Turned, the list keeps the strip (items 70 wide) and loses the index strip, the ticker and the
// bottom tool bar; turned back, they return.
TEST_F(QuoteListScreen, LandscapeHidesTheIndexStripTickerAndToolbar)
{
    ASSERT_NO_FATAL_FAILURE(openRanking());
    struct Case {
        UIInterfaceOrientation orientation;
        bool barsHidden;
        int itemWidth;
        Rect strip, list;
    };
    // Turned, the strip sits at the foot of the 256 points below our (upright-height) bar.
    const Case cases[] = {
        {UIInterfaceOrientation::LandscapeRight, true, 70, {0, 224, 480, 31}, {0, 0, 480, 222}},
        {UIInterfaceOrientation::Portrait, false, 65, {0, 318, 320, 31}, {0, 0, 320, 318}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        headless.rotate(c.orientation);
        settle();
        EXPECT_EQ(screen->indexStrip().isHidden(), c.barsHidden);
        EXPECT_EQ(screen->indexTicker().isHidden(), c.barsHidden);
        EXPECT_EQ(screen->bottomToolbar().isHidden(), c.barsHidden);
        EXPECT_EQ(screen->marketStrip().getItemWidthInBar(), c.itemWidth);
        EXPECT_EQ(screen->marketStrip().frame(), c.strip);
        EXPECT_EQ(screen->listView().frame(), c.list);
        if (c.barsHidden)
            saveScreenshotForReview("quote-list-landscape");
    }
}

// Coming back to the foreground and the refresh button both ask for the page shown again.
TEST_F(QuoteListScreen, RefreshAsksForThePageShown)
{
    ASSERT_NO_FATAL_FAILURE(openRanking());
    const int mask = e->settings().nRankField;
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "refresh button" : "became active");
        e->clearRequestQueue(true);
        if (button) {
            const UIView& strip = screen->indexStrip();
            const Rect frame = strip.convertRect(strip.bounds(), nullptr);
            headless.tap({frame.x + frame.width - 20, frame.y + frame.height / 2});
        } else {
            headless.resignActive();
            headless.becomeActive();
        }
        RunLoop::main().advance(0.1);
        std::vector<QuoteRequest> lists;
        for (const QuoteRequest& request : carryToServer()) {
            if (request.type == 2955)
                lists.push_back(request);
        }
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].body, list(0, mask, 1, 0, 0, 20));
    }
}

// The bond kind shows the button to the other exchange's bonds, which switches the list.
TEST_F(QuoteListScreen, BondButtonsSwitchBetweenTheExchanges)
{
    ScreenNavigator::active().jumpToBounds();
    settle();
    ASSERT_EQ(screen->kind(), 1004);
    EXPECT_TRUE(screen->marketStrip().isHidden());
    UIButton* shenzhen = screen->functionButton(StockListViewController::kShenzhenBondButton);
    EXPECT_FALSE(shenzhen->isHidden());
    EXPECT_TRUE(screen->functionButton(StockListViewController::kShanghaiBondButton)->isHidden());
    e->clearRequestQueue(true);
    headless.tap(centreInWindow(*shenzhen));
    settle();
    EXPECT_EQ(screen->list(), 23);
    EXPECT_FALSE(screen->functionButton(StockListViewController::kShanghaiBondButton)->isHidden());
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, list(23, 17, 1, 0, 0, 20));
}

// The screen's own ranking switch: from another kind it shows the A-share ranking in place (its
// strip, columns and sort) before asking for the first page; on the ranking it only asks.
TEST_F(QuoteListScreen, TheRankingSwitchesInPlace)
{
    struct Case {
        const char* shown;
        std::function<void()> show;
        int listAfter;
    };
    const Case cases[] = {
        {"bonds", [] { ScreenNavigator::active().jumpToBounds(); }, 0},
        {"the ranking of 上证Ａ股",
            [this] {
                openRanking();
                tapStripItem(3);
            },
            11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NO_FATAL_FAILURE(c.show());
        settle();
        e->clearRequestQueue(true);
        screen->savDistance = 0;
        screen->doChangeRankView();
        settle();
        EXPECT_EQ(screen->kind(), 1001);
        EXPECT_EQ(screen->listView().listId(), c.listAfter);
        EXPECT_EQ(screen->listView().sortId(), 1);
        EXPECT_EQ(screen->listView().sortDirection(), 0);
        EXPECT_EQ(screen->listView().fields().size(), 16u);
        EXPECT_FALSE(screen->marketStrip().isHidden());
        EXPECT_FALSE(screen->functionButton(StockListViewController::kEditButton)->isHidden());
        EXPECT_NE(screen->savDistance, 0u);
        const std::vector<QuoteRequest> received = carryToServer();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, 2955);
        EXPECT_EQ(received[0].body, list(0, e->settings().nRankField, 1, 0, 0, 20));
    }
}
