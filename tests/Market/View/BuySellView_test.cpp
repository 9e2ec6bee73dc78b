/*
 * Checks two views of an order book, one fed by the engine's book and one by its Level-2 record.
 * Helpers plant a book with known prices, a response call makes the view take it up, and valueRows
 * pairs the recorded price and volume texts so that values and positions can be compared. Rows
 * come out alternately, ask then bid, starting with the best pair at the middle line and moving
 * outwards.
 */
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/View/BuySellView.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A book of `count` levels around 10.00: asks 10.0n above (the best ask last), bids below.
void holdBook(int count)
{
    auto book = std::make_shared<BuySellData>();
    book->lastclose = 1000;
    for (int i = 0; i < count; ++i) {
        BuySellItem item;
        const int half = count / 2;
        // With count 10 half is 5: entries 0 to 4 run from 1005 down to 1001 and entries 5 to 9
        // from 1000 down to 996, so the best ask is entry 4 and the best bid entry 5.
        item.price = i < half ? 1000 + (half - i) : 1000 - (i - half);
        item.vol = 100 + i;
        book->buysellitem.push_back(item);
    }
    book->count = count;
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::orderBook(engine).buyselldata = book;
    auto security = std::make_shared<SecurityStatic>();
    security->median = 2;
    security->type = 1;
    HeldSecurity::holdStatic(engine, security);
    auto quote = std::make_shared<Stkdynamic>();
    quote->lastclose = 1000;
    HeldSecurity::holdQuote(engine, quote);
}

struct Row {
    double middle;  // of the text box, which is centred in its row
    std::string price, volume;
};

// The value rows drawn (price and volume pairs) with their middles, in drawing order.
std::vector<Row> valueRows(const RecordingContext& drawn)
{
    std::vector<Row> rows;
    const auto texts = drawn.operations(RecordingContext::Kind::Text);
    // Written as i + 1 < size because size() - 1 would wrap to a huge value when no text was
    // drawn.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        // A pair is a left-aligned price followed by a right-aligned volume; the x test leaves out
        // texts at the left edge.
        if (texts[i].rect.x > 0 && texts[i].alignment == TextAlignment::Left &&
            texts[i + 1].alignment == TextAlignment::Right) {
            rows.push_back(
                {texts[i].rect.y + texts[i].rect.height / 2, texts[i].text, texts[i + 1].text});
            ++i;
        }
    }
    return rows;
}

}  // namespace

class BuySellViewTest : public DrawnViewTest {
protected:
    // 200 high: rows of 20, the middle line at 100.
    std::shared_ptr<BuySellView> addBook()
    {
        auto view = std::make_shared<BuySellView>(Rect{0, 20, 120, 200}, nullptr);
        window->addSubview(view);
        return view;
    }
};

TEST_F(BuySellViewTest, BestAskAndBidMeetAtTheMiddleLine)
{
    struct Case {
        int count;
        std::vector<std::string> asks;  // best first
        std::vector<std::string> bids;
    };
    // Both sides show count / 2 levels: 9 entries leave four each, and 1 leaves none.
    const Case cases[] = {
        {10, {"10.01", "10.02", "10.03", "10.04", "10.05"},
            {"10.00", "9.99", "9.98", "9.97", "9.96"}},
        {9, {"10.01", "10.02", "10.03", "10.04"},
            {"10.00", "9.99", "9.98", "9.97"}},  // entry 8 unshown
        {1, {}, {}},
    };
    for (const Case& c : cases) {
        holdBook(c.count);
        auto view = addBook();
        view->responseMinute(0);
        const auto rows = valueRows(record(*view));
        ASSERT_EQ(rows.size(), c.asks.size() * 2) << c.count;
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            EXPECT_EQ(rows[2 * i].price, c.asks[i]);
            // The best ask fills the row from 80 to 100, middle 90, and each worse ask stands 20
            // higher; the bids mirror this downwards from 110.
            EXPECT_EQ(rows[2 * i].middle, 90 - 20.0 * double(i));
            EXPECT_EQ(rows[2 * i + 1].price, c.bids[i]);
            EXPECT_EQ(rows[2 * i + 1].middle, 110 + 20.0 * double(i));
        }
    }
}

