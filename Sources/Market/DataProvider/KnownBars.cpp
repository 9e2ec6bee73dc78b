/*
 * Remembers, through a weak pointer, how many leading bars of one array match the price columns.
 */
#include "Market/DataProvider/KnownBars.h"

#include <algorithm>

void KnownBars::noteMatches(const std::shared_ptr<const KLineArray>& bars)
{
    m_bars = bars;
    m_leading = bars ? bars->size() : 0;
}

void KnownBars::noteNewerMerge(
    const std::shared_ptr<const KLineArray>& held, const std::shared_ptr<const KLineArray>& merged)
{
    // The newest held bar may be replaced, so 100 known of 100 held leave 99.
    const size_t known =
        held && !held->empty() ? std::min(knownLeading(held), held->size() - 1) : 0;
    m_bars = merged;
    m_leading = known;
}

size_t KnownBars::knownLeading(const std::shared_ptr<const KLineArray>& bars) const
{
    return bars && m_bars.lock() == bars ? m_leading : 0;
}
