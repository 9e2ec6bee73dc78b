#include "Market/Tech/CKDJ.h"

#include "Market/Tech/ExactQuotient.h"

namespace {

// The divisions by fixed numbers off the chain from bar to bar (the thousandths, and the thirds
// of RSV and of K that enter K and D), each a multiply: as five divisions a bar they kept the
// divider busier than the chain itself does.
constexpr ExactQuotient kThousandths(1000.0);
constexpr ExactQuotient kByKDays(CKDJ::m_nKDays), kByDDays(CKDJ::m_nDDays);

float thousandths(int32_t price)
{
    return kThousandths.of(static_cast<float>(price));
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
    const size_t width = static_cast<size_t>(m_nRSVDays);
    const std::span<const int32_t> highs = m_highs.highs(prices.high(), width, first);
    const std::span<const int32_t> lows = m_lows.lows(prices.low(), width, first);
    const std::span<const int32_t> close = prices.close();
    m_kdjValue_.resize(prices.size());
    resume(first, prices.size(), smoothed, m_beforeNewest, [&](size_t j, Smoothed& s) {
        const float h = thousandths(highs[j - first]);
        const float high = h > 0.0f ? h : 0.0f;
        const float low = thousandths(lows[j - first]);
        // A window without any spread counts as closing at its high.
        const float rsv = static_cast<double>(high - low) < 0.0001
            ? 100.0f
            : ((thousandths(close[j]) - low) * 100.0f) / (high - low);
        s.k = s.k / kKeptOfK + kByKDays.of(rsv);
        s.d = s.d / kKeptOfD + kByDDays.of(s.k);
        m_kdjValue_[j] = KDJ_VALUE{s.k, s.d, s.k * 3.0f + s.d * -2.0f};
    });
}

bool CKDJ::getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const
{
    const auto lines = [](const KDJ_VALUE& v) { return std::array{v.K, v.D, v.J}; };
    return rangeOf<float>(
        std::span(m_kdjValue_), count, offset, lines, Seed::FirstRecord, 0.0f, 0.0f, max, min);
}
