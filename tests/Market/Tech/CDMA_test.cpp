#include "Market/Tech/CDMA.h"

#include "Market/Tech/TechTest.h"

namespace {

using CDMATest = TechTest;

std::shared_ptr<KLineArray> priced(size_t n, int32_t (*price)(int32_t))
{
    std::vector<int32_t> closes(n);
    for (size_t i = 0; i < n; ++i)
        closes[i] = price(static_cast<int32_t>(i));
    return TechTest::flatBars(closes);
}

int32_t linear(int32_t k)
{
    return 100 * k;
}
int32_t square(int32_t k)
{
    return k * k;
}

// DDD waits for the 50-bar average, AMA for ten DDD values after it. With prices k^2 the
// difference of the 10- and 50-bar means is (40k - 780) / 100.
TEST_F(CDMATest, DifferenceOfTheTenAndFiftyBarMeansAndItsTenBarMean)
{
    struct Case {
        int32_t (*price)(int32_t);
        int32_t bar;
        float ddd, ama;
    };
    const Case cases[] = {
        {linear, 49, 0, 0},
        {linear, 50, 20, 0},
        {linear, 59, 20, 0},
        {linear, 60, 20, 20},
        {square, 50, 12.2f, 0},
        {square, 59, 15.8f, 0},
        {square, 60, 16.2f, 14.4f},
        {square, 70, 20.2f, 18.4f},
    };
    for (const Case& c : cases) {
        const auto dma = computed<CDMA>(priced(71, c.price));
        const DMA_VALUE* value = dma->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->m_fDDDVal, c.ddd, 1e-4) << c.bar;
        EXPECT_NEAR(value->m_fAMAVal, c.ama, 1e-4) << c.bar;
    }
}

// The zero AMA of the bars before 60 counts in the range.
TEST_F(CDMATest, RangeCountsTheEarlyZeros)
{
    const auto dma = computed<CDMA>(priced(61, linear));
    float max = -1, min = -1;
    ASSERT_TRUE(dma->getMaxMinInfo(11, 0, max, min));
    EXPECT_EQ(max, 20);
    EXPECT_EQ(min, 0);
    ASSERT_TRUE(dma->getMaxMinInfo(1, 0, max, min));
    EXPECT_EQ(max, 20);
    EXPECT_EQ(min, 20);
}

}  // namespace
