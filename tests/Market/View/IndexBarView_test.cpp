/*
 * Exercises the index ticker, a bar that shows one entry of the engine's index list at a time and
 * moves on by a timer on the main run loop. Tests fill that shared list, then advance the loop or
 * call the bar's response methods, which write quotes and list rows into the matching entries. The
 * selected position is kept in the bar, so replacing the list does not move it. Prices are whole
 * numbers with a digit count: 100000 with 2 digits reads 1000.00.
 */
#include "Market/View/IndexBarView.h"
#include "Market/DataProvider/Quote/OrderBookState.h"

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StockList.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixed amount counts in units of 万, so 12345 is drawn as 1.23亿.
std::shared_ptr<IndexItem> entry(std::string name, int32_t price, int32_t close, int32_t bit = 2)
{
    auto item = std::make_shared<IndexItem>();
    item->indexname = std::move(name);
    item->bit = bit;
    item->price = price;
    item->closeprice = close;
    item->amount = 12345;
    return item;
}

// Prices go up by 1000 per entry from 100000, so a price tells which entry was read, while the
// close stays 500 below and gives a change of 5.00. The old entries are dropped from the list on
// each call.
void holdIndexes(std::vector<std::string> names)
{
    auto& list = EngineInternals::orderBook(DataEngine::Instance()).indexlist;
    list.clear();
    int32_t price = 100000;
    for (auto& name : names) {
        list.push_back(entry(std::move(name), price, price - 500));
        price += 1000;
    }
}

// The amount 777 differs from the 12345 of a fresh entry, so it shows whether the amount was taken
// over as well.
std::shared_ptr<StockList> row(std::string code, int32_t price, int32_t close, int32_t bit)
{
    auto item = std::make_shared<StockList>();
    item->code = std::move(code);
    item->newprice = price;
    item->lastcloseprice = close;
    item->bit = bit;
    item->amount = 777;
    return item;
}

}  // namespace

// Each test starts with the bar in the window, which is what makes it rotate, and with position 0
// selected.
class IndexBarViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        ticker = std::make_shared<IndexBarView>(Rect{77, 400, 196, IndexBarView::kHeight}, nullptr);
        window->addSubview(ticker);
    }
    std::vector<std::string> shown() { return record(*ticker).texts(); }
    // Moves the main run loop on by exactly one rotation period, which fires the timer once.
    void tick() { RunLoop::main().advance(IndexBarView::kRotationSeconds); }

    std::shared_ptr<IndexBarView> ticker;
};

TEST_F(IndexBarViewTest, ShowsOneEntryAndMovesOnEveryFiveSeconds)
{
    holdIndexes({"沪A", "深B", "恒C", "D", "E"});
    ticker->responseIndex(nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"沪A", "1000.00", "5.00", "1.23亿"}));
    std::vector<int32_t> order;
    // Six ticks over five entries pass the end once: the position wraps from 4 to 0 and finishes
    // at 1.
    for (int i = 0; i < 6; ++i) {
        tick();
        order.push_back(ticker->selected());
    }
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(shown().front(), "深B");
    RunLoop::main().advance(IndexBarView::kRotationSeconds - 0.01);
    EXPECT_EQ(ticker->selected(), 1);  // not before the five seconds are up
}

TEST_F(IndexBarViewTest, NothingToShowWithoutEntriesOrPastAShorterList)
{
    EXPECT_TRUE(shown().empty());
    tick();
    EXPECT_EQ(ticker->selected(), 0);
    holdIndexes({"沪A", "深B", "恒C"});
    tick();
    tick();
    // Two ticks have put the position at 2. A list of one entry leaves it past the end, so nothing
    // is drawn until the next tick brings it back to 0.
    holdIndexes({"沪A"});
    EXPECT_TRUE(shown().empty());  // entry 2 is gone
    tick();
    EXPECT_EQ(ticker->selected(), 0);
    EXPECT_EQ(shown().front(), "沪A");
}

TEST_F(IndexBarViewTest, TrackedIndexQuoteShowsAtTheNextTick)
{
    holdIndexes({"深B", "沪A", "沪again"});
    auto security = std::make_shared<SecurityStatic>();
    security->code = "SH000001";
    security->median = 2;
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::holdStatic(engine, security);
    auto quote = std::make_shared<Stkdynamic>();
    quote->newprice = 300000;
    quote->lastclose = 300000;
    quote->amount = 5;
    HeldSecurity::holdQuote(engine, quote);
    tick();  // on the "沪" entry
    ASSERT_EQ(shown(), (std::vector<std::string>{"沪A", "1010.00", "5.00", "1.23亿"}));
    // Rendering clears the redraw request left by the tick; otherwise the check below could not
    // show that a quote asks for no redraw of its own.
    host.render();
    ticker->responseDynamic(nullptr);
    EXPECT_FALSE(ticker->needsDisplay());
    // Three ticks go round the list of three, from 1 to 2 to 0 to 1, back to the entry that the
    // quote changed.
    tick();
    tick();
    tick();
    EXPECT_EQ(shown(), (std::vector<std::string>{"沪A", "3000.00", "0.00", "5万"}));
    EXPECT_EQ(engine.orderBook().indexlist[2]->price, 102000);  // only the first "沪" entry

    // A quote of other digits is brought to the entry's, which keep theirs.
    security->median = 3;
    // 2999500 with 3 digits is 2999.500, which the entry's 2 digits hold as 299950. The engine
    // shares the security and quote objects with the test, so changing them here changes what the
    // response reads.
    quote->newprice = 2999500;
    ticker->responseDynamic(nullptr);
    EXPECT_EQ(engine.orderBook().indexlist[1]->price, 299950);
    EXPECT_EQ(engine.orderBook().indexlist[1]->bit, 2);

    // An untracked security changes nothing.
    security->code = "SH600000";
    quote->newprice = 1;
    ticker->responseDynamic(nullptr);
    EXPECT_EQ(engine.orderBook().indexlist[1]->price, 299950);
}

