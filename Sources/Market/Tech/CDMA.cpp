#include "Market/Tech/CDMA.h"

#include "Market/Tech/ExactQuotient.h"
#include "Market/Tech/FloatLanes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

using namespace FloatLanes;

namespace {

// The AMA length is fixed, whatever the short period.
constexpr size_t kAMADays = 10;
constexpr size_t kShortDays = CDMA::m_nDMA1, kLongDays = CDMA::m_nDMA2;
static_assert(kShortDays <= kLongDays);

// Whole numbers up to 2^24 are exact in a float, and so is every partial sum of whole numbers
// whose magnitudes add up to no more than that: a long window (and the short one, its newest
// bars) of closes no larger than this in magnitude.
constexpr uint32_t kExactClose = (uint32_t{1} << 24) / CDMA::m_nDMA2;

// A close above that in magnitude.
bool isLarge(int32_t close)
{
    return static_cast<uint32_t>(close) + kExactClose > 2 * kExactClose;
}

bool any(Words words)
{
    uint64_t halves[2];
    std::memcpy(halves, &words, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The sums of the `days` closes before `end` and the three ends after it, from the running
// sums to 2^32: exact where the sum is below 2^31 in magnitude.
Lanes sumsOver(std::span<const uint32_t> closesBefore, size_t end, size_t days)
{
    const Words sums = wordsAt(&closesBefore[end]) - wordsAt(&closesBefore[end - days]);
    return __builtin_convertvector(reinterpret_cast<LaneBits>(sums), Lanes);
}

// A float sum of the window, oldest first, from 0: each bar's average is summed afresh so its
// rounding does not depend on the bars before the window.
float walkedSum(std::span<const int32_t> window)
{
    float sum = 0.0f;
    for (const int32_t close : window)
        sum += static_cast<float>(close);
    return sum;
}

// The windows of the bars whose long window holds a large close, walked: their integer sums
// may not be the walks' results.
void walkWindows(
    std::span<const int32_t> close, size_t j, Words large, Lanes& shortSums, Lanes& longSums)
{
    for (size_t l = 0; l < std::min(kLanes, close.size() - j); ++l) {
        if (large[l] != 0) {
            shortSums[l] = walkedSum(close.subspan(j + l + 1 - kShortDays, kShortDays));
            longSums[l] = walkedSum(close.subspan(j + l + 1 - kLongDays, kLongDays));
        }
    }
}

// The records of `count` bars (four but at the newest ones) from their two lines, interleaved
// in registers so that whole records are stored.
void storeRecords(DMA_VALUE* records, Lanes ddd, Lanes ama, size_t count)
{
    static_assert(
        sizeof(DMA_VALUE) == 2 * sizeof(float) && std::is_trivially_copyable_v<DMA_VALUE>);
    if (count == kLanes) {
        const Lanes older = __builtin_shufflevector(ddd, ama, 0, 4, 1, 5);
        const Lanes newer = __builtin_shufflevector(ddd, ama, 2, 6, 3, 7);
        std::memcpy(static_cast<void*>(records), &older, sizeof older);
        std::memcpy(static_cast<void*>(records + 2), &newer, sizeof newer);
        return;
    }
    for (size_t l = 0; l < count; ++l)
        records[l] = DMA_VALUE{ddd[l], ama[l]};
}

constexpr ExactQuotient kByShortDays(CDMA::m_nDMA1), kByLongDays(CDMA::m_nDMA2), kByHundred(100.0);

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
// the earlier ones as a float walk, whose rounding depends on their order. The averages and
// differences of four bars run side by side in one pass, and their walks and records in a
// second one that writes each record once, whole.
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
    // The nine differences before `from` (zeros before the long period) that its AMA reads.
    const size_t oldest = from - (kAMADays - 1);
    m_differences.resize(n - oldest + kLanes - 1);
    for (size_t k = oldest; k < from; ++k)
        m_differences[k - oldest] = m_DMAValue_[k].m_fDDDVal;
    const size_t base = from - kLongDays;
    const bool anyLarge = sumCloses(close, base);
    if (anyLarge)
        countLarge(close, base);
    for (size_t j = from; j < n; j += kLanes) {
        // The float walks' sums of the windows that end at bars j to j + 3. A long window
        // without a large close, and its short one, have them exact in every step, so their
        // integer sums are the walks' results to the bit.
        const size_t end = j + 1 - base;
        Lanes shortSums = sumsOver(m_closesBefore, end, kShortDays);
        Lanes longSums = sumsOver(m_closesBefore, end, kLongDays);
        if (anyLarge) {
            const Words large =
                wordsAt(&m_largeBefore[end]) - wordsAt(&m_largeBefore[end - kLongDays]);
            if (any(large))
                walkWindows(close, j, large, shortSums, longSums);
        }
        const Lanes difference =
            kByHundred.of(kByShortDays.of(shortSums) - kByLongDays.of(longSums));
        std::memcpy(&m_differences[j - oldest], &difference, sizeof difference);
    }
    for (size_t j = from; j < n; j += kLanes) {
        const float* newest = &m_differences[j - oldest];
        Lanes earlier{};
        for (size_t back = kAMADays - 1; back > 0; --back)
            earlier = earlier + lanesAt(newest - back);
        Lanes ama = (lanesAt(newest) + earlier) / static_cast<float>(kAMADays);
        for (size_t l = 0; j + l < longDays + kAMADays && l < kLanes; ++l)
            ama[l] = 0.0f;
        storeRecords(&m_DMAValue_[j], lanesAt(newest), ama, std::min(kLanes, n - j));
    }
}

// The running sums of the closes from bar `base` on, padded to whole vectors past the newest
// bar: four at a time, each four the sum before them plus their own running sum across the
// lanes, which keeps the chain from sum to sum a quarter as long. Whether any close is large.
bool CDMA::sumCloses(std::span<const int32_t> close, size_t base)
{
    const size_t count = close.size() - base;
    m_closesBefore.resize(count + kLanes);
    m_closesBefore[0] = 0;
    Words before{};
    LaneBits large{};
    size_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        const Words four = wordsAt(&close[base + k]);
        large |= four + kExactClose > 2 * kExactClose;
        const Words sums = runningSums(four, before);
        std::memcpy(&m_closesBefore[k + 1], &sums, sizeof sums);
    }
    bool anyLarge = any(reinterpret_cast<Words>(large));
    for (; k < count; ++k) {
        m_closesBefore[k + 1] = m_closesBefore[k] + static_cast<uint32_t>(close[base + k]);
        anyLarge = anyLarge || isLarge(close[base + k]);
    }
    return anyLarge;
}

// The running counts of the large closes from bar `base` on, padded as the sums are.
void CDMA::countLarge(std::span<const int32_t> close, size_t base)
{
    const size_t count = close.size() - base;
    m_largeBefore.resize(count + kLanes);
    m_largeBefore[0] = 0;
    for (size_t k = 0; k < count; ++k)
        m_largeBefore[k + 1] = m_largeBefore[k] + isLarge(close[base + k]);
}

bool CDMA::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const DMA_VALUE& v) { return std::array{v.m_fDDDVal, v.m_fAMAVal}; };
    return rangeOf<float>(
        std::span(m_DMAValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
