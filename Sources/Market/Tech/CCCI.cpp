#include "Market/Tech/CCCI.h"

#include "Market/Tech/SideBySideWindows.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using namespace SideBySide;

namespace {

constexpr size_t kVectors = 4;
constexpr size_t kWindows = kLanes * kVectors;

// One step of a window's mean deviation, walked newest first: the value's distance from the
// mean, added in front of the sum so far.
template <typename T> T absoluteDeviation(T sum, T value, T mean)
{
    if constexpr (std::is_same_v<T, float>) {
        return std::fabs(value - mean) + sum;
    } else {
        const LaneBits magnitude = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
        return reinterpret_cast<T>(reinterpret_cast<LaneBits>(value - mean) & magnitude) + sum;
    }
}

// The newest typical price against the mean, over the mean deviation of the `count` bars the
// mean covers. Where every typical price equals the mean (always at the first bar) there is no
// deviation and no distance: 0 rather than a division by zero.
template <typename T>
T commodityIndex(T totalDeviation, float count, T newest, T mean, float quotiety)
{
    const T deviation = totalDeviation / count;
    if constexpr (std::is_same_v<T, float>)
        return deviation == 0.0f ? 0.0f : (newest - mean) / (quotiety * deviation);
    else
        return select(deviation == 0.0f, Lanes{}, (newest - mean) / (quotiety * deviation));
}

}  // namespace

void CCCI::calculate(const PriceColumns& prices)
{
    fill(prices, 0, RunningMean(static_cast<int32_t>(m_nDays)));
}

void CCCI::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_cciValue_.size()), m_beforeNewest);
}

// The means run along the series; the mean deviations, whose steps depend on each window's
// own mean, run side by side over the full windows. Typical prices and means are padded for
// the lanes past the newest window.
void CCCI::fill(const PriceColumns& prices, size_t first, const RunningMean& average)
{
    const size_t n = prices.size();
    const std::span<const int32_t> high = prices.high(), low = prices.low(), close = prices.close();
    // Truncated toward zero; summed in 64 bits so that no prices overflow it.
    m_typical.resize(n + kWindows - 1);
    for (size_t k = first; k < n; ++k)
        m_typical[k] = static_cast<float>((int64_t{high[k]} + low[k] + close[k]) / 3);
    std::fill(m_typical.begin() + static_cast<ptrdiff_t>(n), m_typical.end(), 0.0f);
    const auto tp = [this](int32_t k) { return m_typical[static_cast<size_t>(k)]; };
    m_means.resize(n + kWindows - 1);
    resume(first, n, average, m_beforeNewest,
        [&](size_t j, RunningMean& mean) { m_means[j] = mean.next(static_cast<int32_t>(j), tp); });
    m_cciValue_.resize(n);
    const size_t days = static_cast<size_t>(m_nDays);
    const size_t full = std::max(first, days - 1);
    for (size_t j = first; j < std::min(full, n); ++j) {
        float total = 0.0f;
        for (size_t k = j + 1; k-- > 0;)
            total = absoluteDeviation(total, m_typical[k], m_means[j]);
        m_cciValue_[j].dCCI =
            commodityIndex(total, static_cast<float>(j + 1), m_typical[j], m_means[j], m_dQuotiety);
    }
    for (size_t w = full; w < n; w += kWindows) {
        const auto totals =
            windowSums<kVectors>(&m_typical[w], &m_means[w], days, -1, absoluteDeviation<Lanes>);
        for (size_t i = 0; i < kWindows && w + i < n; i += kLanes) {
            const Lanes cci = commodityIndex(lanesAt(&totals[i]), m_nDays,
                lanesAt(&m_typical[w + i]), lanesAt(&m_means[w + i]), m_dQuotiety);
            for (size_t l = 0; l < std::min(kLanes, n - w - i); ++l)
                m_cciValue_[w + i + l].dCCI = cci[l];
        }
    }
}

bool CCCI::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const CCI_VALUE& v) { return std::array{v.dCCI}; };
    return rangeOf<float>(std::span(m_cciValue_), count, offset, lines, Seed::StartValues,
        -9999999.0f, 9999999.0f, max, min);
}
