#pragma once

#include "Market/Tech/BIAS_VALUE.h"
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
    struct Means {
        RunningMean first, second, third;
    };
    Means initialMeans() const { return Means{RunningMean(m_nBIAS1), RunningMean(m_nBIAS2), RunningMean(m_nBIAS3)}; }
    void fill(const PriceColumns& prices, size_t first, const Means& means);

    std::vector<BIAS_VALUE> m_biasValue_;
    Means m_beforeNewest = initialMeans();
};
