#include "Market/Tech/CDMA.h"

namespace {

// The AMA length is fixed, whatever the short period.
constexpr size_t kAMADays = 10;

// A float sum of the window, oldest first, from 0: each bar's average is summed afresh so its
// rounding does not depend on the bars before the window.
float windowMean(std::span<const KLineItem> window, int32_t KLineItem::*close)
{
    float sum = 0.0f;
    for (const KLineItem& bar : window)
        sum += static_cast<float>(bar.*close);
    return sum / static_cast<float>(window.size());
}

} // namespace

void CDMA::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    const size_t shortDays = static_cast<size_t>(m_nDMA1);
    const size_t longDays = static_cast<size_t>(m_nDMA2);
    m_DMAValue_.assign(bars.size(), DMA_VALUE{});
    // Both averages wait for the long period; the AMA waits for ten differences after it.
    for (size_t j = longDays; j < bars.size(); ++j) {
        const float ma1 = windowMean(bars.subspan(j + 1 - shortDays, shortDays), close);
        const float ma2 = windowMean(bars.subspan(j + 1 - longDays, longDays), close);
        DMA_VALUE& value = m_DMAValue_[j];
        value.m_fDDDVal = (ma1 - ma2) / 100.0f;
        if (j < longDays + kAMADays)
            continue;
        float earlier = 0.0f;
        for (size_t k = j + 1 - kAMADays; k < j; ++k)
            earlier += m_DMAValue_[k].m_fDDDVal;
        value.m_fAMAVal = (value.m_fDDDVal + earlier) / static_cast<float>(kAMADays);
    }
}

bool CDMA::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const DMA_VALUE& v) { return std::array{v.m_fDDDVal, v.m_fAMAVal}; };
    return rangeOf<float>(std::span(m_DMAValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
