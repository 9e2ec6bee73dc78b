#include "Market/Tech/CBOLL.h"

#include "Market/Tech/ExactQuotient.h"
#include "Market/Tech/SideBySideWindows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>
#include <utility>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

using namespace SideBySide;

namespace {

// Eight vectors of windows at once: a step of the squares is short (an add and two
// conversions), so more chains in flight keep the units busy.
constexpr size_t kVectors = 8;
constexpr size_t kWindows = kLanes * kVectors;
constexpr size_t kPeriod = CBOLL::m_nBOLL1;
constexpr ExactQuotient kByPeriod(CBOLL::m_nBOLL1);

// The float square root of each lane, which is correctly rounded. std::sqrt would give the
// same bits but, for fear of a negative lane and its errno, one lane at a time.
Lanes squareRoots(Lanes lanes)
{
#if defined(__SSE__)
    return _mm_sqrt_ps(lanes);
#else
    for (size_t l = 0; l < kLanes; ++l)
        lanes[l] = std::sqrt(lanes[l]);
    return lanes;
#endif
}

// The records of `count` windows from their means and sums of squares. A float's square root
// taken in double and rounded back is the float square root itself; the sums of squares are
// never below 0. The records are written lane by lane: four interleaved in registers and
// written whole measured slower.
void storeBands(BOLL_VALUE* records, const float* means, const std::array<float, kWindows>& squares,
    size_t count, float scale)
{
    for (size_t w = 0; w < count; w += kLanes) {
        const Lanes mean = lanesAt(means + w);
        const Lanes deviation = squareRoots(kByPeriod.of(lanesAt(&squares[w])));
        const Lanes width = static_cast<float>(CBOLL::m_nPNum) * deviation;
        const Lanes middle = mean / scale, upper = (width + mean) / scale,
                    lower = (mean - width) / scale;
        for (size_t l = 0; l < std::min(kLanes, count - w); ++l)
            records[w + l] = BOLL_VALUE{middle[l], upper[l], lower[l]};
    }
}

// std::trunc of sums of squares, which are never below 0: at 2^23 and above a float holds
// whole numbers only, and below it the conversion to an integer cuts the fraction. The
// conversion runs on every lane, held below 2^23, and the mask keeps it only where it applies.
Lanes truncated(Lanes squares)
{
    const Lanes wholeOnly = {8388608.0f, 8388608.0f, 8388608.0f, 8388608.0f};
    const LaneBits below = squares < wholeOnly;
    const Lanes held = select(below, squares, wholeOnly);
    const Lanes cut = __builtin_convertvector(__builtin_convertvector(held, LaneBits), Lanes);
    return select(below, cut, squares);
}

// The least and the largest of floats taken in four at a time.
class Extremes {
public:
    explicit Extremes(Lanes first)
        : m_least(first)
        , m_most(first)
    {
    }

    void take(Lanes four)
    {
        m_least = four < m_least ? four : m_least;
        m_most = four > m_most ? four : m_most;
    }

    std::pair<float, float> values() const
    {
        return {std::min(std::min(m_least[0], m_least[1]), std::min(m_least[2], m_least[3])),
            std::max(std::max(m_most[0], m_most[1]), std::max(m_most[2], m_most[3]))};
    }

private:
    Lanes m_least, m_most;
};

// The least and the largest of `count` floats, at least four, from `values`: four at a time,
// the last four overlapping those before them where the count is not a multiple of four.
std::pair<float, float> spreadOf(const float* values, size_t count)
{
    Extremes extremes(lanesAt(values));
    for (size_t i = kLanes; i < count; i += kLanes)
        extremes.take(lanesAt(values + std::min(i, count - kLanes)));
    return extremes.values();
}

// Whether every window of kPeriod closes from `least` to `most` as floats keeps its sum of
// squared deviations below 2^31, the conversion's limit: closes below 2^24 are whole floats
// and their means are off by a unit or two, so no deviation exceeds the closes' spread plus
// two, and the bound is held at 2^30 for the rounding of the squares and sums. A close of 2^24
// or more in magnitude is a float of 2^24 or more, however it rounds.
bool keepsSumsSmall(float least, float most)
{
    constexpr float kWholeInFloat = 16777216.0f;
    if (least <= -kWholeInFloat || most >= kWholeInFloat)
        return false;
    const double deviation = static_cast<double>(most) - least + 2.0;
    return static_cast<double>(kPeriod) * deviation * deviation < 1073741824.0;
}

// Whether every sum of kPeriod closes from `least` to `most` as floats, and every sum of up to
// four differences of two of them, fits in 32 bits: the closes are below 2^26 in magnitude, as
// their floats are (2^26 is a float, and rounding keeps the order), so such sums of fewer than
// 32 terms stay below 2^31.
bool sumsFitIn32Bits(float least, float most)
{
    static_assert(kPeriod < 32 && 2 * kLanes < 32);
    constexpr float kSmall = 67108864.0f;
    return least > -kSmall && most < kSmall;
}

}  // namespace

void CBOLL::calculate(const PriceColumns& prices)
{
    fill(prices, 0);
}

void CBOLL::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_BollValue_.size()));
}

