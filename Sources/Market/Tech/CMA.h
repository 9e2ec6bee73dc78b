#pragma once

#include "Market/Tech/MA_VALUE.h"
#include "Market/Tech/RunningMean.h"
#include "Market/Tech/TechLine.h"

// Four moving averages of the close, drawn over the candles. It has no range of its own: the
// price pane takes the candles' range.
class CMA : public TechLine {
public:
    const int32_t m_nMADays1 = 5, m_nMADays2 = 10, m_nMADays3 = 20, m_nMADays4 = 30;

    void calculate(const PriceColumns& prices) override { m_lines.calculate(prices.close()); }
    void refreshNewest(const PriceColumns& prices) override
    {
        m_lines.refreshNewest(prices.close());
    }
    const MA_VALUE* getValue(int32_t index) const { return valueAt(m_maValue(), index); }
    const std::vector<MA_VALUE>& m_maValue() const { return m_lines.records(); }

private:
    FourMeanLines<MA_VALUE> m_lines{{m_nMADays1, m_nMADays2, m_nMADays3, m_nMADays4}};
};
