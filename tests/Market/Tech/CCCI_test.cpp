#include "Market/Tech/CCCI.h"

#include "Market/Tech/TechTest.h"

#include <cmath>

namespace {

using CCCITest = TechTest;

std::shared_ptr<KLineArray> farFirstBar()
{
    std::vector<int32_t> closes(15, 10);
    closes[0] = 1000;
    return TechTest::flatBars(closes);
}

// The typical price (high + low + close) / 3 is truncated to whole units; mean and mean
// deviation cover the last 14 bars, or all while fewer exist. Without any deviation (always
// at bar 0) the index is 0.
TEST_F(CCCITest, DistanceFromTheMeanInMeanDeviations)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t bar;
        float cci;
    };
    const Case cases[] = {
        {flatBars({10, 20, 30}), 0, 0},
        {flatBars({10, 20, 30}), 1, 66.666667f},
        {flatBars({10, 20, 30}), 2, 100},
        {flatBars({50, 50, 50}), 2, 0},
        // 31 / 3 enters as 10: mean 25, mean deviation 10.
        {barsOf({{10, 10, 11}, {40, 40, 40}, {20, 20, 20}, {30, 30, 30}}), 3, 33.333333f},
        {farFirstBar(), 13, -35.897f},
        {farFirstBar(), 14, 0},
    };
    for (const Case& c : cases) {
        const auto cci = computed<CCCI>(c.bars);
        const CCI_VALUE* value = cci->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->dCCI, c.cci, 1e-3) << c.bar;
        EXPECT_TRUE(std::isfinite(value->dCCI));
    }
}

// Every record, the first included, widens the range from its far start values.
TEST_F(CCCITest, RangeStartsFromFarValues)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t count;
        float max, min;
    };
    const Case cases[] = {
        {flatBars({10, 20, 30}), 0, -9999999, 9999999},
        {flatBars({10, 20, 30}), 3, 100, 0},
        {flatBars({50, 50, 50}), 2, 0, 0},
    };
    for (const Case& c : cases) {
        float max = -1, min = -1;
        ASSERT_TRUE(computed<CCCI>(c.bars)->getMaxMinInfo(c.count, 0, max, min));
        EXPECT_NEAR(max, c.max, 1e-3) << c.count;
        EXPECT_NEAR(min, c.min, 1e-3) << c.count;
    }
}

}  // namespace
