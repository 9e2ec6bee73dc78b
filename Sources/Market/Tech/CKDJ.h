#pragma once

#include "Market/Tech/KDJ_VALUE.h"
#include "Market/Tech/TechLine.h"

// KDJ: the close's place within the highs and lows of the last 9 bars, smoothed twice.
class CKDJ : public TechLine {
public:
    const float m_nRSVDays = 9.0f, m_nKDays = 3.0f, m_nDDays = 3.0f;

    void calculate(int32_t cycle) override;
    const KDJ_VALUE* getValue(int32_t index) const { return valueAt(m_kdjValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<KDJ_VALUE>& m_kdjValue() const { return m_kdjValue_; }

private:
    float rsv(std::span<const KLineItem> window, const PriceFields& fields) const;

    std::vector<KDJ_VALUE> m_kdjValue_;
};
