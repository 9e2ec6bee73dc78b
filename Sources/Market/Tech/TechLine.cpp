#include "Market/Tech/TechLine.h"

#include "Market/DataProvider/DataEngine.h"

namespace {

constexpr int32_t kDayCycle = 7;
constexpr int32_t kUnadjusted = 2;
constexpr int32_t kIndexKind = 0;
constexpr int32_t kFuturesKindWithoutExRights = 8;

} // namespace

void TechLine::calculate(int32_t) {}

TechLine::PriceFields TechLine::priceFields(int32_t cycle)
{
    const DataEngine& engine = DataEngine::Instance();
    const bool exRights = cycle == kDayCycle && engine.stockERType != kUnadjusted &&
                          engine.stk_type != kIndexKind &&
                          engine.stk_type != kFuturesKindWithoutExRights;
    if (exRights)
        return {&KLineItem::erhigh, &KLineItem::erlow, &KLineItem::erclose};
    return {&KLineItem::high, &KLineItem::low, &KLineItem::close};
}

std::span<const KLineItem> TechLine::bars() const
{
    if (!m_klines_)
        return {};
    return *m_klines_;
}

// Counted on the results rather than on the shared bar array, which the engine may have grown
// in place since the calculation: the window never reaches past what was computed. A negative
// count or offset names no window.
std::optional<size_t> TechLine::windowStart(size_t held, int32_t count, int32_t offset)
{
    if (held == 0 || count < 0 || offset < 0)
        return std::nullopt;
    const uint64_t needed = static_cast<uint64_t>(count) + static_cast<uint64_t>(offset);
    if (held < needed)
        return std::nullopt;
    return held - static_cast<size_t>(needed);
}
