#include "Market/Tech/CKDJ.h"

#include "Market/Tech/ExactQuotient.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace FloatLanes;

namespace {

// The divisions by fixed numbers off the chain from bar to bar (the thousandths, and the thirds
// of RSV and of K that enter K and D), each a multiply: as five divisions a bar they kept the
// divider busier than the chain itself does.
constexpr ExactQuotient kThousandths(1000.0);
constexpr ExactQuotient kByKDays(CKDJ::m_nKDays), kByDDays(CKDJ::m_nDDays);

// Four values from `at` on, zeros past the end.
LaneBits fourAt(std::span<const int32_t> values, size_t at)
{
    LaneBits four{};
    if (values.size() - at >= kLanes)
        return LaneBits{values[at], values[at + 1], values[at + 2], values[at + 3]};
    std::memcpy(&four, &values[at], (values.size() - at) * sizeof values[at]);
    return four;
}

Lanes thousandths(LaneBits prices)
{
    return kThousandths.of(__builtin_convertvector(prices, Lanes));
}

// The least float that is not below 0.0001 as a double: a float spread is below 0.0001 as a
// double exactly when it is below this float, every float under it being a float under 0.0001.
constexpr float kLeastSpread = [] {
    const float nearest = 0.0001f;
    return static_cast<double>(nearest) < 0.0001
        ? std::bit_cast<float>(std::bit_cast<uint32_t>(nearest) + 1)
        : nearest;
}();

// The RSV of four bars from their windows' highest highs and lowest lows and their closes. A
// window without any spread counts as closing at its high.
Lanes rsvOf(LaneBits highs, LaneBits lows, LaneBits closes)
{
    const Lanes h = thousandths(highs);
    const Lanes high = select(h > 0.0f, h, Lanes{});
    const Lanes low = thousandths(lows);
    const Lanes spread = high - low;
    return select(
        spread < kLeastSpread, Lanes{} + 100.0f, ((thousandths(closes) - low) * 100.0f) / spread);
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

bool sameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

KDJ_VALUE recordOf(float k, float d)
{
    return KDJ_VALUE{k, d, k * 3.0f + d * -2.0f};
}

// The stretches walked side by side, and the bars each one after the first walks in from a
// guess before its own first bar: enough for the guess to have faded to the bit in most series.
constexpr size_t kGroups = 2;
constexpr size_t kStretches = kGroups * kLanes;
constexpr size_t kWalkIn = 48;
constexpr size_t kSideBySideFrom = 2 * kWalkIn;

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
// are taken on the integers and divided once: the division by 1000 keeps the order of prices,
// so it gives the extreme of the divided prices. The highest high starts from 0, so a window
// of prices below 0 has a highest high of 0.
void CKDJ::fill(const PriceColumns& prices, size_t first, const Smoothed& smoothed)
{
    const size_t n = prices.size();
    m_kdjValue_.resize(n);
    if (first >= n)
        return;
    const size_t width = static_cast<size_t>(m_nRSVDays);
    const std::span<const int32_t> highs = m_highs.highs(prices.high(), width, first);
    const std::span<const int32_t> lows = m_lows.lows(prices.low(), width, first);
    const std::span<const int32_t> close = prices.close();
    // Room past the last bar for the last four bars' thirds and for the side-by-side walk's last
    // stretch, which may overrun it.
    m_thirdsOfRSV.resize(n - first + kStretches);
    for (size_t j = first; j < n; j += kLanes) {
        const Lanes thirds =
            kByKDays.of(rsvOf(fourAt(highs, j - first), fourAt(lows, j - first), fourAt(close, j)));
        std::memcpy(&m_thirdsOfRSV[j - first], &thirds, sizeof thirds);
    }
    std::fill(
        m_thirdsOfRSV.begin() + static_cast<std::ptrdiff_t>(n - first), m_thirdsOfRSV.end(), 0.0f);
    if (n - first < kSideBySideFrom)
        smoothInTurn(first, n, smoothed);
    else
        smoothSideBySide(first, n, smoothed);
    m_beforeNewest =
        n - 1 == first ? smoothed : Smoothed{m_kdjValue_[n - 2].K, m_kdjValue_[n - 2].D};
}

void CKDJ::smoothInTurn(size_t first, size_t n, Smoothed s)
{
    for (size_t j = first; j < n; ++j) {
        smooth(s.k, s.d, m_thirdsOfRSV[j - first]);
        m_kdjValue_[j] = recordOf(s.k, s.d);
    }
}

// The bars are cut into stretches whose K and D are walked side by side in vector lanes, so
// the divisions of independent chains overlap. The first stretch starts from the true K and D.
// Each other one starts kWalkIn bars before its first bar from a guess (about the RSV of the
// bar it starts at, for both), then each is walked again from the true K and D at the end of the one before, in
// turn, until its K and D are both the lane's to the bit: every step keeps only two thirds of
// the K and D before it, so two walks from different values come closer at each bar until
// they round to the same floats, and from there the same steps on the same RSVs give the same
// floats. A stretch whose walks never meet is walked again to its end.
void CKDJ::smoothSideBySide(size_t first, size_t n, Smoothed start)
{
    const size_t count = n - first;
    // Stretch s walks the bars from s x stride on; its own are the last `stride` of them (all
    // `steps` for the first stretch).
    const size_t steps = (count + (kStretches - 1) * kWalkIn + kStretches - 1) / kStretches;
    const size_t stride = steps - kWalkIn;
    m_lanes.resize(2 * steps * kStretches);
    Lanes k[kGroups], d[kGroups];
    for (size_t g = 0; g < kGroups; ++g) {
        for (size_t l = 0; l < kLanes; ++l) {
            const size_t s = g * kLanes + l;
            const float guess = m_thirdsOfRSV[s * stride] * 3.0f;
            k[g][l] = s == 0 ? start.k : guess;
            d[g][l] = s == 0 ? start.d : guess;
        }
    }
    for (size_t t = 0; t < steps; ++t) {
        for (size_t g = 0; g < kGroups; ++g) {
            Lanes thirds;
            for (size_t l = 0; l < kLanes; ++l)
                thirds[l] = m_thirdsOfRSV[(g * kLanes + l) * stride + t];
            smooth(k[g], d[g], thirds);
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
            smooth(k, d, m_thirdsOfRSV[from + t]);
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
