/*
 * Checks the highs and lows that WindowExtremes finds for a sliding window against
 * std::max_element and std::min_element over the same window. One object serves every series
 * length, width and first position in turn, so a result must not depend on what an earlier call
 * left in its buffers.
 */
#include "Market/Tech/WindowExtremes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Every width against a walk over each window, from every first position, on values that
// reach both ends of the integers.
TEST(WindowExtremes, MatchesAWalkOverEachWindow)
{
    std::vector<int32_t> values;
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same values on each
    // run.
    uint32_t seed = 7;
    for (size_t i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back(static_cast<int32_t>(seed));
    }
    values[5] = std::numeric_limits<int32_t>::max();
    values[17] = std::numeric_limits<int32_t>::min();
    WindowExtremes extremes;
    for (size_t n = 0; n <= values.size(); n += 3) {
        const std::span<const int32_t> series(values.data(), n);
        for (size_t width = 1; width <= 20; ++width) {
            // With first equal to n the expected result is empty.
            for (size_t first = 0; first <= n; ++first) {
                // Copied: the lows below reuse the same buffers.
                const std::span<const int32_t> held = extremes.highs(series, width, first);
                const std::vector<int32_t> highs(held.begin(), held.end());
                const std::span<const int32_t> lows = extremes.lows(series, width, first);
                ASSERT_EQ(highs.size(), n - first);
                ASSERT_EQ(lows.size(), n - first);
                for (size_t j = first; j < n; ++j) {
                    // Near the start the window is cut: width 5 at j = 2 covers the three values 0
                    // to 2.
                    const size_t length = std::min(width, j + 1);
                    const auto window = series.subspan(j + 1 - length, length);
                    EXPECT_EQ(highs[j - first], *std::max_element(window.begin(), window.end()))
                        << "width " << width << " at " << j;
                    EXPECT_EQ(lows[j - first], *std::min_element(window.begin(), window.end()))
                        << "width " << width << " at " << j;
                }
            }
        }
    }
}

}  // namespace
