#include "Market/Tech/CWR.h"

#include <algorithm>

void CWR::calculate(const PriceColumns& prices)
{
    fill(prices, 0);
}

void CWR::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_WRValue_.size()));
}

// 0 until a bar has a full period behind it (the bar closing the first full window included),
// and 0 for a close at the high. A window whose highest high equals its lowest low has no
// spread: 0 too, as the KDJ of such a window reads as closing at its high. The differences are
// taken in 64 bits so that no pair of prices overflows.
void CWR::fill(const PriceColumns& prices, size_t first)
{
    const size_t n = prices.size();
    const size_t shortDays = static_cast<size_t>(m_nWR1);
    const size_t fromShort = std::max(first, shortDays);
    const size_t fromLong = std::max(first, static_cast<size_t>(m_nWR2));
    m_WRValue_.resize(n);
    for (size_t j = first; j < std::min(fromShort, n); ++j)
        m_WRValue_[j].m_fWRVal1 = 0.0f;
    for (size_t j = first; j < std::min(fromLong, n); ++j)
        m_WRValue_[j].m_fWRVal2 = 0.0f;
    // The short windows' extremes from the first one either line reads: entry j - base is the
    // window that ends at bar j.
    const size_t base = std::min(fromShort, fromLong - shortDays);
    if (base >= n)
        return;
    const std::span<const int32_t> highs = m_highs.highs(prices.high(), shortDays, base);
    const std::span<const int32_t> lows = m_lows.lows(prices.low(), shortDays, base);
    const std::span<const int32_t> close = prices.close();
    const auto percent = [&close](size_t j, int32_t high, int32_t low) {
        if (close[j] == high || high == low)
            return 0.0f;
        const double below = static_cast<float>(int64_t{high} - close[j]);
        const double spread = static_cast<float>(int64_t{high} - low);
        return static_cast<float>((below * 100.0) / spread);
    };
    for (size_t j = fromShort; j < n; ++j)
        m_WRValue_[j].m_fWRVal1 = percent(j, highs[j - base], lows[j - base]);
    for (size_t j = fromLong; j < n; ++j) {
        const size_t recent = j - base, earlier = j - shortDays - base;
        m_WRValue_[j].m_fWRVal2 = percent(
            j, std::max(highs[recent], highs[earlier]), std::min(lows[recent], lows[earlier]));
    }
}

bool CWR::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const WR_VALUE& v) { return std::array{v.m_fWRVal1, v.m_fWRVal2}; };
    return rangeOf<float>(
        std::span(m_WRValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
