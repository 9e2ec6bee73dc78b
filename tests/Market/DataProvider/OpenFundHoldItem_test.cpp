/*
 * Checks the texts an OpenFundHoldItem makes from raw integers: the change between two holdings as
 * a percentage, and holdings as decimals cut to a width. Zero is a case of its own in both.
 */
#include "Market/DataProvider/OpenFundHoldItem.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(OpenFundHoldItem, TheChangeOfTheHoldingIsAPercentageOfThePreviousOne)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t pre, now;
        const char* text;
    };
    // The difference is divided by the previous holding with its sign kept, so a rise from kLeast
    // to kMost reads -200.00%. A present holding of 0 gives dashes whatever came before.
    const Case cases[] = {
        {0, 50000, "0.00%"},                                                    // a new holding
        {50000, 50000, "0.00%"},                                                // unchanged
        {40000, 50000, "25.00%"}, {50000, 40000, "-20.00%"}, {50000, 0, "--"},  // sold
        {0, 0, "--"}, {kMost, 1, "-100.00%"},
        {kLeast, kMost, "-200.00%"},  // far apart, without wrapping to a change of 1
    };
    for (const Case& c : cases) {
        OpenFundHoldItem item;
        item.prestock = c.pre;
        item.nowStock = c.now;
        EXPECT_EQ(item.getFundDiffPerString(), c.text) << c.pre << " " << c.now;
    }
}

TEST(OpenFundHoldItem, HoldingsHaveTwoDecimalsInFiveCharacters)
{
    OpenFundHoldItem item;
    item.prestock = 123456;
    item.nowStock = 150;
    item.fundper = 0;
    item.fundstock = 25;
    // 1234.56 cut to five characters would end in its point, which is dropped too.
    EXPECT_EQ(item.getPreStockString(), "1234");
    EXPECT_EQ(item.getNowStockString(), "1.50");
    EXPECT_EQ(item.getFundPerString(), "--");
    EXPECT_EQ(item.getFundStockString(), "0.25");
}

}  // namespace
