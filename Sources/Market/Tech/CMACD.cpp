#include "Market/Tech/CMACD.h"

namespace {

// One step of an exponential average in the charts' float arithmetic: the newest value enters
// twice over (days + 1), written out as the sum of two quotients.
float smooth(int32_t days, float previous, float newest)
{
    const float weight = static_cast<float>(days + 1);
    return (static_cast<float>(days - 1) * previous) / weight + (newest + newest) / weight;
}

} // namespace

void CMACD::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    m_macdValue_.assign(bars.size(), MACD_VALUE{});
    float ema1 = 0, ema2 = 0, dea = 0;
    for (size_t j = 0; j < bars.size(); ++j) {
        // A fixed 1000 whatever the security's digits.
        const float p = static_cast<float>(bars[j].*close) / 1000.0f;
        float dif = 0;
        if (j == 0) {
            ema1 = p;
            ema2 = p;
            dif = p - p;
            dea = dif;
        } else {
            ema1 = smooth(m_nEMA1Days, ema1, p);
            ema2 = smooth(m_nEMA2Days, ema2, p);
            dif = ema1 - ema2;
            dea = smooth(m_nDIFDays, dea, dif);
        }
        m_macdValue_[j] = MACD_VALUE{ema1, ema2, dif, dea};
    }
}

bool CMACD::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const MACD_VALUE& v) {
        const float bar = v.dDIF - v.dDEA;
        return std::array{v.dDIF, v.dDEA, bar + bar};
    };
    return rangeOf<float>(std::span(m_macdValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
