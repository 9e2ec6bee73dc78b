#include "Market/Tech/CKDJ.h"

#include "Market/Tech/ExactQuotient.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

using namespace FloatLanes;

namespace {

// A division by a fixed number is a division or, to the same bit, a multiply in double. All
// five a bar as divisions kept the divider busier than the chain from bar to bar does, all as
// multiplies kept the other units busier than the divider. So the RSV pass divides the close
// into thousandths and the RSV into thirds, and multiplies for the thousandths of the window's
// extremes and for the third of K that enters D, beside the chain's own divisions.
constexpr float kThousand = 1000.0f;
constexpr ExactQuotient kThousandths(kThousand);
constexpr ExactQuotient kByDDays(CKDJ::m_nDDays);

// Four values from `at` on, zeros past the end.
LaneBits fourAt(std::span<const int32_t> values, size_t at)
{
    LaneBits four{};
    if (values.size() - at >= kLanes)
        return LaneBits{values[at], values[at + 1], values[at + 2], values[at + 3]};
    std::memcpy(&four, &values[at], (values.size() - at) * sizeof values[at]);
    return four;
}

// The least float that is not below 0.0001 as a double: a float spread is below 0.0001 as a
// double exactly when it is below this float, every float under it being a float under 0.0001.
constexpr float kLeastSpread = [] {
    const float nearest = 0.0001f;
    return static_cast<double>(nearest) < 0.0001
        ? std::bit_cast<float>(std::bit_cast<uint32_t>(nearest) + 1)
        : nearest;
}();

// The RSV of four bars from their windows' highest highs and lowest lows and their closes, as
// floats of the prices. A window without any spread counts as closing at its high.
Lanes rsvOf(Lanes highs, Lanes lows, Lanes closes)
{
    const Lanes h = kThousandths.of(highs);
    const Lanes high = select(h > 0.0f, h, Lanes{});
    const Lanes low = kThousandths.of(lows);
    const Lanes spread = high - low;
    return select(
        spread < kLeastSpread, Lanes{} + 100.0f, ((closes / kThousand - low) * 100.0f) / spread);
}

// `out` gets the values as floats from `lead` positions before `first` on, a position before
// the series' start taking the first value, then kLanes - 1 zeros for a last window read four
// at a time. The first value changes no extreme of a window cut at the start.
void floatsFrom(
    std::span<const int32_t> values, size_t first, size_t lead, RecycledVector<float>& out)
{
    const size_t before = lead - std::min(lead, first);
    const size_t from = first + before - lead;
    out.resize(before + values.size() - from + kLanes - 1);
    std::fill_n(out.begin(), before, static_cast<float>(values[0]));
    for (size_t i = from; i < values.size(); ++i)
        out[before + i - from] = static_cast<float>(values[i]);
    std::fill(out.end() - (kLanes - 1), out.end(), 0.0f);
}

constexpr bool isPowerOfTwo(float value)
{
    while (value >= 2.0f)
        value /= 2.0f;
    return value == 1.0f;
}

// The previous K (or D) weighs days - 1 parts of `days`: (days - 1) x previous, divided by
// days. With days - 1 a power of two that product is exact, so one division by
// days / (days - 1) gives the same float a step sooner on the chain from bar to bar.
static_assert(isPowerOfTwo(CKDJ::m_nKDays - 1.0f) && isPowerOfTwo(CKDJ::m_nDDays - 1.0f));
constexpr float kKeptOfK = CKDJ::m_nKDays / (CKDJ::m_nKDays - 1.0f);
constexpr float kKeptOfD = CKDJ::m_nDDays / (CKDJ::m_nDDays - 1.0f);

// One bar's step of K and D from the third of its RSV, for one value or for lanes of them.
template <typename Value> void smooth(Value& k, Value& d, Value thirdOfRSV)
{
    k = k / kKeptOfK + thirdOfRSV;
    d = d / kKeptOfD + kByDDays.of(k);
}

KDJ_VALUE recordOf(float k, float d)
{
    return KDJ_VALUE{k, d, k * 3.0f + d * -2.0f};
}

// The stretches walked side by side, and the bars each one after the first walks in from a
// guess before its own first bar: enough for the walk from the guess to meet the true K and D
// in most series. Fewer bars than kSideBySideFrom are walked in turn.
constexpr size_t kGroups = 2;
constexpr size_t kStretches = kGroups * kLanes;
constexpr size_t kWalkIn = 8;
constexpr size_t kSideBySideFrom = 96;

// A guess of K and D at a bar weighs the thirds of RSV of the kGuessTerms bars up to it:
// K_p = sum over i of a^i x third_(p-i), with a = (K days - 1) / K days what K keeps of the K
// before; D_p = sum over i of w_i x third_(p-i) / D days, with b = (D days - 1) / D days and
// w_i = a^i + b w_(i-1). The bars past kGuessTerms would add about a float's last bit.
// Both are stored oldest first, in the order of the thirds they weigh.
constexpr size_t kGuessTerms = 48;
struct GuessWeights {
    float k[kGuessTerms], d[kGuessTerms];
};
constexpr GuessWeights kGuessWeights = [] {
    const double a = (CKDJ::m_nKDays - 1.0) / CKDJ::m_nKDays;
    const double b = (CKDJ::m_nDDays - 1.0) / CKDJ::m_nDDays;
    GuessWeights weights{};
    double kept = 1.0, keptInD = 0.0;
    for (size_t i = 0; i < kGuessTerms; ++i) {
        keptInD = kept + b * keptInD;
        weights.k[kGuessTerms - 1 - i] = static_cast<float>(kept);
        weights.d[kGuessTerms - 1 - i] = static_cast<float>(keptInD / CKDJ::m_nDDays);
        kept *= a;
    }
    return weights;
}();
static_assert(kGuessTerms % kLanes == 0);

}  // namespace

