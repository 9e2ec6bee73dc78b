#include "Market/ViewController/PlantListViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/View/PlantListView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr int kSector = 201;

std::shared_ptr<PlantList> member(int i, int32_t type = 1)
{
    auto row = std::make_shared<PlantList>();
    char code[16];
    std::snprintf(code, sizeof code, "SH6%05d", i);
    row->code = code;
    row->name = "成员" + std::to_string(i);
    row->nType = type;
    row->bit = 2;
    row->lastcloseprice = 1000;
    row->newprice = 1000 + i;
    return row;
}

// The sector screen in its slot over the home screen, opened as a quote list's sector row
// opens it; the chart screens are recording ones.
class SectorScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = makeScreenIn<PlantListViewController>(ScreenId::SectorList);
        showInWindow();
        EngineInternals::quoteLists(*e).planename = "银行";
        manager().switchCurView(ScreenId::SectorList, std::nullopt);
        settle();
    }
    // A page of the sector as its answer leaves it: the sector's own row, then members.
    void answerPage(int pos, int total)
    {
        e->requestStockList(kSector, 129, 1, 0, uint16_t(pos), 19);
        e->clearRequestQueue(true);
        std::vector<std::shared_ptr<PlantList>> rows{member(0, 0)};
        for (int i = pos; i < std::min(total, pos + 19); ++i)
            rows.push_back(member(i + 1));
        EngineInternals::quoteLists(*e).planklist = std::move(rows);
        EngineInternals::quoteLists(*e).pk.total = total;
        e->observer->firePlaneList(nullptr);
        settle();
    }
    std::vector<QuoteRequest> turnPage(bool next)
    {
        if (next)
            screen->listView().pageDown();
        else
            screen->listView().pageUp();
        return carryToServer();
    }

    std::shared_ptr<PlantListViewController> screen;
};

}  // namespace

// A sector of 40 members pages 19 at a time at 0, 19 and 38, wrapping at both ends; the title
// counts three pages.
TEST_F(SectorScreen, FortyMembersPageByNineteen)
{
    answerPage(0, 40);
    EXPECT_EQ(screen->titleC->titleStr(), "银行 1 / 3");
    EXPECT_EQ(screen->listView().rows().size(), 20u);
    EXPECT_EQ(screen->listView().fields()[0]->m_title, "银行");
    struct Case {
        bool next;
        int expected;
    };
    const Case cases[] = {{true, 19}, {true, 38}, {true, 0}, {false, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::vector<QuoteRequest> sent = turnPage(c.next);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 2955);
        EXPECT_EQ(sent[0].body, list(kSector, 129, 1, 0, c.expected, 19));
        answerPage(c.expected, 40);
    }
    answerPage(19, 40);
    EXPECT_EQ(screen->titleC->titleStr(), "银行 2 / 3");
    EXPECT_EQ(screen->title(), "银行");
    saveScreenshotForReview("sector-members");
}

// A member row opens its chart with the sector's list as the walk's list: kinds 0 and 8 the
// index chart, the others the stock chart.
TEST_F(SectorScreen, AMemberRowOpensItsChart)
{
    answerPage(0, 40);
    struct Case {
        int row;
        int slot;
        uint16_t firstAfterStatic;
    };
    const Case cases[] = {{0, 9, 2203}, {2, 8, 2203}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.nav->popToViewController(screen.get(), false);
        settle();
        e->requestDynamic("SH600519");
        tapListRow(screen->listView(), c.row);
        EXPECT_EQ(opened(), c.slot);
        EXPECT_EQ(e->security().stk_curType, 2);
        EXPECT_EQ(e->security().stk_curIndex, c.row);
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0].type, 2939) << "the queue was emptied first";
        EXPECT_EQ(sent[1].type, c.firstAfterStatic);
    }
}

// Unsortable headers ask for nothing; "涨幅%" flips its order at the page shown.
TEST_F(SectorScreen, OnlySortableHeadersAsk)
{
    answerPage(19, 40);
    PlantListView& grid = screen->listView();
    for (const int column : {3, 2}) {
        SCOPED_TRACE(column);
        UIButton* button = grid.headerButton(column);
        ASSERT_NE(button, nullptr);
        headless.tap(centreInWindow(*button));
        RunLoop::main().advance(0.1);
        if (column == 3) {
            EXPECT_TRUE(ofType(carryToServer(), 2955).empty());
            continue;
        }
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, list(kSector, 129, 1, 1, 19, 19));
    }
}
