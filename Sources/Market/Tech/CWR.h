#pragma once

#include "Market/Tech/TechLine.h"
#include "Market/Tech/WR_VALUE.h"

// W&R over 14 and 28 bars: how far the close lies below the window's highest high, as a
// percentage of the window's spread.
class CWR : public TechLine {
public:
    const int32_t m_nWR1 = 14, m_nWR2 = 28;

    void calculate(int32_t cycle) override;
    const WR_VALUE* getValue(int32_t index) const { return valueAt(m_WRValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<WR_VALUE>& m_WRValue() const { return m_WRValue_; }

private:
    static float valueOver(std::span<const KLineItem> bars, size_t j, int32_t period,
                           const PriceFields& fields);

    std::vector<WR_VALUE> m_WRValue_;
};
