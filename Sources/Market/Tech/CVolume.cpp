/*
 * Averages the volumes and copies them in the same call, so that the pane's range is later read
 * without the columns.
 */
#include "Market/Tech/CVolume.h"

#include <algorithm>
#include <limits>

void CVolume::calculate(const PriceColumns& prices)
{
    m_lines.calculate(prices.volume());
    m_volumes.assign(prices.volume().begin(), prices.volume().end());
}

void CVolume::refreshNewest(const PriceColumns& prices)
{
    m_lines.refreshNewest(prices.volume());
    // Capped at the columns' size, so that a series now shorter than the copy is not read past its
    // end.
    const size_t from = std::min(newestOf(m_volumes.size()), prices.size());
    m_volumes.resize(from);
    m_volumes.insert(
        m_volumes.end(), prices.volume().begin() + std::ptrdiff_t(from), prices.volume().end());
}

bool CVolume::getMaxMinInfo(int32_t count, int32_t offset, int32_t& max, int32_t& min) const
{
    const auto volume = [](int32_t bar) { return std::array{bar}; };
    int32_t hi = 0;
    int32_t lo = 0;
    // On failure max and min keep the caller's values.
    if (!rangeOf<int32_t>(std::span<const int32_t>(m_volumes), count, offset, volume,
            Seed::FirstRecord, 0, 0, hi, lo))
        return false;
    // A flat range is opened by one unit upwards, or downwards at the top of the integers.
    if (hi == lo && lo < std::numeric_limits<int32_t>::max())
        ++hi;
    else if (hi == lo)
        --lo;
    // Flat volumes of 500 give 501 and 500.
    max = hi;
    min = lo;
    return true;
}
