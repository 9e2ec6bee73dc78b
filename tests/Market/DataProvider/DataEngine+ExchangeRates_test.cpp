/*
 * Feeds exchange rate answers to ExchangeRateFamily::parseRMBRate and reads the outcome back
 * through the fixture's engine. An accepted answer replaces the list and its date together, while
 * a refused one leaves both alone. The last test goes the other way and looks at the bytes that a
 * request puts in the queue.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/RMBRateItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace fx = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using ExchangeRates = OfflineEngineTest;

const Bytes kRates =
    fx::rates(20110315, {{"美元", 4, 65781}, {"日元", 4, 802}, {"港币", 5, 84512}});

TEST_F(ExchangeRates, AnAnswerReplacesTheRatesEachWithItsDigits)
{
    ASSERT_TRUE(fx::parse(&ExchangeRateFamily::parseRMBRate, kRates));
    EXPECT_EQ(e->rmbRates().rmbratedate, 20110315);
    ASSERT_EQ(e->rmbRates().rmbratelist.size(), 3u);
    RMBRateItem& dollar = *e->rmbRates().rmbratelist[0];
    EXPECT_EQ(dollar.name, "美元");
    // The second number of a row is its count of decimals: 65781 with 4 reads 6.5781, and 802 with
    // 4 has to be padded to 0.0802.
    EXPECT_EQ(dollar.getValueString(), "6.5781");
    EXPECT_EQ(e->rmbRates().rmbratelist[1]->getValueString(), "0.0802");
    EXPECT_EQ(e->rmbRates().rmbratelist[2]->bit, 5);
    EXPECT_EQ(e->rmbRates().rmbratelist[2]->getValueString(), "0.84512");

    ASSERT_TRUE(
        fx::parse(&ExchangeRateFamily::parseRMBRate, fx::rates(20110316, {{"欧元", 4, 0}})));
    ASSERT_EQ(e->rmbRates().rmbratelist.size(), 1u);
    // A value of 0 is shown as two dashes, not as 0.0000.
    EXPECT_EQ(e->rmbRates().rmbratelist[0]->getValueString(), "--");
    // No rows is still a valid answer: it empties the list and moves the date on.
    ASSERT_TRUE(fx::parse(&ExchangeRateFamily::parseRMBRate, fx::rates(20110317, {})));
    EXPECT_TRUE(e->rmbRates().rmbratelist.empty());
    EXPECT_EQ(e->rmbRates().rmbratedate, 20110317);
}

TEST_F(ExchangeRates, CutOrGarbledAnswersLeaveTheRatesAsTheyWere)
{
    ASSERT_TRUE(fx::parse(&ExchangeRateFamily::parseRMBRate, kRates));
    // Joins rows and date in one string, so that a change in either one alone shows.
    const auto held = [&] {
        return fx::heldState(e->rmbRates().rmbratelist) + std::to_string(e->rmbRates().rmbratedate);
    };
    fx::expectEveryPrefixRefused("rates", &ExchangeRateFamily::parseRMBRate,
        fx::rates(20110316, {{"英镑", 4, 102345}}), held);
    Bytes negative = kRates;
    negative[5] = 0x80;
    EXPECT_FALSE(fx::parse(&ExchangeRateFamily::parseRMBRate, negative));
    EXPECT_EQ(e->rmbRates().rmbratedate, 20110315);
}

TEST_F(ExchangeRates, TheRequestIsOneZeroByte)
{
    e->requestRMBRate();
    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // Byte 0 is checked apart because it also carries the running tag. The rest is type 0x09C4
    // (2500), two zero bytes, length 1 and the single zero of the body.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()), (Bytes{0xC4, 0x09, 0, 0, 1, 0, 0}));
    EXPECT_EQ(sent[0][0] >> 6, 0);
}

}  // namespace
