#include "Market/Tech/CKDJ.h"

#include "Market/Tech/TechTest.h"

namespace {

using CKDJTest = TechTest;

// Bar 0 spans 0 to 2.000 and closes at its high; bars 1 to 9 span 1.000 to 2.000 and close at
// 1.500. Bars 1 to 8 still see bar 0's low (RSV 75), bar 9 no longer does (RSV 50).
std::shared_ptr<KLineArray> nineBarWindow()
{
    auto bars = TechTest::barsOf({{2000, 0, 2000}});
    for (int i = 1; i <= 9; ++i)
        bars->push_back(TechTest::barsOf({{2000, 1000, 1500}})->front());
    return bars;
}

TEST_F(CKDJTest, SmoothsWhereTheCloseLiesInTheLastNineBars)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t bar;
        float k, d, j;
    };
    const Case cases[] = {
        // Close at the high: RSV 100 from K = D = 50.
        {barsOf({{2000, 1000, 2000}}), 0, 66.666667f, 55.555556f, 88.888889f},
        {barsOf({{2000, 1000, 2000}, {3000, 1000, 1500}}), 1, 52.777778f, 54.629630f, 49.074074f},
        // No spread: RSV 100 whatever the close.
        {barsOf({{1000, 1000, 500}}), 0, 66.666667f, 55.555556f, 88.888889f},
        {nineBarWindow(), 8, 74.674846f, 73.374232f, 77.276076f},
        {nineBarWindow(), 9, 66.449898f, 71.066120f, 57.217452f},
    };
    for (const Case& c : cases) {
        const auto kdj = computed<CKDJ>(c.bars);
        const KDJ_VALUE* value = kdj->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->K, c.k, 1e-3) << c.bar;
        EXPECT_NEAR(value->D, c.d, 1e-3) << c.bar;
        EXPECT_NEAR(value->J, c.j, 1e-3) << c.bar;
    }
}

TEST_F(CKDJTest, RangeOverAllThreeLines)
{
    const auto kdj = computed<CKDJ>(barsOf({{2000, 1000, 2000}, {3000, 1000, 1500}}));
    float max = -1, min = -1;
    ASSERT_TRUE(kdj->getMaxMinInfo(2, 0, max, min));
    EXPECT_NEAR(max, 88.888889f, 1e-4);
    EXPECT_NEAR(min, 49.074074f, 1e-4);
}

}  // namespace
