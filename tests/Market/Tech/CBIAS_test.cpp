/*
 * Runs the bias calculator over short close series and compares its three lines at chosen bars,
 * then the range over the newest bars. The series are short enough to work out by hand and include
 * means of zero, where a division would not be finite.
 */
#include "Market/Tech/CBIAS.h"

#include "Market/Tech/TechTest.h"

#include <cmath>

namespace {

using CBIASTest = TechTest;

// The close's distance from its 6, 12 and 24-bar mean in percent; a zero mean shows 0.
TEST_F(CBIASTest, DeviationFromTheMovingAverageInPercent)
{
    struct Case {
        std::vector<int32_t> closes;
        int32_t bar;
        float bias1, bias2, bias3;
    };
    // For closes 100 and 200 the mean is 150, and (200 - 150) / 150 gives 33.33 percent.
    const Case cases[] = {
        {{1234}, 0, 0, 0, 0},
        {{100, 200, 600}, 1, 33.333333f, 33.333333f, 33.333333f},
        {{100, 200, 600}, 2, 100, 100, 100},
        // Bar 6's 6-bar mean leaves bar 0 out: (10 x 5 + 70) / 6 = 20.
        {{40, 10, 10, 10, 10, 10, 70}, 6, 250, 206.25f, 206.25f},
        {{0, 0, 0}, 2, 0, 0, 0},
        {{100, -100}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto bias = computed<CBIAS>(flatBars(c.closes));
        const BIAS_VALUE* value = bias->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->dBIAS1, c.bias1, 1e-4) << c.bar;
        EXPECT_NEAR(value->dBIAS2, c.bias2, 1e-4) << c.bar;
        EXPECT_NEAR(value->dBIAS3, c.bias3, 1e-4) << c.bar;
        EXPECT_TRUE(std::isfinite(value->dBIAS1));
    }
}

TEST_F(CBIASTest, RangeOverAllThreeLines)
{
    const auto bias = computed<CBIAS>(flatBars({40, 10, 10, 10, 10, 10, 70}));
    float max = -1, min = -1;
    ASSERT_TRUE(bias->getMaxMinInfo(3, 0, max, min));
    EXPECT_NEAR(max, 250, 1e-4);
    // The range covers bars 4 to 6 only: bar 4 has mean 80 / 5 = 16 and (10 - 16) / 16 = -37.5
    // percent, while bar 1 at -60 stays outside.
    EXPECT_NEAR(min, -37.5f, 1e-4);
}

}  // namespace
