/*
 * Feeds whole, empty and cut trade-size answers to the engine and checks the records it holds,
 * their display texts, what receivers were told and the requests sent. Answer 2931 fills
 * level2catter with a list of trades, and answer 2927 fills stockscatteritem with six shares. The
 * two records are held apart, so each can be replaced or kept without the other.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/StockScatterItem.h"

#include <gtest/gtest.h>

namespace {

using namespace Level2AnswerFixtures;

using TradeSizeAnswers = ListeningEngineTest;

// The trades are held in reverse order of arrival and not sorted by time: 09:31, 14:05, 13:00 come
// in, and 13:00, 14:05, 09:31 are held.
TEST_F(TradeSizeAnswers, TheDistributionKeepsTheLatestTradeFirst)
{
    receive(2931, distribution({{0, 931, 500}, {2, 1405, 12000}, {7, 1300, 20}}));
    ASSERT_NE(e->level2().level2catter, nullptr);
    Level2Catter& d = *e->level2().level2catter;
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(d.pos, 0);
    EXPECT_EQ(d.getMidPerString(), "25.34");
    EXPECT_EQ(d.getBigPerSellString(), "-1.50");
    EXPECT_EQ(d.getBigBigPerSellString(), "--");
    EXPECT_EQ(d.getBuyUnitString(), "1.20万");
    EXPECT_EQ(d.getSellUnitString(), "11000");
    EXPECT_EQ(d.getGGBuyUnitString(), "--");
    EXPECT_EQ(d.getGGSellUnitString(), "7");
    ASSERT_EQ(d.items.size(), 3u);
    struct Row {
        int32_t kind;
        const char* text;
        const char* colour;
        const char* time;
    };
    // Times arrive as hour times 100 plus minute, so 931 reads 09:31. Kind 7 has an empty text but
    // still has a colour.
    const Row rows[] = {{7, "", "clrFall", "13:00"}, {2, "机构吃货", "clrRise", "14:05"},
        {0, "大笔买入", "clrRise", "09:31"}};
    for (size_t i = 0; i < 3; ++i) {
        Level2CatterItem& trade = d.items[i];
        EXPECT_EQ(trade.jytype, rows[i].kind);
        EXPECT_EQ(trade.getTypeString(), rows[i].text);
        EXPECT_EQ(trade.getTypeColor(), RecordFormat::namedColor(rows[i].colour));
        EXPECT_EQ(trade.getDateString(), rows[i].time);
    }
    EXPECT_EQ(d.items[1].getVolString(), "12000");

    receive(2931, {});  // announced, the distribution kept
    EXPECT_EQ(&*e->level2().level2catter, &d);
    receive(2931, distribution({}));
    // The record is read through the engine again and not through d, so the check holds whether
    // the answer refilled the record or replaced it.
    EXPECT_TRUE(e->level2().level2catter->items.empty());
    EXPECT_EQ(recorder.heard, std::vector<std::string>(3, "Level2Scatter"));
}

TEST_F(TradeSizeAnswers, TheSharesAloneAreReadWhole)
{
    receive(2927, shares());
    ASSERT_NE(e->level2().stockscatteritem, nullptr);
    StockScatterItem& s = *e->level2().stockscatteritem;
    // The six values all differ, so two fields read in the wrong order would show.
    EXPECT_EQ(std::vector<int32_t>({s.midper_buy, s.bigper_buy, s.bigbigper_buy, s.midper_sell,
                  s.bigper_sell, s.bigbigper_sell}),
        std::vector<int32_t>({2534, 1800, 900, 3100, -150, 0}));
    // Shares are whole numbers in hundredths, so 2534 shows as 25.34, and a zero shows as two
    // dashes.
    EXPECT_EQ(s.getMidPerBuyString(), "25.34");
    EXPECT_EQ(s.getBigBigPerSellString(), "--");
}

TEST_F(TradeSizeAnswers, ACutAnswerLeavesTheHeldRecordsAsTheyWere)
{
    // Both records are filled first, so that a cut answer has something it could spoil.
    receive(2931, distribution({{1, 935, 10}}));
    receive(2927, shares());
    const auto held = e->level2().level2catter;
    const auto heldShares = e->level2().stockscatteritem;
    expectEveryCutRefused<Level2Family>({
        {&Level2Family::parseLevel2Scatter, distribution({{0, 931, 500}, {3, 1000, 7}})},
        {&Level2Family::parseStockScatter, shares()},
    });
    // The same pointer shows that the record was not replaced, and the single trade shows that it
    // was not refilled in place, since the cut answer carries two.
    EXPECT_EQ(e->level2().level2catter, held);
    EXPECT_EQ(held->items.size(), 1u);
    EXPECT_EQ(e->level2().stockscatteritem, heldShares);
}

TEST_F(TradeSizeAnswers, TheDistributionRequestCarriesItsWindow)
{
    e->requestLevel2Scatter("SH600000", 0, 16);
    e->requestStockScatter("SH600000");
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
    const Bytes& sent = EngineInternals::requestQueue(*e)[0]->data;
    // The first 17 bytes are as long as the whole second request, which has no window. The window
    // follows as two 16-bit numbers, low byte first: 0 and 16.
    EXPECT_EQ(Bytes(sent.begin() + 17, sent.end()), (Bytes{0, 0, 16, 0}));
    EXPECT_EQ(EngineInternals::requestQueue(*e)[1]->data.size(), 17u);
}

}  // namespace
