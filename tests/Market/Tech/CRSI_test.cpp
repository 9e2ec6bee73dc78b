#include "Market/Tech/CRSI.h"

#include "Market/Tech/TechTest.h"

namespace {

using CRSITest = TechTest;

std::vector<int32_t> steps(int32_t from, int32_t step, size_t n)
{
    std::vector<int32_t> closes(n);
    for (size_t i = 0; i < n; ++i)
        closes[i] = from + step * static_cast<int32_t>(i);
    return closes;
}

// Each bar sums its own last 6, 12 and 24 moves; a period longer than the history keeps 0 and
// no move at all counts as all rises.
TEST_F(CRSITest, ShareOfRisesInTheLastMoves)
{
    struct Case {
        std::vector<int32_t> closes;
        int32_t bar;
        float rsi1, rsi2, rsi3;
    };
    const Case cases[] = {
        {steps(10, 1, 7), 5, 0, 0, 0},
        {steps(10, 1, 7), 6, 100, 0, 0},
        {steps(100, -1, 7), 6, 0, 0, 0},
        {steps(10, 0, 7), 6, 100, 0, 0},
        {{10, 12, 11, 13, 12, 14, 13}, 6, 66.666667f, 0, 0},
        {steps(10, 1, 13), 11, 100, 0, 0},
        {steps(10, 1, 13), 12, 100, 100, 0},
        // Six falls of 1 after six rises of 2: 0 over 6 moves, 12 / 18 over 12.
        {{0, 2, 4, 6, 8, 10, 12, 11, 10, 9, 8, 7, 6}, 12, 0, 66.666667f, 0},
        {steps(50, -1, 25), 24, 0, 0, 0},
        {{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
             12},
            24, 0, 0, 66.666667f},
    };
    for (const Case& c : cases) {
        const auto rsi = computed<CRSI>(flatBars(c.closes));
        const RSI_VALUE* value = rsi->getValue(c.bar);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->dRSI1, c.rsi1, 1e-4) << c.bar;
        EXPECT_NEAR(value->dRSI2, c.rsi2, 1e-4) << c.bar;
        EXPECT_NEAR(value->dRSI3, c.rsi3, 1e-4) << c.bar;
    }
}

// Moves between the extremes of 32-bit prices stay exact in sign and finite.
TEST_F(CRSITest, ExtremePricesDoNotOverflowTheMoves)
{
    std::vector<int32_t> closes(7, INT32_MIN);
    closes[6] = INT32_MAX;
    const auto rsi = computed<CRSI>(flatBars(closes));
    EXPECT_EQ(rsi->getValue(6)->dRSI1, 100);
}

TEST_F(CRSITest, RangeOverAllThreeLines)
{
    const auto rsi = computed<CRSI>(flatBars({10, 12, 11, 13, 12, 14, 13}));
    float max = -1, min = -1;
    ASSERT_TRUE(rsi->getMaxMinInfo(2, 0, max, min));
    EXPECT_NEAR(max, 66.666667f, 1e-4);
    EXPECT_EQ(min, 0);
}

}  // namespace
