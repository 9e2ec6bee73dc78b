#include "Market/Tech/CMA.h"

#include "Market/Tech/RunningMean.h"

void CMA::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    const auto price = [&](int32_t k) { return static_cast<float>(bars[k].*close); };
    RunningMean ma1(m_nMADays1), ma2(m_nMADays2), ma3(m_nMADays3), ma4(m_nMADays4);
    m_maValue_.assign(bars.size(), MA_VALUE{});
    for (int32_t j = 0; j < static_cast<int32_t>(bars.size()); ++j) {
        MA_VALUE& value = m_maValue_[j];
        value.dMA1 = ma1.next(j, price);
        value.dMA2 = ma2.next(j, price);
        value.dMA3 = ma3.next(j, price);
        value.dMA4 = ma4.next(j, price);
    }
}