void CKDJ::calculate(const PriceColumns& prices)
{
    fill(prices, 0, Smoothed{});
}

void CKDJ::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_kdjValue_.size()), m_beforeNewest);
}

// The window of bar j is bars j - 8 to j, cut at the first bar. Its highest high and lowest low
// are taken on the prices as floats and divided once: turning an integer into a float and
// dividing by 1000 both keep the order of prices, so the extreme of the floats, divided, is
// the divided float of the extreme price. The highest high starts from 0, so a window of
// prices below 0 has a highest high of 0.
void CKDJ::fill(const PriceColumns& prices, size_t first, const Smoothed& smoothed)
{
    const size_t n = prices.size();
    m_kdjValue_.resize(n);
    if (first >= n)
        return;
    const size_t lead = static_cast<size_t>(m_nRSVDays) - 1;
    floatsFrom(prices.high(), first, lead, m_highs);
    floatsFrom(prices.low(), first, lead, m_lows);
    const std::span<const int32_t> close = prices.close();
    // Room before the first bar for the thirds a guess weighs, as if RSV had stood at the
    // starting K all along (the K and D it gives are the starting ones when they are equal),
    // and past the last bar for the last four bars' thirds and for the side-by-side walk's last
    // stretch, which may overrun it.
    m_thirdsOfRSV.resize(kGuessTerms + n - first + kStretches);
    std::fill_n(m_thirdsOfRSV.begin(), kGuessTerms, smoothed.k / m_nKDays);
    float* const thirds = &m_thirdsOfRSV[kGuessTerms];
    for (size_t j = first; j < n; j += kLanes) {
        const float* highs = &m_highs[j - first];
        const float* lows = &m_lows[j - first];
        Lanes highest = lanesAt(highs), lowest = lanesAt(lows);
        for (size_t back = 1; back <= lead; ++back) {
            const Lanes high = lanesAt(highs + back), low = lanesAt(lows + back);
            highest = high > highest ? high : highest;
            lowest = low < lowest ? low : lowest;
        }
        const Lanes closes = __builtin_convertvector(fourAt(close, j), Lanes);
        const Lanes fourThirds = rsvOf(highest, lowest, closes) / m_nKDays;
        std::memcpy(&thirds[j - first], &fourThirds, sizeof fourThirds);
    }
    std::fill(&thirds[n - first], std::to_address(m_thirdsOfRSV.end()), 0.0f);
    if (n - first < kSideBySideFrom)
        smoothInTurn(first, n, smoothed);
    else
        smoothSideBySide(first, n, smoothed);
    m_beforeNewest =
        n - 1 == first ? smoothed : Smoothed{m_kdjValue_[n - 2].K, m_kdjValue_[n - 2].D};
}

const float* CKDJ::thirdsFromFirst() const
{
    return &m_thirdsOfRSV[kGuessTerms];
}

