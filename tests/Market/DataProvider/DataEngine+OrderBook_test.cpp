/*
 * Checks the order book, market breadth and index bar, from answer bytes to the records the engine
 * holds, and the requests that ask for them. Bodies built here go either through receive or
 * straight to an OrderBookFamily parser when its result matters. A read answer puts a new record
 * in place, while a cut one leaves the held record untouched. A full book is also copied into the
 * Level-2 state, so one answer can change two places.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using OrderBookAnswers = QueuedEngineTest;

// Asks from the highest down, then bids from the best down; price 1000 + level, volume 10 x level.
Bytes book(int levels)
{
    // The body is the last close, a 16-bit row count, then price and volume for each row. For four
    // levels the rows are 1004/10, 1003/20, 1002/30 and 1001/40, so the largest volume is in the
    // last row.
    AnswerBody body;
    body.i32(998).i16(int16_t(levels));
    for (int i = 0; i < levels; ++i)
        body.i32(1000 + levels - i).i32(10 * (i + 1));
    return body.bytes();
}

Bytes breadth()
{
    // The three 16-bit counts come before the 32-bit amounts. The zero and the -3 show that the
    // counts are kept as sent, with their sign.
    return AnswerBody().i16(612).i16(0).i16(-3).i32(1234).i32(1567).i32(185000).i32(9999).bytes();
}

Bytes indexBar()
{
    const struct {
        const char* name;
        int32_t price, close, amount;
    } entries[] = {{"上证指数", 304012, 305246, 1234567}, {"深证成指", 0, 1020050, 0}};
    // A 16-bit count, then for each entry the name, one byte for bit, and the price, close and
    // amount. The second entry has a price and amount of zero and must still be listed.
    AnswerBody body;
    body.i16(int16_t(std::size(entries)));
    for (const auto& entry : entries)
        body.text(entry.name).i8(2).i32(entry.price).i32(entry.close).i32(entry.amount);
    return body.bytes();
}

TEST_F(OrderBookAnswers, TheBookHoldsAsManyLevelsAsTheAnswerCarries)
{
    // Ten comes last, so the smaller books are checked while the Level-2 rows are still empty.
    // Zero levels is a valid answer and gives a book with no rows.
    for (int levels = 0; levels <= 10; ++levels) {
        SCOPED_TRACE(levels);
        receive(2204, book(levels));
        ASSERT_NE(e->orderBook().buyselldata, nullptr);
        const BuySellData& held = *e->orderBook().buyselldata;
        EXPECT_EQ(held.lastclose, 998);
        EXPECT_EQ(held.count, levels);
        ASSERT_EQ(held.buysellitem.size(), size_t(levels));
        for (int i = 0; i < levels; ++i) {
            EXPECT_EQ(held.buysellitem[size_t(i)].price, 1000 + levels - i);
            EXPECT_EQ(held.buysellitem[size_t(i)].vol, 10 * (i + 1));
        }
        EXPECT_EQ(held.getMaxVolValue(), 10 * levels);
        // Only a ten-level book is copied into the middle of the Level-2 book.
        const std::vector<L2ExBuySellItem>& rows = e->level2().l2exbuysellinfo->L2Exbuyselllist;
        ASSERT_EQ(rows.size(), levels == 10 ? 20u : 0u);
        for (size_t k = 0; k < rows.size(); ++k) {
            // Ten of the twenty rows are filled: book row 0 lands in row 5 and book row 9 in row
            // 14. The five rows at either end stay at zero.
            const bool filled = k >= 5 && k < 15;
            EXPECT_EQ(rows[k].price, filled ? held.buysellitem[k - 5].price : 0) << k;
            EXPECT_EQ(rows[k].vol, filled ? held.buysellitem[k - 5].vol : 0) << k;
        }
    }
}

TEST_F(OrderBookAnswers, BreadthAndTheIndexBarAreReadWhole)
{
    receive(2206, breadth());
    ASSERT_NE(e->orderBook().updowninfo, nullptr);
    const UpDownInfo& b = *e->orderBook().updowninfo;
    EXPECT_EQ(std::vector<int32_t>(
                  {b.uprise, b.pin, b.downfall, b.ave, b.qave, b.marketamount, b.qmarketamount}),
        std::vector<int32_t>({612, 0, -3, 1234, 1567, 185000, 9999}));

    receive(2207, indexBar());
    ASSERT_EQ(e->orderBook().indexlist.size(), 2u);
    EXPECT_EQ(e->orderBook().indexlist[0]->indexname, "上证指数");
    EXPECT_EQ(e->orderBook().indexlist[0]->bit, 2);
    EXPECT_EQ(e->orderBook().indexlist[0]->closeprice, 305246);
    EXPECT_EQ(e->orderBook().indexlist[0]->amount, 1234567);
    EXPECT_EQ(e->orderBook().indexlist[1]->indexname, "深证成指");
    // Copies the pointers, so the comparison below asks for the same entries and not merely for
    // equal ones.
    const auto held = e->orderBook().indexlist;
    receive(2207, {});  // an empty bar keeps the list
    EXPECT_EQ(e->orderBook().indexlist, held);
}

TEST_F(OrderBookAnswers, EveryCutAnswerLeavesTheHeldRecordsAsTheyWere)
{
    receive(2204, book(10));
    receive(2206, breadth());
    receive(2207, indexBar());
    // These copies keep the old records alive, so they can be compared by address and the book can
    // be looked into even if the engine had replaced it.
    const auto heldBook = e->orderBook().buyselldata;
    const auto heldBreadth = e->orderBook().updowninfo;
    const auto heldBar = e->orderBook().indexlist;
    using Parse = bool (OrderBookFamily::*)(const uint8_t*, int);
    // The cut book has four levels while ten are held, so a parser that wrote into the held book
    // would change its size.
    const std::pair<Parse, Bytes> answers[] = {
        {&OrderBookFamily::parseBuySell, book(4)},
        {&OrderBookFamily::parseUpDown, breadth()},
        {&OrderBookFamily::parseIndex, indexBar()},
    };
    for (const auto& [parse, whole] : answers) {
        // Tries every length from 0 to one byte short. The parsers are called directly because the
        // test needs the result they return.
        for (size_t cut = 0; cut < whole.size(); ++cut)
            EXPECT_FALSE((OrderBookFamily::of(*e).*parse)(whole.data(), int(cut))) << cut;
    }
    EXPECT_EQ(e->orderBook().buyselldata, heldBook);
    // The same address does not prove the same content, so the rows are counted as well.
    EXPECT_EQ(heldBook->buysellitem.size(), 10u);
    EXPECT_EQ(e->orderBook().updowninfo, heldBreadth);
    EXPECT_EQ(e->orderBook().indexlist, heldBar);
}

TEST_F(OrderBookAnswers, ACountBelowOneIsAnEmptyBook)
{
    // Six bytes in all, the last close and a count of -2. The answer is read as whole, and the
    // count is held as 0 rather than -2.
    const Bytes negative = AnswerBody().i32(998).i16(-2).bytes();
    ASSERT_TRUE(OrderBookFamily::of(*e).parseBuySell(negative.data(), int(negative.size())));
    EXPECT_EQ(e->orderBook().buyselldata->count, 0);
    EXPECT_TRUE(e->orderBook().buyselldata->buysellitem.empty());
    EXPECT_EQ(e->orderBook().buyselldata->getMaxVolValue(), 0);
}

TEST_F(OrderBookAnswers, RequestsCarryTheCodeAndTheIndexBarNone)
{
    e->requestBuySell("SH600000");
    e->requestUpDown("SH000001");
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
    // The code travels as a two-byte length of 8 and its characters, which makes the body length
    // 10 in the header.
    const Bytes code = {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0'};
    const Bytes& bookRequest = EngineInternals::requestQueue(*e)[0]->data;
    EXPECT_EQ(
        Bytes(bookRequest.begin() + 1, bookRequest.begin() + 7), (Bytes{0x9C, 0x08, 0, 0, 10, 0}));
    EXPECT_EQ(Bytes(bookRequest.begin() + 7, bookRequest.end()), code);
    // 0x9E is the low byte of 2206, the breadth type, as 0x9C above is that of 2204.
    EXPECT_EQ(EngineInternals::requestQueue(*e)[1]->data[1], 0x9E);

    // While a group is open, the request is written into the group's data, so it is read from
    // there. Without a code it is the seven header bytes alone, with a body length of 0.
    EngineInternals::beginGroupPack(*e);
    e->requestIndex();
    const Bytes& group = EngineInternals::groupdata(*e)->data;
    ASSERT_EQ(group.size(), 7u);
    EXPECT_EQ(Bytes(group.begin() + 1, group.end()), (Bytes{0x9F, 0x08, 0, 0, 0, 0}));
    EngineInternals::endGroupPack(*e);
}

}  // namespace
