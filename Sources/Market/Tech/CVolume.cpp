#include "Market/Tech/CVolume.h"

#include "Market/Tech/RunningMean.h"

#include <limits>

// Volumes have no ex-rights form, so the cycle does not matter.
void CVolume::calculate(int32_t)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto volume = [&](int32_t k) { return static_cast<float>(bars[k].vol); };
    m_VolValue_ = RunningMean::fourMeans<VOL_VALUE>(
        bars.size(), {m_nVolDays1, m_nVolDays2, m_nVolDays3, m_nVolDays4}, volume);
}

bool CVolume::getMaxMinInfo(int32_t count, int32_t offset, int32_t& max, int32_t& min) const
{
    const auto volume = [](const KLineItem& bar) { return std::array{bar.vol}; };
    const std::span<const KLineItem> held = bars();
    int32_t hi = 0;
    int32_t lo = 0;
    if (!rangeOf<int32_t>(held.first(std::min(held.size(), m_VolValue_.size())), count, offset, volume,
                          Seed::FirstRecord, 0, 0, hi, lo))
        return false;
    // A flat range is opened by one unit upwards, or downwards at the top of the integers.
    if (hi == lo && lo < std::numeric_limits<int32_t>::max())
        ++hi;
    else if (hi == lo)
        --lo;
    max = hi;
    min = lo;
    return true;
}
