#include "Market/Tech/CMACD.h"

#include "Market/Tech/ExactQuotient.h"

#include <array>
#include <cstring>
#include <type_traits>

using namespace FloatLanes;

namespace {

// One step of an exponential average in the charts' float arithmetic: the newest value enters
// twice over (days + 1), written out as the sum of two quotients. A chain walked in turn takes
// each quotient as a multiply in double, shorter on the chain than a division; lanes divide,
// which keeps the units busy with fewer instructions than the conversions to double and back.
class Smoothing {
public:
    explicit consteval Smoothing(int32_t days)
        : m_kept(static_cast<float>(days - 1))
        , m_weight(static_cast<float>(days + 1))
        , m_byWeight(days + 1)
    {
    }

    float next(float previous, float newest) const
    {
        return m_byWeight.of(m_kept * previous) + m_byWeight.of(newest + newest);
    }

    Lanes next(Lanes previous, Lanes newest) const
    {
        return (m_kept * previous) / m_weight + (newest + newest) / m_weight;
    }

private:
    float m_kept, m_weight;
    ExactQuotient m_byWeight;
};

constexpr Smoothing kFast(CMACD::m_nEMA1Days), kSlow(CMACD::m_nEMA2Days),
    kSignal(CMACD::m_nDIFDays);
// A fixed 1000 whatever the security's digits.
constexpr ExactQuotient kThousandths(1000.0);

float thousandthsOf(int32_t price)
{
    return kThousandths.of(static_cast<float>(price));
}

// One bar's step of the averages from its price, for one value or for lanes of them; gives DIF.
template <typename Value> Value advance(Value& ema1, Value& ema2, Value& dea, Value price)
{
    ema1 = kFast.next(ema1, price);
    ema2 = kSlow.next(ema2, price);
    const Value dif = ema1 - ema2;
    dea = kSignal.next(dea, dif);
    return dif;
}

// The stretches walked side by side, and the bars each one after the first walks in from a
// guess before its own first bar: enough for the walk again from the true averages to meet the
// lane's within a few bars in most series. Fewer bars than kSideBySideFrom after the first are
// walked in turn.
constexpr size_t kGroups = 2;
constexpr size_t kStretches = kGroups * kLanes;
constexpr size_t kWalkIn = 48;
constexpr size_t kSideBySideFrom = 256;

// A guess of the averages at a bar weighs the prices of the kGuessTerms bars up to it, each
// average with the weights that its steps give it, the oldest price taking what is left of
// the whole, so that a steady price guesses itself (and a DEA of 0). The 26-bar average keeps
// about 5 millionths of what came before those bars, times how far the prices moved since: a
// few to some tens of a float's last bits, which the walk-in leaves behind. Stored oldest first.
constexpr size_t kGuessTerms = 160;
struct GuessWeights {
    float ema1[kGuessTerms], ema2[kGuessTerms], dea[kGuessTerms];
};
constexpr GuessWeights kGuessWeights = [] {
    const auto weightOf = [](int32_t days) { return 2.0 / (days + 1); };
    const double a1 = weightOf(CMACD::m_nEMA1Days), a2 = weightOf(CMACD::m_nEMA2Days);
    const double b = weightOf(CMACD::m_nDIFDays);
    GuessWeights weights{};
    double kept1 = 1.0, kept2 = 1.0, dea = 0.0, deaSum = 0.0;
    for (size_t i = 0; i + 1 < kGuessTerms; ++i) {
        const size_t at = kGuessTerms - 1 - i;
        weights.ema1[at] = static_cast<float>(a1 * kept1);
        weights.ema2[at] = static_cast<float>(a2 * kept2);
        dea = b * (a1 * kept1 - a2 * kept2) + (1.0 - b) * dea;
        weights.dea[at] = static_cast<float>(dea);
        deaSum += dea;
        kept1 *= 1.0 - a1;
        kept2 *= 1.0 - a2;
    }
    weights.ema1[0] = static_cast<float>(kept1);
    weights.ema2[0] = static_cast<float>(kept2);
    weights.dea[0] = static_cast<float>(-deaSum);
    return weights;
}();
static_assert(kGuessTerms % kLanes == 0);

// The records of four lanes' bars, `stride` records apart, from their averages and DIF: the
// four lines of lanes turned into four records.
void storeRecords(MACD_VALUE* first, size_t stride, const std::array<Lanes, 4>& lines)
{
    const auto& [ema1, ema2, dif, dea] = lines;
    const Lanes low1 = __builtin_shufflevector(ema1, ema2, 0, 4, 1, 5);
    const Lanes low2 = __builtin_shufflevector(dif, dea, 0, 4, 1, 5);
    const Lanes high1 = __builtin_shufflevector(ema1, ema2, 2, 6, 3, 7);
    const Lanes high2 = __builtin_shufflevector(dif, dea, 2, 6, 3, 7);
    const Lanes records[kLanes] = {__builtin_shufflevector(low1, low2, 0, 1, 4, 5),
        __builtin_shufflevector(low1, low2, 2, 3, 6, 7),
        __builtin_shufflevector(high1, high2, 0, 1, 4, 5),
        __builtin_shufflevector(high1, high2, 2, 3, 6, 7)};
    static_assert(std::is_trivially_copyable_v<MACD_VALUE> && sizeof(MACD_VALUE) == sizeof(Lanes));
    for (size_t l = 0; l < kLanes; ++l)
        std::memcpy(static_cast<void*>(&first[l * stride]), &records[l], sizeof records[l]);
}

}  // namespace

