#include "Market/Tech/CBOLL.h"

#include "Market/Tech/TechTest.h"

namespace {

using CBOLLTest = TechTest;

// n bars alternating between two prices, the first one `even`.
std::shared_ptr<KLineArray> alternating(size_t n, int32_t even, int32_t odd)
{
    std::vector<int32_t> closes(n);
    for (size_t i = 0; i < n; ++i)
        closes[i] = i % 2 == 0 ? even : odd;
    return TechTest::flatBars(closes);
}

// Bands in price units (digits 2: a hundredth); the window of bar 26 is bars 1 to 26 and the
// bars before it are all zero. Wide prices and wide spreads overflow no 32-bit sum.
TEST_F(CBOLLTest, BandsTwoDeviationsAroundTheTwentySixBarMean)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t bar;
        float mid, upper, lower;
    };
    const Case cases[] = {
        {alternating(27, 100, 300), 25, 0, 0, 0},
        {alternating(27, 100, 300), 26, 2, 4, 0},
        {alternating(27, 1000, 300), 26, 6.5f, 13.5f, -0.5f},
        {flatBars(std::vector<int32_t>(27, 1234)), 26, 12.34f, 12.34f, 12.34f},
        // The price sum reaches 2.6e9 and the squared deviations 2.6e9.
        {flatBars(std::vector<int32_t>(27, 100000000)), 26, 1000000, 1000000, 1000000},
        {alternating(27, 0, 20000), 26, 100, 300, -100},
    };
    setSecurity(1, 2, 2);
    for (const Case& c : cases) {
        const auto boll = computed<CBOLL>(c.bars);
        const BOLL_VALUE* value = boll->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_FLOAT_EQ(value->m_fMidVal, c.mid) << c.bar;
        EXPECT_FLOAT_EQ(value->m_fUpperVal, c.upper) << c.bar;
        EXPECT_FLOAT_EQ(value->m_fLowerVal, c.lower) << c.bar;
    }
}

TEST_F(CBOLLTest, ScaledByTheCurrentSecuritysDigits)
{
    for (const auto& [digits, mid] : {std::pair{0, 1234.0f}, {3, 1.234f}}) {
        setSecurity(1, 2, digits);
        EXPECT_FLOAT_EQ(
            computed<CBOLL>(flatBars(std::vector<int32_t>(27, 1234)))->m_BollValue()[26].m_fMidVal,
            mid);
    }
}

// The zero bars before the first full window, and a lower band at 0, never set the minimum.
TEST_F(CBOLLTest, RangeIgnoresZeroMinimums)
{
    struct Case {
        std::shared_ptr<KLineArray> bars;
        int32_t count, offset;
        float max, min;
    };
    const Case cases[] = {
        {alternating(30, 1000, 300), 3, 27, 0, 999999},
        {alternating(30, 1000, 300), 0, 0, 0, 999999},
        {alternating(30, 1000, 300), 2, 3, 13.5f, -0.5f},
        {alternating(30, 1000, 300), 4, 0, 13.5f, -0.5f},
        {alternating(30, 100, 300), 4, 0, 4, 999999},
    };
    setSecurity(1, 2, 2);
    for (const Case& c : cases) {
        float max = -1, min = -1;
        ASSERT_TRUE(computed<CBOLL>(c.bars)->getMaxMinInfo(c.count, c.offset, max, min));
        EXPECT_FLOAT_EQ(max, c.max) << c.count << "," << c.offset;
        EXPECT_FLOAT_EQ(min, c.min) << c.count << "," << c.offset;
    }
}

TEST_F(CBOLLTest, TextsInTheSecuritysPriceFormat)
{
    setSecurity(1, 2, 2);
    const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
    EXPECT_EQ((BOLL_VALUE{2, 4.126f, 0}.getStrMidVal(format)), "2.00");
    EXPECT_EQ((BOLL_VALUE{2, 4.126f, 0}.getStrUpperVal(format)), "4.13");
    EXPECT_EQ((BOLL_VALUE{2, 4.126f, 0}.getStrLowerVal(format)), "");
}

}  // namespace
