#include "Market/Tech/CWR.h"

#include <limits>

void CWR::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const PriceFields fields = priceFields(cycle);
    m_WRValue_.assign(bars.size(), WR_VALUE{});
    for (size_t j = 0; j < bars.size(); ++j) {
        m_WRValue_[j].m_fWRVal1 = valueOver(bars, j, m_nWR1, fields);
        m_WRValue_[j].m_fWRVal2 = valueOver(bars, j, m_nWR2, fields);
    }
}

// 0 until a bar has a full period behind it (the bar closing the first full window included),
// and 0 for a close at the high. A window whose highest high equals its lowest low has no
// spread: 0 too, as the KDJ of such a window reads as closing at its high. The differences are
// taken in 64 bits so that no pair of prices overflows.
float CWR::valueOver(std::span<const KLineItem> bars, size_t j, int32_t period,
                     const PriceFields& fields)
{
    const size_t n = static_cast<size_t>(period);
    if (j < n)
        return 0.0f;
    int32_t high = std::numeric_limits<int32_t>::min();
    int32_t low = std::numeric_limits<int32_t>::max();
    for (const KLineItem& bar : bars.subspan(j + 1 - n, n)) {
        high = std::max(high, bar.*fields.high);
        low = std::min(low, bar.*fields.low);
    }
    const int32_t close = bars[j].*fields.close;
    if (close == high || high == low)
        return 0.0f;
    const double below = static_cast<float>(int64_t{high} - close);
    const double spread = static_cast<float>(int64_t{high} - low);
    return static_cast<float>((below * 100.0) / spread);
}

bool CWR::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const WR_VALUE& v) { return std::array{v.m_fWRVal1, v.m_fWRVal2}; };
    return rangeOf<float>(std::span(m_WRValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
