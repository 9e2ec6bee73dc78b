#include "Market/Tech/CRSI.h"

#include "Market/Tech/FloatLanes.h"

#include <algorithm>
#include <array>

using namespace FloatLanes;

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

// A move counts for no more than one past 2^24: a window that holds a larger one is past 2^24
// all the same, and the sums of 24 capped moves stay below 2^31.
uint32_t capped(int64_t move)
{
    return static_cast<uint32_t>(std::min(move, kExactInFloat + 1));
}

using Sums = uint32_t __attribute__((vector_size(16)));

Sums sumsAt(const uint32_t* sums)
{
    Sums lanes;
    std::memcpy(&lanes, sums, sizeof lanes);
    return lanes;
}

}  // namespace

void CRSI::calculate(const PriceColumns& prices)
{
    fill(prices.close(), 0);
}

void CRSI::refreshNewest(const PriceColumns& prices)
{
    fill(prices.close(), newestOf(m_rsiValue_.size()));
}

// The rises and falls of each bar's last moves as differences of running sums. Where they stay
// within 2^24 the float walk of the same moves adds them exactly, so the sums give its values
// to the bit; a bar whose sums pass 2^24 is walked.
void CRSI::fill(std::span<const int32_t> close, size_t first)
{
    const size_t n = close.size();
    m_rsiValue_.resize(n);
    const size_t longest = static_cast<size_t>(m_nRSI3);
    const size_t from = std::max<size_t>(first, 1);
    if (from >= n)
        return;
    // m_rises[i] and m_falls[i]: the sums of the capped moves into bars base + 1 to base + i,
    // wrapping at 2^32, which leaves the difference of two sums less than 2^32 apart exact.
    // Padded for the lanes past the newest bar.
    const size_t base = from > longest ? from - longest : 0;
    m_rises.assign(n - base + kLanes - 1, 0);
    m_falls.assign(n - base + kLanes - 1, 0);
    for (size_t k = base + 1; k < n; ++k) {
        const int64_t move = int64_t{close[k]} - int64_t{close[k - 1]};
        m_rises[k - base] = m_rises[k - base - 1] + capped(std::max<int64_t>(move, 0));
        m_falls[k - base] = m_falls[k - base - 1] + capped(std::max<int64_t>(-move, 0));
    }
    m_walked.clear();
    fillPeriod(static_cast<size_t>(m_nRSI1), &RSI_VALUE::dRSI1, from, base);
    fillPeriod(static_cast<size_t>(m_nRSI2), &RSI_VALUE::dRSI2, from, base);
    fillPeriod(longest, &RSI_VALUE::dRSI3, from, base);
    for (const size_t j : m_walked)
        m_rsiValue_[j] = walkedValue(close, j);
}

// One line from bar `from` on, four bars at a time; 0 until the period has its moves. Sums of
// whole numbers are 0 exactly when no move was made.
void CRSI::fillPeriod(size_t period, float RSI_VALUE::*line, size_t from, size_t base)
{
    const size_t n = m_rsiValue_.size();
    for (size_t j = from; j < std::min(period, n); ++j)
        m_rsiValue_[j].*line = 0.0f;
    const LaneBits exact = {kExactInFloat, kExactInFloat, kExactInFloat, kExactInFloat};
    for (size_t j = std::max(from, period); j < n; j += kLanes) {
        const size_t at = j - base;
        const auto up =
            reinterpret_cast<LaneBits>(sumsAt(&m_rises[at]) - sumsAt(&m_rises[at - period]));
        const auto down =
            reinterpret_cast<LaneBits>(sumsAt(&m_falls[at]) - sumsAt(&m_falls[at - period]));
        const LaneBits walked = (up > exact) | (down > exact);
        const Lanes ups = __builtin_convertvector(up, Lanes);
        const Lanes total = ups + __builtin_convertvector(down, Lanes);
        const Lanes value = select(total == 0.0f, Lanes{} + 100.0f, (ups * 100.0f) / total);
        for (size_t l = 0; l < std::min(kLanes, n - j); ++l) {
            m_rsiValue_[j + l].*line = value[l];
            if (walked[l])
                m_walked.push_back(j + l);
        }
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