TEST_F(BuySellViewTest, TwentyLevelsDrawTenPerSideBeyondTheEdges)
{
    holdBook(20);
    auto view = addBook();
    view->responseMinute(0);
    const auto rows = valueRows(record(*view));
    ASSERT_EQ(rows.size(), 20u);
    // Rows 18 and 19 are the tenth pair, nine rows of 20 away from the best one: 90 - 180 = -90
    // and 110 + 180 = 290, both outside the 200-point view yet still drawn.
    EXPECT_EQ(rows[18].middle, 90 - 180);   // 卖十 a whole view above the top
    EXPECT_EQ(rows[19].middle, 110 + 180);  // 买十 beyond the bottom
}

TEST_F(BuySellViewTest, BookAnswerAloneWaitsForTheMinuteAnswer)
{
    holdBook(10);
    auto view = addBook();
    view->responseMinute(0);
    EXPECT_EQ(valueRows(record(*view))[0].price, "10.01");
    // Entry 4 is the best ask of a ten-entry book. The engine's record is changed in place, so the
    // old price still drawn below shows that the view keeps the values of the last minute answer.
    EngineInternals::orderBook(DataEngine::Instance()).buyselldata->buysellitem[4].price = 1003;
    view->responseBuySell(nullptr);
    EXPECT_EQ(valueRows(record(*view))[0].price, "10.01");
    view->responseMinute(0);
    EXPECT_EQ(valueRows(record(*view))[0].price, "10.03");
}

TEST_F(BuySellViewTest, ClearLeavesTheFrameAndNames)
{
    holdBook(10);
    auto view = addBook();
    view->responseMinute(0);
    view->clearViewData();
    EXPECT_FALSE(DataEngine::Instance().orderBook().buyselldata);
    const auto texts = record(*view).texts();
    // The names alternate between the sides and reach the tenth level, although the book had five
    // a side.
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0], "卖一");
    EXPECT_EQ(texts[1], "买一");
    EXPECT_EQ(texts[19], "买十");
}

TEST_F(BuySellViewTest, PricesColouredAgainstTheClose)
{
    holdBook(10);
    // Entry 9 is the fifth bid, the last price drawn; a price of 0 reads "--".
    EngineInternals::orderBook(DataEngine::Instance()).buyselldata->buysellitem[9].price = 0;
    auto view = addBook();
    view->responseMinute(0);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("buy-sell-view");
    const auto texts = record(*view).operations(RecordingContext::Kind::Text);
    // Prices come as ask, bid, ask, bid from the best outwards, so index 3 is the second bid,
    // 9.99.
    std::vector<std::pair<std::string, Color>> prices;
    for (const auto& text : texts) {
        if (text.rect.x > 0 && text.alignment == TextAlignment::Left) {
            prices.emplace_back(text.text, text.color);
        }
    }
    ASSERT_EQ(prices.size(), 10u);
    EXPECT_EQ(prices[0].second, (Color{1, 0, 0, 1}));  // 10.01 rises
    EXPECT_EQ(prices[1].second, (Color{1, 1, 1, 1}));  // 10.00: the plain colour
    EXPECT_EQ(prices[3].second, (Color{0, 1, 0, 1}));  // 9.99 falls
    EXPECT_EQ(prices[9].first, "--");
    // Red ink just above the middle line (row 80-100), green below the second bid row.
    int red = 0;
    // The view starts at 20 in the window, so its best ask row, 80 to 100, lies at 100 to 120 on
    // the screen.
    for (int y = 20 + 80; y < 20 + 100; ++y)
        for (int x = 30; x < 90; ++x)
            red += screen.pixel(x, y).red > 180 && screen.pixel(x, y).green < 60;
    EXPECT_GT(red, 10);
}