void CMACD::calculate(const PriceColumns& prices)
{
    fill(prices, 0, Averages{});
}

void CMACD::refreshNewest(const PriceColumns& prices)
{
    fill(prices, newestOf(m_macdValue_.size()), m_beforeNewest);
}

void CMACD::fill(const PriceColumns& prices, size_t first, const Averages& averages)
{
    const std::span<const int32_t> close = prices.close();
    const size_t n = close.size();
    m_macdValue_.resize(n);
    if (first >= n)
        return;
    Averages a = averages;
    size_t from = first;
    if (!a.started) {
        const float p = thousandthsOf(close[first]);
        const float dif = p - p;
        a = Averages{true, p, p, dif};
        m_macdValue_[first] = MACD_VALUE{p, p, dif, dif};
        ++from;
    }
    if (n - from < kSideBySideFrom) {
        walkInTurn(close, from, n, a);
    } else {
        // The bars that eight equal stretches leave over are walked in turn first.
        const size_t head = from + (n - from - kWalkIn) % kStretches;
        walkSideBySide(close, head, walkInTurn(close, from, head, a));
    }
    m_beforeNewest = n - 1 == first ? averages : averagesAt(n - 2);
}

CMACD::Averages CMACD::averagesAt(size_t bar) const
{
    const MACD_VALUE& v = m_macdValue_[bar];
    return Averages{true, v.dEMA1, v.dEMA2, v.dDEA};
}

CMACD::Averages CMACD::walkInTurn(
    std::span<const int32_t> close, size_t from, size_t end, Averages a)
{
    for (size_t j = from; j < end; ++j) {
        const float dif = advance(a.ema1, a.ema2, a.dea, thousandthsOf(close[j]));
        m_macdValue_[j] = MACD_VALUE{a.ema1, a.ema2, dif, a.dea};
    }
    return a;
}

// The prices in thousandths from `from` on, after the kGuessTerms ones before it, where a bar
// before the series' start takes the first bar's price in place of older ones.
const float* CMACD::thousandthsFrom(std::span<const int32_t> close, size_t from)
{
    m_thousandths.resize(kGuessTerms + close.size() - from);
    for (size_t i = 0; i < kGuessTerms; ++i) {
        const size_t back = kGuessTerms - i;
        m_thousandths[i] = thousandthsOf(close[back > from ? 0 : from - back]);
    }
    float* const thousandths = &m_thousandths[kGuessTerms];
    for (size_t j = from; j < close.size(); ++j)
        thousandths[j - from] = thousandthsOf(close[j]);
    return thousandths;
}

