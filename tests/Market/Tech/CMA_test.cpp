#include "Market/Tech/CMA.h"

#include "Market/Tech/TechTest.h"

namespace {

using CMATest = TechTest;

// Before a period fills, its average is over all bars so far.
TEST_F(CMATest, AveragesTheCloseOverFiveTenTwentyAndThirtyBars)
{
    struct Case {
        std::vector<int32_t> closes;
        int32_t bar;
        float ma1, ma2, ma3, ma4;
    };
    std::vector<int32_t> rising(31);
    for (int32_t i = 0; i < 31; ++i)
        rising[i] = 10 * (i + 1);
    const Case cases[] = {
        {{1234}, 0, 1234, 1234, 1234, 1234},
        {{100, 200, 600}, 2, 300, 300, 300, 300},
        {{10, 20, 30, 40, 50, 60}, 5, 40, 35, 35, 35},
        {rising, 30, 290, 265, 215, 165},
        // The running sum is never rebuilt: 2^24 + 1 rounds back to 2^24, so the window of
        // five ones that follows averages 0.
        {{16777216, 1, 1, 1, 1, 1}, 5, 0, 16777216.0f / 6, 16777216.0f / 6, 16777216.0f / 6},
    };
    for (const Case& c : cases) {
        const auto ma = computed<CMA>(flatBars(c.closes));
        const MA_VALUE* value = ma->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->dMA1, c.ma1) << "bar " << c.bar;
        EXPECT_EQ(value->dMA2, c.ma2) << "bar " << c.bar;
        EXPECT_EQ(value->dMA3, c.ma3) << "bar " << c.bar;
        EXPECT_EQ(value->dMA4, c.ma4) << "bar " << c.bar;
    }
}

}  // namespace
