#pragma once

#include "Market/Tech/MACD_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

// MACD: the difference of a 12-bar and a 26-bar exponential average and its 9-bar average.
class CMACD : public TechLine {
public:
    static constexpr int32_t m_nEMA1Days = 12, m_nEMA2Days = 26, m_nDIFDays = 9;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const MACD_VALUE* getValue(int32_t index) const { return valueAt(m_macdValue_, index); }
    // Over DIF, DEA and the histogram value 2 x (DIF - DEA).
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<MACD_VALUE>& m_macdValue() const { return m_macdValue_; }

private:
    // The averages carried from bar to bar; none before the first bar.
    struct Averages {
        bool started = false;
        float ema1 = 0, ema2 = 0, dea = 0;
    };
    void fill(const PriceColumns& prices, size_t first, const Averages& averages);
    Averages walkInTurn(std::span<const int32_t> close, size_t from, size_t end, Averages a);
    void walkSideBySide(std::span<const int32_t> close, size_t from, const Averages& start);
    const float* thousandthsFrom(std::span<const int32_t> close, size_t from);
    static Averages guessBefore(const float* at);
    Averages averagesAt(size_t bar) const;

    RecycledVector<MACD_VALUE> m_macdValue_;
    Averages m_beforeNewest;
    // The closes in thousandths that the side-by-side walk reads.
    RecycledVector<float> m_thousandths;
};
