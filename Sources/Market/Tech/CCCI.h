#pragma once

#include "Market/Tech/CCI_VALUE.h"
#include "Market/Tech/TechLine.h"

// CCI over 14 bars: the typical price's distance from its average, in units of 0.015 mean
// deviations.
class CCCI : public TechLine {
public:
    const float m_nDays = 14.0f, m_dQuotiety = 0.015f;

    void calculate(int32_t cycle) override;
    const CCI_VALUE* getValue(int32_t index) const { return valueAt(m_cciValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<CCI_VALUE>& m_cciValue() const { return m_cciValue_; }

private:
    float index(std::span<const float> typical, float mean) const;

    std::vector<CCI_VALUE> m_cciValue_;
};
