#include "Market/Tech/CVolume.h"

#include <limits>

bool CVolume::getMaxMinInfo(int32_t count, int32_t offset, int32_t& max, int32_t& min) const
{
    const auto volume = [](const KLineItem& bar) { return std::array{bar.vol}; };
    const std::span<const KLineItem> held = bars();
    int32_t hi = 0;
    int32_t lo = 0;
    if (!rangeOf<int32_t>(held.first(std::min(held.size(), m_VolValue().size())), count, offset,
            volume, Seed::FirstRecord, 0, 0, hi, lo))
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
