#include "Market/Tech/CBOLL.h"

#include "Util/Util.h"

#include <cmath>

void CBOLL::calculate(int32_t cycle)
{
    const std::span<const KLineItem> bars = this->bars();
    const auto close = priceFields(cycle).close;
    float scale = 1.0f;
    for (int digit = Util::getSecurityBit(); digit > 0; --digit)
        scale *= 10.0f;
    const size_t period = static_cast<size_t>(m_nBOLL1);
    // The bar that closes the first full window still gets zeros: bands start one bar later.
    m_BollValue_.assign(bars.size(), BOLL_VALUE{});
    for (size_t j = period; j < bars.size(); ++j)
        m_BollValue_[j] = bands(bars.subspan(j + 1 - period, period), close, scale);
}

// The price sum is kept in 64 bits and the squared deviations in a float truncated to whole
// units at each step: where a 32-bit integer would have held them the results are the same to
// the bit, and wide prices or spreads neither overflow nor narrow the bands.
BOLL_VALUE CBOLL::bands(std::span<const KLineItem> window, int32_t KLineItem::*close,
                        float scale) const
{
    const float n = static_cast<float>(window.size());
    int64_t sum = 0;
    for (const KLineItem& bar : window)
        sum += bar.*close;
    const float mean = static_cast<float>(sum) / n;
    float squares = 0;
    for (const KLineItem& bar : window) {
        const float d = static_cast<float>(bar.*close) - mean;
        squares = std::trunc(squares + d * d);
    }
    const float sd = static_cast<float>(std::sqrt(static_cast<double>(squares / n)));
    const float width = static_cast<float>(m_nPNum) * sd;
    return BOLL_VALUE{mean / scale, (width + mean) / scale, (mean - width) / scale};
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
