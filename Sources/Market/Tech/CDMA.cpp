#include "Market/Tech/CDMA.h"

#include "Market/Tech/ExactQuotient.h"
#include "Market/Tech/FloatLanes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The AMA length is fixed, whatever the short period.
constexpr size_t kAMADays = 10;

// Whole numbers up to 2^24 are exact in a float, and so is every partial sum of whole numbers
// whose magnitudes add up to no more than that.
constexpr int64_t kExactInFloat = int64_t{1} << 24;

// A float sum of the window, oldest first, from 0: each bar's average is summed afresh so its
// rounding does not depend on the bars before the window.
float walkedMean(std::span<const int32_t> window)
{
    float sum = 0.0f;
    for (const int32_t close : window)
        sum += static_cast<float>(close);
    return sum / static_cast<float>(window.size());
}

// The walk's mean of the `days` closes up to a bar, bar after bar, from 64-bit sums of the
// window's closes and of their magnitudes that each bar moves on by one. Where the magnitudes
// stay within 2^24 every step of the walk is exact, so the integer sum is its result to the
// bit.
template <int32_t days> class WindowMean {
public:
    // The first mean asked for is bar `first`'s, which has `days` bars before it.
    WindowMean(std::span<const int32_t> close, size_t first)
        : m_close(close)
    {
        for (size_t k = first - kDays; k < first; ++k)
            add(k, 1);
    }

    // The mean of the window that ends at bar j, the one after the last asked for.
    float next(size_t j)
    {
        add(j, 1);
        add(j - kDays, -1);
        if (m_magnitude > kExactInFloat)
            return walkedMean(m_close.subspan(j + 1 - kDays, kDays));
        return kByDays.of(static_cast<float>(m_sum));
    }

private:
    static constexpr size_t kDays = static_cast<size_t>(days);
    static constexpr ExactQuotient kByDays{days};

    void add(size_t k, int64_t sign)
    {
        m_sum += sign * m_close[k];
        m_magnitude += sign * std::abs(int64_t{m_close[k]});
    }

    std::span<const int32_t> m_close;
    int64_t m_sum = 0, m_magnitude = 0;
};

constexpr ExactQuotient kByHundred(100.0);

}  // namespace

void CDMA::calculate(const PriceColumns& prices)
{
    fill(prices.close(), 0);
}

void CDMA::refreshNewest(const PriceColumns& prices)
{
    fill(prices.close(), newestOf(m_DMAValue_.size()));
}

// Both averages wait for the long period; the AMA waits for ten differences after it and sums
// the earlier ones as a float walk, whose rounding depends on their order. The walks of four
// bars run side by side.
void CDMA::fill(std::span<const int32_t> close, size_t first)
{
    const size_t n = close.size();
    const size_t longDays = static_cast<size_t>(m_nDMA2);
    m_DMAValue_.resize(n);
    for (size_t j = first; j < std::min(longDays, n); ++j)
        m_DMAValue_[j] = DMA_VALUE{};
    const size_t from = std::max(first, longDays);
    if (from >= n)
        return;
    const size_t oldest = std::max(longDays, from - std::min(from, kAMADays - 1));
    m_differences.resize(n - oldest + FloatLanes::kLanes - 1);
    for (size_t k = oldest; k < from; ++k)
        m_differences[k - oldest] = m_DMAValue_[k].m_fDDDVal;
    WindowMean<m_nDMA1> shortMean(close, from);
    WindowMean<m_nDMA2> longMean(close, from);
    for (size_t j = from; j < n; ++j) {
        const float ma1 = shortMean.next(j);
        const float ma2 = longMean.next(j);
        const float difference = kByHundred.of(ma1 - ma2);
        m_DMAValue_[j] = DMA_VALUE{difference, 0.0f};
        m_differences[j - oldest] = difference;
    }
    using namespace FloatLanes;
    for (size_t j = std::max(from, longDays + kAMADays); j < n; j += kLanes) {
        const float* newest = &m_differences[j - oldest];
        Lanes earlier{};
        for (size_t back = kAMADays - 1; back > 0; --back)
            earlier = earlier + lanesAt(newest - back);
        const Lanes ama = (lanesAt(newest) + earlier) / static_cast<float>(kAMADays);
        for (size_t l = 0; l < std::min(kLanes, n - j); ++l)
            m_DMAValue_[j + l].m_fAMAVal = ama[l];
    }
}

bool CDMA::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const DMA_VALUE& v) { return std::array{v.m_fDDDVal, v.m_fAMAVal}; };
    return rangeOf<float>(
        std::span(m_DMAValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