// The book notes in the log what it does: a minute answer that redraws it, a clear and every
// drawing pass; the Level-2 book's clear notes nothing.
TEST_F(BuySellViewTest, TheBookLogsItsRedrawsClearsAndDrawingPasses)
{
    holdBook(10);
    auto book = addBook();
    auto level2 = std::make_shared<L2BuySellView>(Rect{0, 20, 160, 400}, nullptr);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    // The order matters: the clear in the third case drops the book, which leaves the fourth with
    // none held.
    const Case cases[] = {
        {"a minute answer with a book held", [&] { book->responseMinute(0); }, {"1drawbuysell"}},
        {"a drawing pass", [&] { record(*book); }, {"2updraw"}},
        {"a clear", [&] { book->clearViewData(); }, {"1clear drawbuysell"}},
        {"a minute answer with no book held", [&] { book->responseMinute(0); }, {}},
        {"the Level-2 book's clear", [&] { level2->clearViewData(); }, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.act();
        EXPECT_EQ(log.lines(), c.lines) << c.name;
    }
}

class L2BuySellViewTest : public BuySellViewTest {
protected:
    // The ten-level twin as the engine makes it from a ten-level book before the Level-2 answer.
    static void holdTenLevelTwin()
    {
        DataEngine& engine = DataEngine::Instance();
        auto twin = std::make_shared<L2EXbuySellInfo>();
        twin->L2Exbuyselllist.resize(20);
        // The ten entries go into slots 5 to 14 of the 20, best ask at 9 and best bid at 10; the
        // five outer slots on either side keep their defaults. holdBook has to run first, as its
        // entries are read here.
        for (int i = 0; i < 10; ++i) {
            // The cast assigns only the BookSlot part and leaves the other members of the Level-2
            // entry alone.
            static_cast<BookSlot&>(twin->L2Exbuyselllist[std::size_t(5 + i)]) =
                engine.orderBook().buyselldata->buysellitem[std::size_t(i)];
        }
        EngineInternals::level2(engine).l2exbuysellinfo = twin;
    }
};

TEST_F(L2BuySellViewTest, OuterLevelsShowDashesUntilTheLevel2Answer)
{
    holdBook(10);
    holdTenLevelTwin();
    // 400 high: twenty rows of 20, 卖十 at the top.
    auto view = std::make_shared<L2BuySellView>(Rect{0, 20, 160, 400}, nullptr);
    window->addSubview(view);
    view->responseLevel2BuySellInfo(nullptr);
    const RecordingContext drawn = record(*view);
    EXPECT_EQ(drawn.texts()[0], "卖十");
    const auto rows = valueRows(drawn);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].price, "10.01");
    EXPECT_EQ(rows[0].middle, 190);
    EXPECT_EQ(rows[1].price, "10.00");
    EXPECT_EQ(rows[1].middle, 210);
    // The first ten rows are the five pairs from the book; the rest are levels six to ten of both
    // sides, which the twin does not have yet.
    for (std::size_t i = 10; i < 20; ++i) {
        EXPECT_EQ(rows[i].price, "--") << i;
        EXPECT_EQ(rows[i].volume, "--") << i;
    }

    DataEngine& engine = DataEngine::Instance();
    // After a book of another size the twin is empty: no value rows.
    engine.level2().l2exbuysellinfo->L2Exbuyselllist.clear();
    view->responseLevel2BuySellInfo(nullptr);
    EXPECT_TRUE(valueRows(record(*view)).empty());
    // Clearing this view drops the plain book too, not just the Level-2 record.
    view->clearViewData();
    EXPECT_FALSE(engine.level2().l2exbuysellinfo);
    EXPECT_FALSE(engine.orderBook().buyselldata);
}
