#pragma once

#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/RunningMean.h"
#include "Market/Tech/TechLine.h"
#include "Market/Tech/VOL_VALUE.h"

// Four moving averages of the volume, and the volume range of the indicator pane.
class CVolume : public TechLine {
public:
    const int32_t m_nVolDays1 = 5, m_nVolDays2 = 10, m_nVolDays3 = 20, m_nVolDays4 = 30;

    // Volumes have no ex-rights form: the price set does not matter.
    void calculate(const PriceColumns& prices) override;
    void refreshNewest(const PriceColumns& prices) override;
    const VOL_VALUE* getValue(int32_t index) const { return valueAt(m_VolValue(), index); }
    // The range of the bars' own volumes (not of the averages); never empty, so that the pane
    // always has a height to divide by.
    bool getMaxMinInfo(int32_t count, int32_t offset, int32_t& max, int32_t& min) const;
    const std::vector<VOL_VALUE>& m_VolValue() const { return m_lines.records(); }

private:
    FourMeanLines<VOL_VALUE> m_lines{{m_nVolDays1, m_nVolDays2, m_nVolDays3, m_nVolDays4}};
    // The volumes computed over, for the pane's range: the columns are the engine's to reread.
    RecycledVector<int32_t> m_volumes;
};
