#include "Market/Tech/CBIAS.h"

using namespace FloatLanes;

namespace {

// A mean of 0 (closes of 0, or rises and falls below 0 that cancel) has no deviation to show:
// 0 rather than a division by zero.
Lanes deviations(float close, Lanes means)
{
    const Lanes percent = ((close - means) / means) * 100.0f;
    return select(means == 0.0f, Lanes{}, percent);
}

}  // namespace

void CBIAS::calculate(const PriceColumns& prices)
{
    fill(prices, 0, initialMeans());
}

void CBIAS::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_biasValue_.size()), m_beforeNewest);
}

void CBIAS::fill(const PriceColumns& prices, size_t first, const FourRunningMeans& means)
{
    const std::span<const int32_t> close = prices.close();
    m_biasValue_.resize(prices.size());
    resume(first, prices.size(), means, m_beforeNewest, [&](size_t j, FourRunningMeans& m) {
        const Lanes bias = deviations(static_cast<float>(close[j]), m.next(j, close));
        m_biasValue_[j] = BIAS_VALUE{bias[0], bias[1], bias[2]};
    });
}

bool CBIAS::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const BIAS_VALUE& v) { return std::array{v.dBIAS1, v.dBIAS2, v.dBIAS3}; };
    return rangeOf<float>(
        std::span(m_biasValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
