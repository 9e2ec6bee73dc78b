#include "Market/Tech/CRSI.h"

#include <algorithm>

namespace {

// No move at all counts as all rises.
float strength(float up, float down)
{
    if (static_cast<double>(up + down) < 0.0001)
        return 100.0f;
    return (up * 100.0f) / (up + down);
}

} // namespace

void CRSI::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    m_rsiValue_.assign(bars.size(), RSI_VALUE{});
    for (size_t j = 1; j < bars.size(); ++j)
        m_rsiValue_[j] = valueAtBar(bars, j, close);
}

// Walks the moves back from bar j, newest first; each period takes its value when the walk
// has counted that many moves, and a period longer than the history keeps 0. The differences
// are taken in 64 bits so that no pair of prices overflows.
RSI_VALUE CRSI::valueAtBar(std::span<const KLineItem> bars, size_t j,
                           int32_t KLineItem::*close) const
{
    RSI_VALUE value;
    float up = 0.0f, down = 0.0f;
    int32_t moves = 0;
    for (size_t k = j; k >= 1 && moves < m_nRSI3; --k) {
        // Adding 0 leaves a sum as it was, so both sums take every move: no branch to
        // mispredict on a walk of random ups and downs.
        const int64_t move = int64_t{bars[k].*close} - int64_t{bars[k - 1].*close};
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
    return rangeOf<float>(std::span(m_rsiValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
