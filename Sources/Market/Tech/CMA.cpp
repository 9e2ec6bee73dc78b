/*
 * Rebuilds the four averages over the whole series, reading as floats the close field that the
 * cycle selects.
 */
#include "Market/Tech/CMA.h"

#include "Market/Tech/RunningMean.h"

void CMA::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    const auto price = [&](int32_t k) { return static_cast<float>(bars[k].*close); };
    m_maValue_ = RunningMean::fourMeans<MA_VALUE>(
        bars.size(), {m_nMADays1, m_nMADays2, m_nMADays3, m_nMADays4}, price);
}
