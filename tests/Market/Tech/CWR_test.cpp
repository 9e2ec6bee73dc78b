#include "Market/Tech/CWR.h"

#include "Market/Tech/TechTest.h"

#include <cmath>

namespace {

using CWRTest = TechTest;

// A far first bar, then bars spanning `low` to `high` and closing at 150, the last closing at
// `lastClose`.
std::shared_ptr<KLineArray> tail(size_t n, int32_t high, int32_t low, int32_t lastClose)
{
    auto bars = TechTest::barsOf({{1000, 0, 500}});
    bars->resize(n);
    for (size_t i = 1; i < n; ++i) {
        (*bars)[i].high = high;
        (*bars)[i].low = low;
        (*bars)[i].close = i + 1 == n ? lastClose : 150;
    }
    return bars;
}

// Bar 14 is the first with a 14-bar value and reads bars 1 to 14, bar 28 the first with a
// 28-bar value. A window without spread shows 0 rather than dividing by zero.
TEST_F(CWRTest, DistanceOfTheCloseBelowTheHighestHigh)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t bar;
        float wr1, wr2;
    };
    const Case cases[] = {
        {tail(15, 200, 100, 150), 13, 0, 0},
        {tail(15, 200, 100, 150), 14, 50, 0},
        {tail(15, 200, 100, 100), 14, 100, 0},
        {tail(15, 200, 100, 200), 14, 0, 0},
        {tail(15, 100, 100, 90), 14, 0, 0},
        {tail(29, 200, 100, 120), 27, 50, 0},
        {tail(29, 200, 100, 120), 28, 80, 80},
    };
    for (const Case& c : cases) {
        const auto wr = computed<CWR>(c.bars);
        const WR_VALUE* value = wr->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_FLOAT_EQ(value->m_fWRVal1, c.wr1) << c.bar;
        EXPECT_FLOAT_EQ(value->m_fWRVal2, c.wr2) << c.bar;
        EXPECT_TRUE(std::isfinite(value->m_fWRVal1));
    }
}

TEST_F(CWRTest, RangeCountsTheEarlyZeros)
{
    const auto wr = computed<CWR>(tail(15, 200, 100, 150));
    float max = -1, min = -1;
    ASSERT_TRUE(wr->getMaxMinInfo(2, 0, max, min));
    EXPECT_EQ(max, 50);
    EXPECT_EQ(min, 0);
}

}  // namespace
