#pragma once

#include "Market/DataProvider/KLineItem.h"

#include <cstdint>
#include <memory>

// The root of the indicator calculators. A calculator keeps the bar array it was given alive
// for as long as it lives, even after the engine has moved on to another array, because the
// charts read its results against those bars.
class TechLine {
public:
    TechLine() = default;
    virtual ~TechLine() = default;
    TechLine(const TechLine&) = delete;
    TechLine& operator=(const TechLine&) = delete;

    // Fills the calculator's results for the chart cycle (7 is the day cycle). Calculators
    // compute once in their life: every rebuild makes new ones.
    virtual void calculate(int32_t cycle);

    const std::shared_ptr<const KLineArray>& m_klines() const { return m_klines_; }
    void setM_klines(std::shared_ptr<const KLineArray> klines) { m_klines_ = std::move(klines); }

private:
    std::shared_ptr<const KLineArray> m_klines_;
};