// The averages at the bar before `at`, near enough for a walk on from them to meet the true ones
// within some tens of bars; `at` has kGuessTerms prices before it. The weights, whose sums are
// 1, 1 and 0, weigh each price's difference from the newest, which keeps the float sums close.
CMACD::Averages CMACD::guessBefore(const float* at)
{
    const float* older = at - kGuessTerms;
    const float newest = older[kGuessTerms - 1];
    Lanes ema1{}, ema2{}, dea{};
    for (size_t i = 0; i < kGuessTerms; i += kLanes) {
        const Lanes moves = lanesAt(older + i) - newest;
        ema1 += moves * lanesAt(&kGuessWeights.ema1[i]);
        ema2 += moves * lanesAt(&kGuessWeights.ema2[i]);
        dea += moves * lanesAt(&kGuessWeights.dea[i]);
    }
    return Averages{true, newest + sumOf(ema1), newest + sumOf(ema2), sumOf(dea)};
}

// The bars from `from` on are cut into stretches whose averages are walked side by side in
// vector lanes, so that the chains from bar to bar of independent stretches overlap. The first
// stretch starts from the true averages. Each other one starts kWalkIn bars before its first
// bar from a guess weighed from the prices before it, then each is walked again from the true
// averages at the end of the one before, in turn, until all three are the lane's to the bit:
// every step keeps only part of each average before it, so two walks from different values come
// closer at each bar until they round to the same floats, and from there the same steps on the
// same prices give the same floats. A stretch whose walks never meet is walked again to its end.
void CMACD::walkSideBySide(std::span<const int32_t> close, size_t from, const Averages& start)
{
    const size_t n = close.size();
    const float* thousandths = thousandthsFrom(close, from);
    // Stretch s walks the bars from s x stride on; its own are the last `stride` of them (all
    // `steps` for the first stretch). The bars split so that the last one ends at the last bar.
    const size_t stride = (n - from - kWalkIn) / kStretches;
    const size_t steps = stride + kWalkIn;
    Lanes ema1[kGroups], ema2[kGroups], dea[kGroups];
    for (size_t g = 0; g < kGroups; ++g) {
        for (size_t l = 0; l < kLanes; ++l) {
            const size_t s = g * kLanes + l;
            const Averages a = s == 0 ? start : guessBefore(thousandths + s * stride);
            ema1[g][l] = a.ema1;
            ema2[g][l] = a.ema2;
            dea[g][l] = a.dea;
        }
    }
    for (size_t t = 0; t < steps; ++t) {
        for (size_t g = 0; g < kGroups; ++g) {
            const size_t at = g * kLanes * stride + t;
            const Lanes price{thousandths[at], thousandths[at + stride],
                thousandths[at + 2 * stride], thousandths[at + 3 * stride]};
            const Lanes dif = advance(ema1[g], ema2[g], dea[g], price);
            storeRecords(&m_macdValue_[from + at], stride, {ema1[g], ema2[g], dif, dea[g]});
        }
    }
    for (size_t s = 1; s < kStretches; ++s) {
        const size_t own = from + s * stride + kWalkIn;
        Averages a = averagesAt(own - 1);
        for (size_t j = own; j < own + stride; ++j) {
            const float dif = advance(a.ema1, a.ema2, a.dea, thousandths[j - from]);
            const MACD_VALUE& lane = m_macdValue_[j];
            if (sameBits(a.ema1, lane.dEMA1) && sameBits(a.ema2, lane.dEMA2) &&
                sameBits(a.dea, lane.dDEA)) {
                break;
            }
            m_macdValue_[j] = MACD_VALUE{a.ema1, a.ema2, dif, a.dea};
        }
    }
}

bool CMACD::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const MACD_VALUE& v) {
        const float bar = v.dDIF - v.dDEA;
        return std::array{v.dDIF, v.dDEA, bar + bar};
    };
    return rangeOf<float>(
        std::span(m_macdValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
