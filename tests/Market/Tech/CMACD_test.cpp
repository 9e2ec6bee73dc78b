#include "Market/Tech/CMACD.h"

#include "Market/Tech/TechTest.h"

namespace {

using CMACDTest = TechTest;

// Prices enter divided by a fixed 1000; the first bar starts both averages at its price.
TEST_F(CMACDTest, ExponentialAveragesOfThePriceInThousands)
{
    struct Case {
        std::vector<int32_t> closes;
        int32_t bar;
        float ema1, ema2, dif, dea;
    };
    const Case cases[] = {
        {{1234}, 0, 1.234f, 1.234f, 0, 0},
        {{1000, 2000}, 0, 1, 1, 0, 0},
        // 11/13 + 4/13, 25/27 + 4/27, their difference 28/351 and a fifth of it.
        {{1000, 2000}, 1, 15.0f / 13, 29.0f / 27, 28.0f / 351, 5.6f / 351},
        {{5000, 5000, 5000}, 2, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        const auto macd = computed<CMACD>(flatBars(c.closes));
        const MACD_VALUE* value = macd->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_FLOAT_EQ(value->dEMA1, c.ema1) << c.bar;
        EXPECT_FLOAT_EQ(value->dEMA2, c.ema2) << c.bar;
        EXPECT_NEAR(value->dDIF, c.dif, 1e-7) << c.bar;
        EXPECT_NEAR(value->dDEA, c.dea, 1e-7) << c.bar;
    }
}

// The histogram 2 x (DIF - DEA) widens the range with DIF and DEA.
TEST_F(CMACDTest, RangeTakesInTheHistogram)
{
    const auto macd = computed<CMACD>(flatBars({1000, 2000}));
    float max = 0, min = 1;
    ASSERT_TRUE(macd->getMaxMinInfo(2, 0, max, min));
    const MACD_VALUE& last = *macd->getValue(1);
    EXPECT_EQ(max, (last.dDIF - last.dDEA) * 2);
    EXPECT_GT(max, last.dDIF);
    EXPECT_EQ(min, 0);
}

}  // namespace
