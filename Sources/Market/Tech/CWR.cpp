#include "Market/Tech/CWR.h"

#include <algorithm>

void CWR::calculate(const PriceColumns& prices) { fill(prices, 0); }

void CWR::refreshNewest(const PriceColumns& prices) { fill(prices, newestOf(m_WRValue_.size())); }

void CWR::fill(const PriceColumns& prices, size_t first)
{
    m_WRValue_.resize(prices.size());
    fillLine(prices, first, m_nWR1, m_WRValue_, &WR_VALUE::m_fWRVal1);
    fillLine(prices, first, m_nWR2, m_WRValue_, &WR_VALUE::m_fWRVal2);
}

// 0 until a bar has a full period behind it (the bar closing the first full window included),
// and 0 for a close at the high. A window whose highest high equals its lowest low has no
// spread: 0 too, as the KDJ of such a window reads as closing at its high. The differences are
// taken in 64 bits so that no pair of prices overflows.
void CWR::fillLine(const PriceColumns& prices, size_t first, int32_t period,
                   std::span<WR_VALUE> records, float WR_VALUE::*line)
{
    const size_t n = static_cast<size_t>(period);
    const size_t from = std::max(first, n);
    for (size_t j = first; j < std::min(from, records.size()); ++j)
        records[j].*line = 0.0f;
    if (from >= records.size())
        return;
    const std::span<const int32_t> highs = m_highs.highs(prices.high(), n, from);
    const std::span<const int32_t> lows = m_lows.lows(prices.low(), n, from);
    const std::span<const int32_t> close = prices.close();
    for (size_t j = from; j < records.size(); ++j) {
        const int32_t high = highs[j - from];
        const int32_t low = lows[j - from];
        float value = 0.0f;
        if (close[j] != high && high != low) {
            const double below = static_cast<float>(int64_t{high} - close[j]);
            const double spread = static_cast<float>(int64_t{high} - low);
            value = static_cast<float>((below * 100.0) / spread);
        }
        records[j].*line = value;
    }
}

bool CWR::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const WR_VALUE& v) { return std::array{v.m_fWRVal1, v.m_fWRVal2}; };
    return rangeOf<float>(std::span(m_WRValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
