#include "Market/Tech/CBIAS.h"

namespace {

// A mean of 0 (closes of 0, or rises and falls below 0 that cancel) has no deviation to show:
// 0 rather than a division by zero.
float deviation(float close, float mean)
{
    if (mean == 0.0f)
        return 0.0f;
    return ((close - mean) / mean) * 100.0f;
}

} // namespace

void CBIAS::calculate(const PriceColumns& prices) { fill(prices, 0, initialMeans()); }

void CBIAS::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_biasValue_.size()), m_beforeNewest);
}

void CBIAS::fill(const PriceColumns& prices, size_t first, const Means& means)
{
    const std::span<const int32_t> close = prices.close();
    const auto price = [close](int32_t k) { return static_cast<float>(close[k]); };
    m_biasValue_.resize(prices.size());
    resume(first, prices.size(), means, m_beforeNewest, [&](size_t j, Means& m) {
        const auto at = static_cast<int32_t>(j);
        BIAS_VALUE& value = m_biasValue_[j];
        value.dBIAS1 = deviation(price(at), m.first.next(at, price));
        value.dBIAS2 = deviation(price(at), m.second.next(at, price));
        value.dBIAS3 = deviation(price(at), m.third.next(at, price));
    });
}

bool CBIAS::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const BIAS_VALUE& v) {
        return std::array{v.dBIAS1, v.dBIAS2, v.dBIAS3};
    };
    return rangeOf<float>(std::span(m_biasValue_), count, offset, lines, Seed::FirstRecord, 0.0f,
                          0.0f, max, min);
}
