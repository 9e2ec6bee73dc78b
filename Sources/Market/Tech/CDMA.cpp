#include "Market/Tech/CDMA.h"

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

// Running 64-bit sums of the closes and of their magnitudes from a base bar on, so that the
// sum of any window after it is one difference. The sums go into the calculator's own
// buffers, which keep their room from one computation to the next.
class ClosePrefix {
public:
    ClosePrefix(std::span<const int32_t> close, size_t base, std::vector<int64_t>& sums,
        std::vector<int64_t>& magnitudes)
        : m_close(close)
        , m_base(base)
    {
        sums.assign(close.size() - base + 1, 0);
        magnitudes.assign(close.size() - base + 1, 0);
        for (size_t k = base; k < close.size(); ++k) {
            sums[k - base + 1] = sums[k - base] + close[k];
            magnitudes[k - base + 1] = magnitudes[k - base] + std::abs(int64_t{close[k]});
        }
        m_sums = sums;
        m_magnitudes = magnitudes;
    }

    // The walk's mean of the `days` bars up to bar j. Where the window's magnitudes stay within
    // 2^24 every step of the walk is exact, so the integer sum is its result to the bit.
    float mean(size_t j, size_t days) const
    {
        const size_t end = j + 1 - m_base;
        if (m_magnitudes[end] - m_magnitudes[end - days] > kExactInFloat)
            return walkedMean(m_close.subspan(j + 1 - days, days));
        return static_cast<float>(m_sums[end] - m_sums[end - days]) / static_cast<float>(days);
    }

private:
    std::span<const int32_t> m_close;
    size_t m_base;
    std::span<const int64_t> m_sums, m_magnitudes;
};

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
    const size_t shortDays = static_cast<size_t>(m_nDMA1);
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
    const ClosePrefix prefix(close, from + 1 - longDays, m_sums, m_magnitudes);
    for (size_t j = from; j < n; ++j) {
        const float ma1 = prefix.mean(j, shortDays);
        const float ma2 = prefix.mean(j, longDays);
        const float difference = (ma1 - ma2) / 100.0f;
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
