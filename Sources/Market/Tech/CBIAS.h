#pragma once

#include "Market/Tech/BIAS_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/RunningMean.h"
#include "Market/Tech/TechLine.h"

// BIAS over 6, 12 and 24 bars: how far the close lies from its moving average, in percent.
class CBIAS : public TechLine {
public:
    const int32_t m_nBIAS1 = 6, m_nBIAS2 = 12, m_nBIAS3 = 24;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const BIAS_VALUE* getValue(int32_t index) const { return valueAt(m_biasValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<BIAS_VALUE>& m_biasValue() const { return m_biasValue_; }

private:
    // The fourth lane repeats the longest period; its mean is not used.
    FourRunningMeans initialMeans() const
    {
        return FourRunningMeans({m_nBIAS1, m_nBIAS2, m_nBIAS3, m_nBIAS3});
    }
    void fill(const PriceColumns& prices, size_t first, const FourRunningMeans& means);

    RecycledVector<BIAS_VALUE> m_biasValue_;
    FourRunningMeans m_beforeNewest = initialMeans();
};
