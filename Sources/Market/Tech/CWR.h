#pragma once

#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"
#include "Market/Tech/WindowExtremes.h"
#include "Market/Tech/WR_VALUE.h"

// W&R over 14 and 28 bars: how far the close lies below the window's highest high, as a
// percentage of the window's spread.
class CWR : public TechLine {
public:
    // The long window is two short ones end to end, so its extremes come from theirs.
    static constexpr int32_t kShortDays = 14;
    const int32_t m_nWR1 = kShortDays, m_nWR2 = 2 * kShortDays;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const WR_VALUE* getValue(int32_t index) const { return valueAt(m_WRValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<WR_VALUE>& m_WRValue() const { return m_WRValue_; }

private:
    void fill(const PriceColumns& prices, size_t first);

    RecycledVector<WR_VALUE> m_WRValue_;
    WindowExtremes m_highs, m_lows;
};
