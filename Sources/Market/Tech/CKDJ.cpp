#include "Market/Tech/CKDJ.h"

void CKDJ::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const PriceFields fields = priceFields(cycle);
    const size_t span = static_cast<size_t>(m_nRSVDays - 1.0f);
    m_kdjValue_.assign(bars.size(), KDJ_VALUE{});
    float k = 50.0f, d = 50.0f;
    for (size_t j = 0; j < bars.size(); ++j) {
        const size_t m = static_cast<float>(j) >= m_nRSVDays ? span : j;
        const float value = rsv(bars.subspan(j - m, m + 1), fields);
        k = ((m_nKDays - 1.0f) * k) / m_nKDays + value / m_nKDays;
        d = ((m_nDDays - 1.0f) * d) / m_nDDays + k / m_nDDays;
        m_kdjValue_[j] = KDJ_VALUE{k, d, k * 3.0f + d * -2.0f};
    }
}

// Where the window's newest close lies between its highest high and lowest low, in percent;
// a window without any spread counts as closing at its high.
float CKDJ::rsv(std::span<const KLineItem> window, const PriceFields& fields) const
{
    float high = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < window.size(); ++i) {
        const float h = static_cast<float>(window[i].*fields.high) / 1000.0f;
        const float l = static_cast<float>(window[i].*fields.low) / 1000.0f;
        if (h > high)
            high = h;
        if (i == 0 || l < low)
            low = l;
    }
    if (static_cast<double>(high - low) < 0.0001)
        return 100.0f;
    const float close = static_cast<float>(window.back().*fields.close) / 1000.0f;
    return ((close - low) * 100.0f) / (high - low);
}

bool CKDJ::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const KDJ_VALUE& v) { return std::array{v.K, v.D, v.J}; };
    return rangeOf<float>(std::span(m_kdjValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
