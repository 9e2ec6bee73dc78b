#include "Market/Tech/PriceColumns.h"

#include <algorithm>

namespace {

constexpr int32_t kDayCycle = 7;
constexpr int32_t kUnadjusted = 2;
constexpr int32_t kIndexKind = 0;
constexpr int32_t kFuturesKindWithoutExRights = 8;

struct Fields {
    int32_t KLineItem::*high;
    int32_t KLineItem::*low;
    int32_t KLineItem::*close;
};

Fields fieldsOf(PriceSet set)
{
    if (set == PriceSet::ExRights)
        return {&KLineItem::erhigh, &KLineItem::erlow, &KLineItem::erclose};
    return {&KLineItem::high, &KLineItem::low, &KLineItem::close};
}

}  // namespace

PriceSet priceSetFor(int32_t cycle, int32_t exRightsMode, int32_t securityKind)
{
    const bool exRights = cycle == kDayCycle && exRightsMode != kUnadjusted &&
        securityKind != kIndexKind && securityKind != kFuturesKindWithoutExRights;
    return exRights ? PriceSet::ExRights : PriceSet::Raw;
}

PriceColumns::PriceColumns(std::span<const KLineItem> bars, PriceSource source)
{
    reread(bars, source);
}

void PriceColumns::reread(std::span<const KLineItem> bars, PriceSource source)
{
    m_source = source;
    m_high.clear();
    m_low.clear();
    m_close.clear();
    m_volume.clear();
    append(bars);
}

void PriceColumns::append(std::span<const KLineItem> bars)
{
    const Fields fields = fieldsOf(m_source.set);
    const size_t held = size();
    const size_t total = held + bars.size();
    m_high.resize(total);
    m_low.resize(total);
    m_close.resize(total);
    m_volume.resize(total);
    for (size_t i = 0; i < bars.size(); ++i) {
        const KLineItem& bar = bars[i];
        m_high[held + i] = bar.*fields.high;
        m_low[held + i] = bar.*fields.low;
        m_close[held + i] = bar.*fields.close;
        m_volume[held + i] = bar.vol;
    }
}

bool PriceColumns::matches(const KLineItem& bar, size_t index) const
{
    const Fields fields = fieldsOf(m_source.set);
    return bar.*fields.high == m_high[index] && bar.*fields.low == m_low[index] &&
        bar.*fields.close == m_close[index] && bar.vol == m_volume[index];
}

bool PriceColumns::followNewest(std::span<const KLineItem> bars, size_t unchanged)
{
    const size_t held = size();
    if (held == 0 || bars.size() < held)
        return false;
    const size_t kept = held - 1;
    for (size_t i = std::min(unchanged, kept); i < kept; ++i) {
        if (!matches(bars[i], i))
            return false;
    }
    m_high.resize(kept);
    m_low.resize(kept);
    m_close.resize(kept);
    m_volume.resize(kept);
    append(bars.subspan(kept));
    return true;
}

void PriceColumns::noteMatches(const std::shared_ptr<const KLineArray>& bars)
{
    m_knownBars = bars;
    m_knownLeading = bars ? bars->size() : 0;
}

void PriceColumns::noteNewerMerge(
    const std::shared_ptr<const KLineArray>& held, const std::shared_ptr<const KLineArray>& merged)
{
    const size_t known =
        held && !held->empty() ? std::min(knownLeading(held), held->size() - 1) : 0;
    m_knownBars = merged;
    m_knownLeading = known;
}

size_t PriceColumns::knownLeading(const std::shared_ptr<const KLineArray>& bars) const
{
    return bars && m_knownBars.lock() == bars ? m_knownLeading : 0;
}
