#pragma once

#include "Market/Tech/CCI_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/RunningMean.h"
#include "Market/Tech/TechLine.h"

// CCI over 14 bars: the typical price's distance from its average, in units of 0.015 mean
// deviations.
class CCCI : public TechLine {
public:
    const float m_nDays = 14.0f, m_dQuotiety = 0.015f;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const CCI_VALUE* getValue(int32_t index) const { return valueAt(m_cciValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<CCI_VALUE>& m_cciValue() const { return m_cciValue_; }

private:
    void fill(const PriceColumns& prices, size_t first, const RunningMean& average);

    RecycledVector<CCI_VALUE> m_cciValue_;
    // (high + low + close) / 3 of each bar and the mean of each bar's window, kept so that
    // computing again allocates nothing.
    RecycledVector<float> m_typical, m_means;
    RunningMean m_beforeNewest{static_cast<int32_t>(m_nDays)};
};
