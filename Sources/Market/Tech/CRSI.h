#pragma once

#include "Market/Tech/RSI_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

// RSI over 6, 12 and 24 bars: the share of rises in all the close's moves, each bar summed
// afresh from its own last moves (no smoothing carried between bars).
class CRSI : public TechLine {
public:
    const int32_t m_nRSI1 = 6, m_nRSI2 = 12, m_nRSI3 = 24;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const RSI_VALUE* getValue(int32_t index) const { return valueAt(m_rsiValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<RSI_VALUE>& m_rsiValue() const { return m_rsiValue_; }

private:
    void fill(std::span<const int32_t> close, size_t first);
    void fillPeriod(size_t period, float RSI_VALUE::*line, size_t from, size_t base);
    RSI_VALUE walkedValue(std::span<const int32_t> close, size_t j) const;

    RecycledVector<RSI_VALUE> m_rsiValue_;
    // Running sums of the rises and falls and the bars to walk, kept so that computing again
    // allocates nothing.
    RecycledVector<uint32_t> m_rises, m_falls;
    std::vector<size_t> m_walked;
};
