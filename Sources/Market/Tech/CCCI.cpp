#include "Market/Tech/CCCI.h"

#include <algorithm>
#include <cmath>

void CCCI::calculate(const PriceColumns& prices)
{
    fill(prices, 0, RunningMean(static_cast<int32_t>(m_nDays)));
}

void CCCI::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_cciValue_.size()), m_beforeNewest);
}

void CCCI::fill(const PriceColumns& prices, size_t first, const RunningMean& average)
{
    const std::span<const int32_t> high = prices.high(), low = prices.low(), close = prices.close();
    // Truncated toward zero; summed in 64 bits so that no prices overflow it.
    m_typical.resize(prices.size());
    for (size_t k = first; k < prices.size(); ++k)
        m_typical[k] = static_cast<float>((int64_t{high[k]} + low[k] + close[k]) / 3);
    const auto tp = [this](int32_t k) { return m_typical[static_cast<size_t>(k)]; };
    const size_t days = static_cast<size_t>(m_nDays);
    m_cciValue_.resize(prices.size());
    resume(first, prices.size(), average, m_beforeNewest, [&](size_t j, RunningMean& mean) {
        const float ma = mean.next(static_cast<int32_t>(j), tp);
        const size_t covered = std::min(j + 1, days);
        m_cciValue_[j].dCCI = index(std::span(m_typical).subspan(j + 1 - covered, covered), ma);
    });
}

// The newest typical price against the mean, over the mean deviation of the bars the mean
// covers, summed newest first. Where every typical price equals the mean (always at the first
// bar) there is no deviation and no distance: 0 rather than a division by zero.
float CCCI::index(std::span<const float> typical, float mean) const
{
    float total = 0.0f;
    for (size_t k = typical.size(); k-- > 0;)
        total = std::fabs(typical[k] - mean) + total;
    const float deviation = total / static_cast<float>(typical.size());
    if (deviation == 0.0f)
        return 0.0f;
    return (typical.back() - mean) / (m_dQuotiety * deviation);
}

bool CCCI::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const CCI_VALUE& v) { return std::array{v.dCCI}; };
    return rangeOf<float>(std::span(m_cciValue_), count, offset, lines, Seed::StartValues,
                          -9999999.0f, 9999999.0f, max, min);
}
