/*
 * Feeds order book, ten-level, queue and money flow answers to a listening engine and compares the
 * level2 state it then holds. The order book answer (2204) makes the twenty slots, and the
 * ten-level answer (2915) only fills outer ones, so the book has to arrive first. Queue (2917) and
 * money flow (2930) answers need no book. The remaining tests cover answers that are refused
 * without touching held data, colours taken from the previous close, and the bytes of the
 * requests.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace Level2AnswerFixtures;

using Level2BookAnswers = ListeningEngineTest;

// The slots a ten-level answer of n rows fills: its sell rows end next to the fifth sell level
// (slot 5), its buy rows start next to the fifth buy level (slot 14).
TEST_F(Level2BookAnswers, OuterLevelsGoNextToTheOrderBooksFiveLevels)
{
    struct Case {
        int rows;
        std::vector<size_t> slots;
    };
    // slots[k] is the place of row k, sell rows first. An odd row goes to the buy side: 3 rows
    // give 3 / 2 = 1 sell row in slot 4 and 2 buy rows in slots 15 and 16.
    const Case cases[] = {
        {10, {0, 1, 2, 3, 4, 15, 16, 17, 18, 19}},
        {8, {1, 2, 3, 4, 15, 16, 17, 18}},
        {3, {4, 15, 16}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // The book is sent again for each case, and the slots a case leaves unfilled must read 0
        // even though the ten-row case filled them all earlier.
        receive(2204, orderBook());
        receive(2915, tenLevel(c.rows));
        const L2EXbuySellInfo& book = *e->level2().l2exbuysellinfo;
        ASSERT_EQ(book.L2Exbuyselllist.size(), 20u);
        EXPECT_EQ(book.count, c.rows);
        EXPECT_EQ(std::vector<int32_t>(
                      {book.qavebuyprice, book.buyvol, book.qavesellprice, book.sellvol}),
            std::vector<int32_t>({1003, 45000, 1009, 38000}));
        std::vector<int32_t> expected(20, 0);
        for (size_t k = 0; k < c.slots.size(); ++k)
            expected[c.slots[k]] = 2000 + int32_t(k);
        // Slots 5 to 14 run from 1010 down to 1001, so a ten-level row written one place too far
        // inward would show as a price of 2000 or more.
        for (size_t slot = 5; slot < 15; ++slot)
            expected[slot] = 1010 - int32_t(slot - 5);  // the order book's levels stay
        for (size_t slot = 0; slot < 20; ++slot)
            EXPECT_EQ(book.L2Exbuyselllist[slot].price, expected[slot]) << slot;
    }
    // Read after the case of no rows, so no outer row of that answer takes part in the maximum.
    EXPECT_EQ(e->level2().l2exbuysellinfo->getMaxVolValue(), 109);
}

// A refusal leaves count and slots alone and announces nothing; three different reasons for one
// are tried in turn.
TEST_F(Level2BookAnswers, RowsThatCannotBePlacedAreRefused)
{
    receive(2915, tenLevel(10));  // no book yet
    EXPECT_EQ(e->level2().l2exbuysellinfo, nullptr);
    // An order book of zero levels still makes the book object, so the next answer is stopped by
    // the lack of slots and not by a null book.
    receive(2204, AnswerBody().i32(998).i16(0).bytes());  // a book without slots
    receive(2915, tenLevel(2));
    EXPECT_EQ(e->level2().l2exbuysellinfo->count, 0);
    // With no slots to compare, the maximum is the negative value -99999 and not 0, which callers
    // that scale by it have to allow for.
    EXPECT_EQ(e->level2().l2exbuysellinfo->getMaxVolValue(), -99999);
    receive(2204, orderBook());
    // Twelve rows would need six slots on each side, but only five lie outside the order book's
    // levels; the whole answer is dropped, not cut down to ten rows.
    receive(2915, tenLevel(12));  // beyond the ten outer levels
    EXPECT_EQ(e->level2().l2exbuysellinfo->count, 0);
    EXPECT_EQ(e->level2().l2exbuysellinfo->L2Exbuyselllist[0].price, 0);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"BuySell", "BuySell"}));  // the books alone
}

// The first queue of an answer goes to the sell fields and the second to the buy fields.
// wttype1_sell ends up as the number of queues sent: 2, 1, then 0.
TEST_F(Level2BookAnswers, QueuesFillTheFirstAndSecondQueueFields)
{
    receive(2917, queues(2, {5, 6, 7}, {8}));
    EXPECT_EQ(e->level2().wtqueryid, 77);
    EXPECT_EQ(e->level2().wttype1_sell, 2);
    EXPECT_EQ(e->level2().wttype2_sell, 1);
    EXPECT_EQ(e->level2().wtprice_sell, 1011);
    EXPECT_EQ(e->level2().wtbuysells_sell, 9);
    EXPECT_EQ(e->level2().wtarray_sell, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(e->level2().wtarray_sellcount, 3);
    EXPECT_EQ(e->level2().wttype1_buy, 0);
    EXPECT_EQ(e->level2().wtprice_buy, 1010);
    EXPECT_EQ(e->level2().wtarray_buy, (std::vector<int32_t>{8}));

    // A first queue without entries still replaces the held one, so the array and its count both
    // go back to nothing.
    receive(2917, queues(1, {}));
    EXPECT_EQ(e->level2().wttype1_sell, 1);
    EXPECT_TRUE(e->level2().wtarray_sell.empty());
    EXPECT_EQ(e->level2().wtarray_sellcount, 0);
    EXPECT_EQ(e->level2().wtarray_buy, (std::vector<int32_t>{8}));  // one queue leaves the second

    receive(2917, queues(0, {}));
    EXPECT_EQ(e->level2().wttype1_sell, 0);
    // With no queue in the answer, the price of the earlier first queue stays.
    EXPECT_EQ(e->level2().wtprice_sell, 1011);

    // Queue counts of -1 and 3 are outside the accepted 0 to 2. Query id 78 stands before the
    // count in the body, so finding 77 afterwards shows that the id is not stored until the count
    // has passed.
    receive(2917, AnswerBody().i32(78).i8(-1).bytes());
    receive(2917, AnswerBody().i32(78).i8(3).bytes());
    EXPECT_EQ(e->level2().wtqueryid, 77);
}

TEST_F(Level2BookAnswers, TheMoneyFlowReplacesTheSummary)
{
    receive(2930, capital());
    const auto first = e->level2().capitalinfoitem;
    ASSERT_NE(first, nullptr);
    CapitalInfoItem& c = *first;
    EXPECT_EQ(std::vector<int32_t>({c.sellcount, c.sellave, c.buycount, c.buyave, c.ddx, c.dc,
                  c.bigbig_buy, c.bigbig_sell, c.big_buy, c.big_sell, c.mid_buy, c.mid_sell}),
        std::vector<int32_t>({52000, 1012, 61000, 1008, -1234, -35, 12, 3, 40, 22, 150, 140}));
    // The raw value is in thousandths: -1234 reads as -1.234, while dc is shown as the plain
    // integer.
    EXPECT_EQ(c.getDDXString(), "-1.234");
    EXPECT_EQ(c.getDDXColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(c.getDCString(), "-35");
    EXPECT_EQ(c.getBigBigBuyString(), "12 笔");
    // Counts are shown in units of ten thousand with two decimals: 52000 / 10000 = 5.20.
    EXPECT_EQ(c.getSellCountString(), "5.20万");
    receive(2930, capital(0));
    // A new answer brings a new item instead of overwriting the held one, so a pointer taken
    // earlier does not follow the update.
    EXPECT_NE(e->level2().capitalinfoitem, first);
    EXPECT_EQ(e->level2().capitalinfoitem->getDDXString(), "");
    EXPECT_EQ(e->level2().capitalinfoitem->getDDXColor(), RecordFormat::namedColor("clrPlane"));
}

TEST_F(Level2BookAnswers, ACutAnswerLeavesTheHeldDataAsItWas)
{
    receive(2204, orderBook());
    receive(2915, tenLevel(10));
    receive(2917, queues(2, {5, 6}, {8}));
    receive(2930, capital());
    // The slots are copied by value for the later comparison, while the summary is kept as a
    // pointer: capital() carries the same numbers both times, so only the item's identity can
    // reveal a replacement.
    const auto book = e->level2().l2exbuysellinfo->L2Exbuyselllist;
    const auto summary = e->level2().capitalinfoitem;
    // The bodies differ from what is held. Four rows, for example, would put 2000 in slot 3, where
    // the ten-row answer left 2003.
    expectEveryCutRefused<Level2Family>({
        {&Level2Family::parseLevel2BuySellInfo, tenLevel(4)},
        {&Level2Family::parseDelegateQueue, queues(2, {1}, {2, 3})},
        {&Level2Family::parseCapitalInfo, capital()},
    });
    for (size_t slot = 0; slot < 20; ++slot)
        EXPECT_EQ(e->level2().l2exbuysellinfo->L2Exbuyselllist[slot].price, book[slot].price)
            << slot;
    EXPECT_EQ(e->level2().l2exbuysellinfo->count, 10);
    EXPECT_EQ(e->level2().wtarray_sell, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(e->level2().wtarray_buy, (std::vector<int32_t>{8}));
    EXPECT_EQ(e->level2().capitalinfoitem, summary);
}

TEST_F(Level2BookAnswers, PricesColourAgainstThePreviousClose)
{
    // The items below are built without any reference to the engine, so the previous close reaches
    // them through shared state that this quote must have set first.
    receive(2203, MarketAnswerFixtures::dynamicQuote());  // previous close 1050
    L2ExBuySellItem slot;
    slot.price = 1051;
    slot.vol = 20000;
    EXPECT_EQ(slot.getPriceString(), "10.51");
    EXPECT_EQ(slot.getPriceColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(slot.getVolString(), "2.00万");
    L2EXbuySellInfo book;
    // getAveBuyColor follows qavesellprice, here 1049 against 1050, whereas getAveBuyPriceColor
    // does not react to it and stays at clrPlane.
    book.qavesellprice = 1049;
    EXPECT_EQ(book.getAveBuyColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(book.getAveBuyPriceColor(), RecordFormat::namedColor("clrPlane"));
}

TEST_F(Level2BookAnswers, RequestsCarryTheCodeAndTheQueryId)
{
    e->requestLevel2BuySellInfo("SH600000");
    e->requestDelegateQueue("SH600000", 77);
    // A two-byte length and 99 characters make 101 bytes, so nothing is queued and the queue holds
    // just the two requests before it.
    e->requestCapitalInfo(std::string(99, 'X'));  // does not fit the body
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
    // Seven header bytes are skipped below. The body starts with the code's length in two bytes,
    // low byte first, then its characters; the query id follows as four bytes in the same order.
    const Bytes code = {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0'};
    Bytes queue = code;
    queue.insert(queue.end(), {77, 0, 0, 0});
    EXPECT_EQ(Bytes(EngineInternals::requestQueue(*e)[0]->data.begin() + 7,
                  EngineInternals::requestQueue(*e)[0]->data.end()),
        code);
    EXPECT_EQ(Bytes(EngineInternals::requestQueue(*e)[1]->data.begin() + 7,
                  EngineInternals::requestQueue(*e)[1]->data.end()),
        queue);
}

}  // namespace
