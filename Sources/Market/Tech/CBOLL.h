#pragma once

#include "Market/Tech/BOLL_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

#include <cstdint>
#include <span>
#include <utility>

// Bollinger bands over 26 bars, two standard deviations wide, in price units; drawn over the
// candles in place of the moving averages.
class CBOLL : public TechLine {
public:
    static constexpr int32_t m_nBOLL1 = 26, m_nPNum = 2;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const BOLL_VALUE* getValue(int32_t index) const { return valueAt(m_BollValue_, index); }
    // Over the three bands; the zero bars before the first full window never pull the minimum
    // to 0.
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<BOLL_VALUE>& m_BollValue() const { return m_BollValue_; }

private:
    void fill(const PriceColumns& prices, size_t first);
    std::pair<float, float> takeCloses(std::span<const int32_t> close);
    void takeMeans(std::span<const int32_t> close, size_t windows, bool fitIn32Bits);
    size_t takeMeansFourAtATime(std::span<const int32_t> close, size_t windows, int64_t& sum);

    RecycledVector<BOLL_VALUE> m_BollValue_;
    // The closes as floats and the windows' means, padded to whole vectors; kept so that
    // computing again allocates nothing.
    RecycledVector<float> m_closes, m_means;
};
