/*
 * Chooses the price set a calculation reads and keeps the four columns at one length.
 */
#include "Market/Tech/PriceColumns.h"

namespace {

constexpr int32_t kDayCycle = 7;
constexpr int32_t kUnadjusted = 2;
constexpr int32_t kIndexKind = 0;
constexpr int32_t kFuturesKindWithoutExRights = 8;

}  // namespace

PriceSet priceSetFor(int32_t cycle, int32_t exRightsMode, int32_t securityKind)
{
    const bool exRights = cycle == kDayCycle && exRightsMode != kUnadjusted &&
        securityKind != kIndexKind && securityKind != kFuturesKindWithoutExRights;
    return exRights ? PriceSet::ExRights : PriceSet::Raw;
}

// All four change together: size() reads only the close column, and append indexes every column
// from it.
void PriceColumns::resize(size_t count)
{
    m_high.resize(count);
    m_low.resize(count);
    m_close.resize(count);
    m_volume.resize(count);
}
