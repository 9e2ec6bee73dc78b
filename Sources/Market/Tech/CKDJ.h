#pragma once

#include "Market/Tech/KDJ_VALUE.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

// KDJ: the close's place within the highs and lows of the last 9 bars, smoothed twice.
class CKDJ : public TechLine {
public:
    static constexpr float m_nRSVDays = 9.0f, m_nKDays = 3.0f, m_nDDays = 3.0f;

    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const KDJ_VALUE* getValue(int32_t index) const { return valueAt(m_kdjValue_, index); }
    bool getMaxMinInfo(int32_t count, int32_t offset, float& max, float& min) const;
    const std::vector<KDJ_VALUE>& m_kdjValue() const { return m_kdjValue_; }

private:
    // K and D as they carry from bar to bar.
    struct Smoothed {
        float k = 50.0f, d = 50.0f;
    };
    void fill(const PriceColumns& prices, size_t first, const Smoothed& smoothed);
    void smoothInTurn(size_t first, size_t n, Smoothed start);
    void smoothSideBySide(size_t first, size_t n, Smoothed start);
    const float* thirdsFromFirst() const;
    Smoothed guessBefore(size_t at) const;
    float laneK(size_t step, size_t stretch) const;
    float laneD(size_t step, size_t stretch) const;

    RecycledVector<KDJ_VALUE> m_kdjValue_;
    Smoothed m_beforeNewest;
    // The highs and lows as floats from the first bar's window on; a third of each bar's RSV,
    // from the first bar computed (after the thirds a guess weighs before it); K and D as the
    // side-by-side walk left them.
    RecycledVector<float> m_highs, m_lows, m_thirdsOfRSV, m_lanes;
};
