#include "Market/Tech/CBOLL.h"

#include "Market/Tech/SideBySideWindows.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace SideBySide;

namespace {

// Eight vectors of windows at once: a step of the squares is short (an add and two
// conversions), so more chains in flight keep the units busy.
constexpr size_t kVectors = 8;
constexpr size_t kWindows = kLanes * kVectors;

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

// Whether every window of `period` closes among `closes` keeps its sum of squared deviations
// below 2^31, the conversion's limit: closes below 2^24 are whole floats and their means are
// off by a unit or two, so no deviation exceeds the closes' spread plus two, and the bound is
// held at 2^30 for the rounding of the squares and sums.
bool keepsSumsSmall(std::span<const int32_t> closes, size_t period)
{
    const auto [least, most] = std::minmax_element(closes.begin(), closes.end());
    constexpr int32_t kWholeInFloat = 1 << 24;
    if (*least <= -kWholeInFloat || *most >= kWholeInFloat)
        return false;
    const double deviation = static_cast<double>(*most) - *least + 2.0;
    return static_cast<double>(period) * deviation * deviation < 1073741824.0;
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
    float scale = 1.0f;
    for (int32_t digit = prices.source().digits; digit > 0; --digit)
        scale *= 10.0f;
    const size_t n = prices.size();
    const size_t period = static_cast<size_t>(m_nBOLL1);
    const float days = static_cast<float>(period);
    m_BollValue_.resize(n);
    for (size_t j = first; j < std::min(period, n); ++j)
        m_BollValue_[j] = BOLL_VALUE{};
    const size_t from = std::max(first, period);
    if (from >= n)
        return;
    // Closes as floats and each window's mean, from the oldest bar of the first window on.
    const size_t base = from + 1 - period;
    const std::span<const int32_t> close = prices.close().subspan(base);
    // Padded to whole vectors; the lanes past the last window are not stored.
    const size_t windows = n - from;
    m_closes.assign(close.size() + kWindows - 1, 0.0f);
    m_means.assign(windows + kWindows - 1, 0.0f);
    int64_t sum = 0;
    for (size_t k = 0; k < close.size(); ++k) {
        m_closes[k] = static_cast<float>(close[k]);
        sum += close[k];
        if (k + 1 >= period) {
            m_means[k + 1 - period] = static_cast<float>(sum) / days;
            sum -= close[k + 1 - period];
        }
    }
    // The bands of the four windows from w on, four divisions at a time. A float's square root
    // taken in double and rounded back is the float square root itself.
    const auto store = [&](size_t w, Lanes squares) {
        const Lanes mean = lanesAt(&m_means[w]);
        Lanes sd = squares / days;
        for (size_t l = 0; l < kLanes; ++l)
            sd[l] = std::sqrt(sd[l]);
        const Lanes width = static_cast<float>(m_nPNum) * sd;
        const Lanes middle = mean / scale, upper = (width + mean) / scale,
                    lower = (mean - width) / scale;
        for (size_t l = 0; l < std::min(kLanes, windows - w); ++l)
            m_BollValue_[from + w + l] = BOLL_VALUE{middle[l], upper[l], lower[l]};
    };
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
    for (size_t w = 0; w < windows; w += kWindows) {
        const size_t end = std::min(close.size(), w + kWindows + period - 1);
        const auto squares = keepsSumsSmall(close.subspan(w, end - w), period)
            ? windowSums<kVectors>(&m_closes[w], &m_means[w], period, 1, squaredBelow2To31)
            : windowSums<kVectors>(&m_closes[w], &m_means[w], period, 1, squared);
        for (size_t i = 0; i < kWindows && w + i < windows; i += kLanes)
            store(w + i, lanesAt(&squares[i]));
    }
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
