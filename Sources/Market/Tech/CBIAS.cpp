#include "Market/Tech/CBIAS.h"

#include "Market/Tech/RunningMean.h"

namespace {

// A mean of 0 (closes of 0, or rises and falls below 0 that cancel) has no deviation to show:
// 0 rather than a division by zero.
float deviation(float close, float mean)
{
    if (mean == 0.0f)
        return 0.0f;
    return ((close - mean) / mean) * 100.0f;
}

} // namespace

void CBIAS::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    const auto price = [&](int32_t k) { return static_cast<float>(bars[k].*close); };
    RunningMean mean1(m_nBIAS1), mean2(m_nBIAS2), mean3(m_nBIAS3);
    m_biasValue_.assign(bars.size(), BIAS_VALUE{});
    for (int32_t j = 0; j < static_cast<int32_t>(bars.size()); ++j) {
        BIAS_VALUE& value = m_biasValue_[j];
        value.dBIAS1 = deviation(price(j), mean1.next(j, price));
        value.dBIAS2 = deviation(price(j), mean2.next(j, price));
        value.dBIAS3 = deviation(price(j), mean3.next(j, price));
    }
}

bool CBIAS::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const BIAS_VALUE& v) {
        return std::array{v.dBIAS1, v.dBIAS2, v.dBIAS3};
    };
    return rangeOf<float>(std::span(m_biasValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