// K and D at the bar before `at` (counted from the first bar computed), near enough for a walk
// on from them to meet the true ones within a few bars.
CKDJ::Smoothed CKDJ::guessBefore(size_t at) const
{
    const float* thirds = thirdsFromFirst() + at - kGuessTerms;
    Lanes k{}, d{};
    for (size_t i = 0; i < kGuessTerms; i += kLanes) {
        const Lanes four = lanesAt(thirds + i);
        k += four * lanesAt(&kGuessWeights.k[i]);
        d += four * lanesAt(&kGuessWeights.d[i]);
    }
    return Smoothed{sumOf(k), sumOf(d)};
}

void CKDJ::smoothInTurn(size_t first, size_t n, Smoothed s)
{
    const float* thirds = thirdsFromFirst();
    for (size_t j = first; j < n; ++j) {
        smooth(s.k, s.d, thirds[j - first]);
        m_kdjValue_[j] = recordOf(s.k, s.d);
    }
}

// The bars are cut into stretches whose K and D are walked side by side in vector lanes, so
// the divisions of independent chains overlap. The first stretch starts from the true K and D.
// Each other one starts kWalkIn bars before its first bar from a guess weighed from the RSVs
// before it, then each is walked again from the true K and D at the end of the one before, in
// turn, until its K and D are both the lane's to the bit: every step keeps only two thirds of
// the K and D before it, so two walks from different values come closer at each bar until
// they round to the same floats, and from there the same steps on the same RSVs give the same
// floats. A stretch whose walks never meet is walked again to its end.
void CKDJ::smoothSideBySide(size_t first, size_t n, Smoothed start)
{
    const size_t count = n - first;
    const float* thirds = thirdsFromFirst();
    // Stretch s walks the bars from s x stride on; its own are the last `stride` of them (all
    // `steps` for the first stretch).
    const size_t steps = (count + (kStretches - 1) * kWalkIn + kStretches - 1) / kStretches;
    const size_t stride = steps - kWalkIn;
    m_lanes.resize(2 * steps * kStretches);
    Lanes k[kGroups], d[kGroups];
    for (size_t g = 0; g < kGroups; ++g) {
        for (size_t l = 0; l < kLanes; ++l) {
            const size_t s = g * kLanes + l;
            const Smoothed from = s == 0 ? start : guessBefore(s * stride);
            k[g][l] = from.k;
            d[g][l] = from.d;
        }
    }
    for (size_t t = 0; t < steps; ++t) {
        for (size_t g = 0; g < kGroups; ++g) {
            Lanes thirdsOfLanes;
            for (size_t l = 0; l < kLanes; ++l)
                thirdsOfLanes[l] = thirds[(g * kLanes + l) * stride + t];
            smooth(k[g], d[g], thirdsOfLanes);
            std::memcpy(&m_lanes[(2 * t * kGroups + g) * kLanes], &k[g], sizeof k[g]);
            std::memcpy(&m_lanes[((2 * t + 1) * kGroups + g) * kLanes], &d[g], sizeof d[g]);
        }
    }
    for (size_t t = 0; t < steps; ++t)
        m_kdjValue_[first + t] = recordOf(laneK(t, 0), laneD(t, 0));
    for (size_t s = 1; s < kStretches && s * stride + kWalkIn < count; ++s) {
        const KDJ_VALUE& before = m_kdjValue_[first + s * stride + kWalkIn - 1];
        const size_t from = s * stride, end = std::min(steps, count - from);
        float k = before.K, d = before.D;
        size_t t = kWalkIn;
        while (t < end) {
            smooth(k, d, thirds[from + t]);
            m_kdjValue_[first + from + t] = recordOf(k, d);
            const bool met = sameBits(k, laneK(t, s)) && sameBits(d, laneD(t, s));
            ++t;
            if (met)
                break;
        }
        for (; t < end; ++t)
            m_kdjValue_[first + from + t] = recordOf(laneK(t, s), laneD(t, s));
    }
}

float CKDJ::laneK(size_t t, size_t stretch) const
{
    return m_lanes[2 * t * kStretches + stretch];
}

float CKDJ::laneD(size_t t, size_t stretch) const
{
    return m_lanes[(2 * t + 1) * kStretches + stretch];
}

bool CKDJ::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const KDJ_VALUE& v) { return std::array{v.K, v.D, v.J}; };
    return rangeOf<float>(
        std::span(m_kdjValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