TEST_F(IndexBarViewTest, ListRowsOfTrackedIndexesUpdateTheirEntries)
{
    holdIndexes({"沪A", "深B", "恒C"});
    struct Case {
        int32_t listKind;
        DataEngine::RefList<StockList> QuoteListState::*rows;
    };
    // The list kind decides which of the engine's lists the response reads, so each kind is paired
    // with the list that must be used.
    const Case cases[] = {
        {0, &QuoteListState::stocklistlist},
        {106, &QuoteListState::responsehistorylist},
        {107, &QuoteListState::responseselfsellist},
    };
    int32_t price = 10000;
    DataEngine& engine = DataEngine::Instance();
    for (const Case& c : cases) {
        auto& lists = EngineInternals::quoteLists(engine);
        // With all three lists emptied, only the one that belongs to the kind has rows. The price
        // also rises each round, 10001, 10002, 10003, so a value left from the round before cannot
        // pass.
        lists.stocklistlist.clear();
        lists.responsehistorylist.clear();
        lists.responseselfsellist.clear();
        lists.STK_LISTTYPE = c.listKind;
        (lists.*c.rows) = {row("SH600000", 1, 1, 2), row("SZ399001", ++price, 9000, 3)};
        ticker->responseList(0);
        const IndexItem& shenzhen = *engine.orderBook().indexlist[1];
        EXPECT_EQ(shenzhen.price, price) << c.listKind;
        EXPECT_EQ(shenzhen.closeprice, 9000);
        EXPECT_EQ(shenzhen.amount, 777);
        // A list row brings its own digit count along, so the entry goes from 2 to 3, unlike a
        // single quote, which is converted to the entry's digits.
        EXPECT_EQ(shenzhen.bit, 3);
        EXPECT_EQ(engine.orderBook().indexlist[0]->price, 100000);  // the other code is skipped
    }

    auto& lists = EngineInternals::quoteLists(engine);
    // KHHSI belongs to the 恒 entry at position 2. The same rows are offered twice: with the flag
    // off the entry keeps its 100000 + 2 * 1000, with it on it takes 2000000.
    lists.mainpageselfselstocklist = {row("KHHSI", 2000000, 1990000, 2)};
    lists.isMainPageSelfSel = false;
    ticker->responseSelfStock(nullptr);
    EXPECT_EQ(engine.orderBook().indexlist[2]->price, 102000);
    lists.isMainPageSelfSel = true;
    ticker->responseSelfStock(nullptr);
    EXPECT_EQ(engine.orderBook().indexlist[2]->price, 2000000);
}

TEST_F(IndexBarViewTest, RotationRestsWhileOffScreen)
{
    holdIndexes({"沪A", "深B", "恒C"});
    EXPECT_TRUE(ticker->isRotating());
    // Leaving the window stops the rotation but keeps the position, so once the bar is back one
    // full period moves it from 0 to 1.
    ticker->removeFromSuperview();
    EXPECT_FALSE(ticker->isRotating());
    tick();
    EXPECT_EQ(ticker->selected(), 0);
    window->addSubview(ticker);
    tick();
    EXPECT_EQ(ticker->selected(), 1);

    // A ticker that goes leaves no timer behind.
    std::weak_ptr<IndexBarView> gone = ticker;
    // The window's reference goes with the removal and the fixture's with the reset; the expired
    // pointer then proves that the timer does not own the bar.
    ticker->removeFromSuperview();
    ticker.reset();
    EXPECT_TRUE(gone.expired());
    // Runs the loop for one more period, so a timer still aimed at the gone bar would fire here.
    tick();
}

TEST_F(IndexBarViewTest, DrawnEntryColoursPriceAndChangeByDirection)
{
    holdIndexes({"沪A"});
    // The close is 100000 - 500 = 99500, so 99000 is a fall of 5.00.
    EngineInternals::orderBook(DataEngine::Instance()).indexlist[0]->price =
        99000;  // below the close
    ticker->responseIndex(nullptr);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("index-bar-view");
    int green = 0, red = 0;
    // Counts strongly coloured pixels from 29 points inside the bar to its right edge, each
    // comparison adding 0 or 1. A fall is drawn in green, and the zero for red means that neither
    // the price nor the change may be drawn in red.
    for (int y = 400; y < 427; ++y) {
        for (int x = 77 + 29; x < 77 + 196; ++x) {
            const Surface::Pixel p = screen.pixel(x, y);
            green += p.green > 180 && p.red < 60;
            red += p.red > 180 && p.green < 60;
        }
    }
    EXPECT_GT(green, 20);
    EXPECT_EQ(red, 0);
}
