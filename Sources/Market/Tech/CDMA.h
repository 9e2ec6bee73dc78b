#pragma once

#include "Market/Tech/DMA_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

// DMA: the 10-bar average of the close less the 50-bar one, and the 10-bar average of that
// difference.
class CDMA : public TechLine {
public:
    static constexpr int32_t m_nDMA1 = 10, m_nDMA2 = 50;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const DMA_VALUE* getValue(int32_t index) const { return valueAt(m_DMAValue_, index); }
    // Over DDD and AMA; the zeros of the early bars count.
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<DMA_VALUE>& m_DMAValue() const { return m_DMAValue_; }

private:
    void fill(std::span<const int32_t> close, size_t first);
    bool sumCloses(std::span<const int32_t> close, size_t base);
    void countLarge(std::span<const int32_t> close, size_t base);

    RecycledVector<DMA_VALUE> m_DMAValue_;
    // The differences of the averages in a row, from the first one a new AMA reads, padded to
    // whole vectors.
    RecycledVector<float> m_differences;
    // From the oldest close a new average reads: the sum to 2^32 of the closes before each bar
    // and, only when some close is too large for every window's sum to be exact in a float, the
    // number of such closes before each bar.
    RecycledVector<uint32_t> m_closesBefore, m_largeBefore;
};
