#include "Market/Tech/CRSI.h"

#include <algorithm>
#include <array>

namespace {

// No move at all counts as all rises.
float strength(float up, float down)
{
    if (static_cast<double>(up + down) < 0.0001)
        return 100.0f;
    return (up * 100.0f) / (up + down);
}

// Whole numbers up to 2^24 are exact in a float, and so is every partial sum of whole numbers
// of one sign whose total stays within it.
constexpr int64_t kExactInFloat = int64_t{1} << 24;

}  // namespace

void CRSI::calculate(const PriceColumns& prices)
{
    fill(prices.close(), 0);
}

void CRSI::refreshNewest(const PriceColumns& prices)
{
    fill(prices.close(), newestOf(m_rsiValue_.size()));
}

// The rises and falls of each bar's last moves as differences of running 64-bit sums. Where
// they stay within 2^24 the float walk of the same moves adds them exactly, so the sums give
// its values to the bit; a bar whose sums pass 2^24 is walked.
void CRSI::fill(std::span<const int32_t> close, size_t first)
{
    const size_t n = close.size();
    m_rsiValue_.resize(n);
    const size_t longest = static_cast<size_t>(m_nRSI3);
    const size_t from = std::max<size_t>(first, 1);
    if (from >= n)
        return;
    // m_rises[i] and m_falls[i]: the sums of the moves into bars base + 1 to base + i.
    const size_t base = from > longest ? from - longest : 0;
    m_rises.assign(n - base, 0);
    m_falls.assign(n - base, 0);
    for (size_t k = base + 1; k < n; ++k) {
        const int64_t move = int64_t{close[k]} - int64_t{close[k - 1]};
        m_rises[k - base] = m_rises[k - base - 1] + std::max<int64_t>(move, 0);
        m_falls[k - base] = m_falls[k - base - 1] + std::max<int64_t>(-move, 0);
    }
    const std::array<size_t, 3> periods{
        static_cast<size_t>(m_nRSI1), static_cast<size_t>(m_nRSI2), longest};
    for (size_t j = from; j < n; ++j) {
        std::array<float, 3> values{};
        bool exact = true;
        for (size_t p = 0; p < periods.size(); ++p) {
            if (j < periods[p])
                continue;
            const int64_t up = m_rises[j - base] - m_rises[j - base - periods[p]];
            const int64_t down = m_falls[j - base] - m_falls[j - base - periods[p]];
            exact = exact && up <= kExactInFloat && down <= kExactInFloat;
            values[p] = strength(static_cast<float>(up), static_cast<float>(down));
        }
        m_rsiValue_[j] = exact ? RSI_VALUE{values[0], values[1], values[2]} : walkedValue(close, j);
    }
}

// Walks the moves back from bar j, newest first; each period takes its value when the walk
// has counted that many moves, and a period longer than the history keeps 0. The differences
// are taken in 64 bits so that no pair of prices overflows.
RSI_VALUE CRSI::walkedValue(std::span<const int32_t> close, size_t j) const
{
    RSI_VALUE value;
    float up = 0.0f, down = 0.0f;
    int32_t moves = 0;
    for (size_t k = j; k >= 1 && moves < m_nRSI3; --k) {
        // Adding 0 leaves a sum as it was, so both sums take every move: no branch to
        // mispredict on a walk of random ups and downs.
        const int64_t move = int64_t{close[k]} - int64_t{close[k - 1]};
        up = static_cast<float>(std::max<int64_t>(move, 0)) + up;
        down = static_cast<float>(std::max<int64_t>(-move, 0)) + down;
        ++moves;
        if (moves == m_nRSI1)
            value.dRSI1 = strength(up, down);
        if (moves == m_nRSI2)
            value.dRSI2 = strength(up, down);
        if (moves == m_nRSI3)
            value.dRSI3 = strength(up, down);
    }
    return value;
}

bool CRSI::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const RSI_VALUE& v) { return std::array{v.dRSI1, v.dRSI2, v.dRSI3}; };
    return rangeOf<float>(
        std::span(m_rsiValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
