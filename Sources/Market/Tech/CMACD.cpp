#include "Market/Tech/CMACD.h"

#include "Market/Tech/ExactQuotient.h"

namespace {

// One step of an exponential average in the charts' float arithmetic: the newest value enters
// twice over (days + 1), written out as the sum of two quotients, each taken as a multiply.
class Smoothing {
public:
    explicit consteval Smoothing(int32_t days)
        : m_kept(static_cast<float>(days - 1))
        , m_byWeight(days + 1)
    {
    }

    float next(float previous, float newest) const
    {
        return m_byWeight.of(m_kept * previous) + m_byWeight.of(newest + newest);
    }

private:
    float m_kept;
    ExactQuotient m_byWeight;
};

constexpr Smoothing kFast(CMACD::m_nEMA1Days), kSlow(CMACD::m_nEMA2Days),
    kSignal(CMACD::m_nDIFDays);
// A fixed 1000 whatever the security's digits.
constexpr ExactQuotient kThousandths(1000.0);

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
    m_macdValue_.resize(prices.size());
    resume(first, prices.size(), averages, m_beforeNewest, [&](size_t j, Averages& a) {
        const float p = kThousandths.of(static_cast<float>(close[j]));
        float dif = 0;
        if (!a.started) {
            a = Averages{true, p, p, 0};
            dif = p - p;
            a.dea = dif;
        } else {
            a.ema1 = kFast.next(a.ema1, p);
            a.ema2 = kSlow.next(a.ema2, p);
            dif = a.ema1 - a.ema2;
            a.dea = kSignal.next(a.dea, dif);
        }
        m_macdValue_[j] = MACD_VALUE{a.ema1, a.ema2, dif, a.dea};
    });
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
