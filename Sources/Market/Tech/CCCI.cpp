#include "Market/Tech/CCCI.h"

#include "Market/Tech/RunningMean.h"

#include <cmath>

void CCCI::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const PriceFields fields = priceFields(cycle);
    // (high + low + close) / 3, truncated toward zero; summed in 64 bits so that no prices
    // overflow it.
    std::vector<float> typical(bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        const KLineItem& bar = bars[k];
        const int64_t sum = int64_t{bar.*fields.high} + bar.*fields.low + bar.*fields.close;
        typical[k] = static_cast<float>(sum / 3);
    }
    const auto tp = [&](int32_t k) { return typical[static_cast<size_t>(k)]; };
    const size_t days = static_cast<size_t>(m_nDays);
    RunningMean average(static_cast<int32_t>(days));
    m_cciValue_.assign(bars.size(), CCI_VALUE{});
    for (size_t j = 0; j < bars.size(); ++j) {
        const float mean = average.next(static_cast<int32_t>(j), tp);
        const size_t covered = std::min(j + 1, days);
        m_cciValue_[j].dCCI = index(std::span(typical).subspan(j + 1 - covered, covered), mean);
    }
}

// The newest typical price against the mean, over the mean deviation of the bars the mean
// covers, summed newest first. Where every typical price equals the mean (always at the first
// bar) there is no deviation and no distance: 0 rather than a division by zero.
float CCCI::index(std::span<const float> typical, float mean) const
{
    float total = 0.0f;
    for (size_t k = typical.size(); k-- > 0;)
        total = std::fabs(typical[k] - mean) + total;
    const float deviation = total / static_cast<float>(typical.size());
    if (deviation == 0.0f)
        return 0.0f;
    return (typical.back() - mean) / (m_dQuotiety * deviation);
}

bool CCCI::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const CCI_VALUE& v) { return std::array{v.dCCI}; };
    return rangeOf<float>(std::span(m_cciValue_), count, offset, lines, Seed::StartValues,
                          -9999999.0f, 9999999.0f, max, min);
}
