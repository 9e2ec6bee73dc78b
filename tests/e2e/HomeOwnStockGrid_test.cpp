#include "Market/View/MainPageSelfSelListView.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Util/Util.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr uint16_t kQuoteList = 2955;

// The own-stock name-set request as the server read it: list id, field mask, the place of its
// first code among the own stocks and how many codes it carries.
struct NameSetAsk {
    int list, mask, first, count;
    bool operator==(const NameSetAsk&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NameSetAsk& a)
{
    return out << "{list " << a.list << " mask " << a.mask << " first " << a.first << " count "
               << a.count << "}";
}

// The compact own-stock grid of a home page, owned by the home slot's screen and shown over it.
class HomeOwnStockGrid : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        atLocal({2012, 3, 5, 10, 30, 0, 1, 64});
        showInWindow();
        RunLoop::main().advance(0.5);
        owner = screens[std::size_t(ScreenId::Home)];
        grid = std::make_shared<MainPageSelfSelListView>(Rect{0, 0, 320, 420}, owner.get());
        grid->setRtList(grid->frame());
        window->addSubview(grid);
        EngineInternals::quoteLists(*e).isMainPageSelfSel = true;
    }
    void TearDown() override
    {
        grid->removeFromSuperview();
        grid.reset();
        ScreensOverQuoteServer::TearDown();
    }
    void holdOwnStocks(int count)
    {
        std::vector<std::string> codes;
        for (int i = 0; i < count; ++i)
            codes.push_back("SZ" + std::to_string(300000 + i));
        EngineInternals::settings(*e).selfselstocklist = codes;
    }
    std::vector<NameSetAsk> asks(const std::vector<QuoteRequest>& received) const
    {
        std::vector<NameSetAsk> found;
        for (const QuoteRequest& request : ofType(received, kQuoteList)) {
            const Bytes& b = request.body;
            if (b.size() < 6)
                continue;
            const std::vector<std::string> codes = heldCodesOf(b);
            const auto& held = e->settings().selfselstocklist;
            const int first = codes.empty()
                ? -1
                : int(std::find(held.begin(), held.end(), codes.front()) - held.begin());
            found.push_back({b[0] | b[1] << 8, b[2] | b[3] << 8, first, int(codes.size())});
        }
        return found;
    }
    // The page's rows asked for and answered, as a pull past the list's end asks.
    std::vector<NameSetAsk> turn(bool next)
    {
        next ? grid->pageDown() : grid->pageUp();
        std::vector<NameSetAsk> asked = asks(exchangedRequests());
        settle();
        return asked;
    }

    std::shared_ptr<RecordingScreen> owner;
    std::shared_ptr<MainPageSelfSelListView> grid;
};

}  // namespace

// Ten codes a page, as the name set with mask 17; a pull past either end wraps to the other.
TEST_F(HomeOwnStockGrid, PagesAskTenOwnStocksAtATimeAndWrapAtBothEnds)
{
    holdOwnStocks(23);
    EXPECT_EQ(turn(true), (std::vector<NameSetAsk>{{107, 17, 10, 10}}));
    EXPECT_EQ(turn(true), (std::vector<NameSetAsk>{{107, 17, 20, 3}}));
    EXPECT_EQ(turn(true), (std::vector<NameSetAsk>{{107, 17, 0, 10}}));
    EXPECT_EQ(turn(false), (std::vector<NameSetAsk>{{107, 17, 20, 3}}));
    // Thirty own stocks: a pull up from the first page goes to the last whole page.
    holdOwnStocks(30);
    grid->reset();
    EXPECT_EQ(turn(false), (std::vector<NameSetAsk>{{107, 17, 20, 10}}));
    // None: the grid stays on its first page.
    holdOwnStocks(0);
    grid->reset();
    turn(false);
    EXPECT_EQ(grid->offsetpos, 0);
}

// The answer fills the grid only while the home page shows it; then the nine fixed columns show
// the rows' quotes, names without the news mark, nothing sortable and no column marked.
TEST_F(HomeOwnStockGrid, AnAnswerShowsItsRowsOnlyWhileTheHomePageShowsTheGrid)
{
    holdOwnStocks(12);
    turn(false);
    EXPECT_EQ(grid->getTableRowCount(), 0);

    grid->isShowSelfSelList = true;
    grid->reset();
    turn(true);
    ASSERT_EQ(grid->getTableRowCount(), 2);
    EXPECT_EQ(grid->getTitle(), "我的自选 2 / 2");
    const auto& rows = e->quoteLists().mainpageselfselstocklist;
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->bulletinNum = 3;
    grid->responseSelfStock(nullptr);
    settle();

    const std::vector<std::string> titles = {
        "", "最新", "涨幅%", "涨跌", "昨收", "成交量", "成交额", "最高", "最低"};
    ASSERT_EQ(grid->fields().size(), titles.size());
    for (std::size_t c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(grid->fields()[c]->m_title, titles[c]);
        EXPECT_FALSE(grid->fields()[c]->isSortable()) << c;
        EXPECT_FALSE(grid->fields()[c]->isSortColumn()) << c;
    }
    const auto first = grid->getCurSelRow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->code, "SZ300010");
    EXPECT_EQ(first->rowId, 0);
    EXPECT_TRUE(first->bInfoMine);
    EXPECT_EQ(first->m_items[0]->m_title, rows[0]->getStockNameString());
    EXPECT_EQ(first->m_items[1]->m_title, rows[0]->getNewPriceString());
    EXPECT_EQ(first->m_items[8]->m_title, rows[0]->getLowPriceString());
    EXPECT_EQ(grid->getCanShowRowCount(), 10);
    headless.render();
    saveScreenshotForReview("home-own-stock-grid");
}

// Timer 4 asks for the page shown again once the owner's interval has passed, while the grid is
// shown and the home page is on its first page; other timers only reach the commentary check.
TEST_F(HomeOwnStockGrid, TimerFourRefreshesThePageWhileTheFrontPageShows)
{
    e->InitTimer();
    holdOwnStocks(15);
    grid->isShowSelfSelList = true;
    turn(true);
    owner->savDistance = Util::getSecondsValInCurTime() - 20;
    struct Case {
        const char* what;
        bool fourth;
        int homePage;
        bool shown;
        size_t asked;
    };
    for (const Case& c : {Case{"timer 4", true, 0, true, 1}, Case{"timer 1", false, 0, true, 0},
             Case{"icon grid page", true, 1, true, 0}, Case{"grid hidden", true, 0, false, 0}}) {
        ScreenNavigator::active().memory().nMainScreenPageNumber = c.homePage;
        grid->isShowSelfSelList = c.shown;
        grid->responseUpdate(
            c.fourth ? e->timers().updatetimer4.get() : e->timers().updatetimer1.get());
        const std::vector<NameSetAsk> asked = asks(sent());
        ASSERT_EQ(asked.size(), c.asked) << c.what;
        if (c.asked == 1) {
            EXPECT_EQ(asked[0], (NameSetAsk{107, 17, 10, 5})) << c.what;
        }
    }
}