// The price sum is kept in 64 bits and the squared deviations in a float truncated to whole
// units at each step: where a 32-bit integer would have held them the results are the same to
// the bit, and wide prices or spreads neither overflow nor narrow the bands. The bar that
// closes the first full window still gets zeros: bands start one bar later.
void CBOLL::fill(const PriceColumns& prices, size_t first)
{
    const size_t n = prices.size();
    m_BollValue_.resize(n);
    for (size_t j = first; j < std::min(kPeriod, n); ++j)
        m_BollValue_[j] = BOLL_VALUE{};
    const size_t from = std::max(first, kPeriod);
    if (from >= n)
        return;
    // Closes as floats and each window's mean, from the oldest bar of the first window on.
    const std::span<const int32_t> close = prices.close().subspan(from + 1 - kPeriod);
    const size_t windows = n - from;
    const auto [least, most] = takeCloses(close);
    takeMeans(close, windows, sumsFitIn32Bits(least, most));
    // Blocks need their own spreads only where the whole series' is too wide.
    const bool everySumSmall = keepsSumsSmall(least, most);
    // The truncated sums of squared deviations, each window walked oldest first. Where they
    // stay below 2^31 the truncation is a conversion to an integer and back.
    const auto squared = [](Lanes sum, Lanes close, Lanes mean) {
        const Lanes d = close - mean;
        return truncated(sum + d * d);
    };
    const auto squaredBelow2To31 = [](Lanes sum, Lanes close, Lanes mean) {
        const Lanes d = close - mean;
        return __builtin_convertvector(__builtin_convertvector(sum + d * d, LaneBits), Lanes);
    };
    float scale = 1.0f;
    for (int32_t digit = prices.source().digits; digit > 0; --digit)
        scale *= 10.0f;
    for (size_t w = 0; w < windows; w += kWindows) {
        const size_t end = std::min(close.size(), w + kWindows + kPeriod - 1);
        const auto squares =
            everySumSmall || std::apply(keepsSumsSmall, spreadOf(&m_closes[w], end - w))
            ? windowSums<kVectors>(&m_closes[w], &m_means[w], kPeriod, 1, squaredBelow2To31)
            : windowSums<kVectors>(&m_closes[w], &m_means[w], kPeriod, 1, squared);
        storeBands(
            &m_BollValue_[from + w], &m_means[w], squares, std::min(kWindows, windows - w), scale);
    }
}

// The closes as floats, padded with zeros to whole vectors of windows (the lanes past the
// last window read them, and are not stored): four at a time, the last four overlapping those
// before them. Their least and largest, kept on the way.
std::pair<float, float> CBOLL::takeCloses(std::span<const int32_t> close)
{
    const size_t count = close.size();
    m_closes.resize(count + kWindows - 1);
    std::fill(m_closes.begin() + static_cast<ptrdiff_t>(count), m_closes.end(), 0.0f);
    Extremes extremes(__builtin_convertvector(laneBitsAt(&close[0]), Lanes));
    for (size_t i = 0; i < count; i += kLanes) {
        const size_t k = std::min(i, count - kLanes);
        const Lanes four = __builtin_convertvector(laneBitsAt(&close[k]), Lanes);
        std::memcpy(&m_closes[k], &four, sizeof four);
        extremes.take(four);
    }
    return extremes.values();
}

// The mean of each of `windows` windows of closes, oldest first, padded as the closes are:
// each 64-bit sum is the one before it plus the close that enters less the one that leaves,
// that difference taken apart so that the chain from sum to sum is a single add. Where every
// sum fits in 32 bits, four windows at a time until fewer than four are left.
void CBOLL::takeMeans(std::span<const int32_t> close, size_t windows, bool fitIn32Bits)
{
    m_means.resize(windows + kWindows - 1);
    std::fill(m_means.begin() + static_cast<ptrdiff_t>(windows), m_means.end(), 0.0f);
    int64_t sum = std::accumulate(close.begin(), close.begin() + kPeriod, int64_t{0});
    m_means[0] = kByPeriod.of(static_cast<float>(sum));
    size_t w = 1;
    if (fitIn32Bits)
        w = takeMeansFourAtATime(close, windows, sum);
    for (; w < windows; ++w) {
        sum += int64_t{close[w + kPeriod - 1]} - close[w - 1];
        m_means[w] = kByPeriod.of(static_cast<float>(sum));
    }
}

// The means from window 1 on, four at a time while four whole windows are left, from the sum
// of window 0: each four sums are the sum before them plus the running sum across the lanes of
// their differences, which keeps the chain from sum to sum a quarter as long. Where every sum
// fits in 32 bits. The first window left, with the sum before it in `sum`.
size_t CBOLL::takeMeansFourAtATime(std::span<const int32_t> close, size_t windows, int64_t& sum)
{
    LaneBits before = {};
    before += static_cast<int32_t>(sum);
    size_t w = 1;
    for (; w + kLanes <= windows; w += kLanes) {
        const LaneBits sums =
            runningSums(laneBitsAt(&close[w + kPeriod - 1]) - laneBitsAt(&close[w - 1]), before);
        const Lanes means = kByPeriod.of(__builtin_convertvector(sums, Lanes));
        std::memcpy(&m_means[w], &means, sizeof means);
    }
    sum = before[0];
    return w;
}

bool CBOLL::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const std::optional<size_t> first = windowStart(m_BollValue_.size(), count, offset);
    if (!first)
        return false;
    float hi = 0.0f;
    float lo = 999999.0f;
    const size_t end = *first + static_cast<size_t>(count);
    for (size_t i = *first; i < end; ++i) {
        const BOLL_VALUE& v = m_BollValue_[i];
        const auto [least, most] = std::minmax({v.m_fLowerVal, v.m_fMidVal, v.m_fUpperVal});
        if (i == *first || most > hi)
            hi = most;
        const bool zero = std::fabs(static_cast<double>(least)) < 0.0000001;
        if (!zero && (i == *first || least < lo))
            lo = least;
    }
    max = hi;
    min = lo;
    return true;
}
