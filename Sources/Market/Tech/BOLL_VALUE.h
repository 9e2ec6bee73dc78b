#pragma once

#include "Util/PriceFormat.h"

#include <string>

// The Bollinger bands at one bar, in price units (raw units divided by ten to the power of
// the security's digits).
class BOLL_VALUE {
public:
    float m_fMidVal = 0, m_fUpperVal = 0, m_fLowerVal = 0;

    // Texts in the security's price width and digits; empty for exactly 0.
    std::string getStrMidVal(PriceFormat format) const { return bandText(m_fMidVal, format); }
    std::string getStrUpperVal(PriceFormat format) const { return bandText(m_fUpperVal, format); }
    std::string getStrLowerVal(PriceFormat format) const { return bandText(m_fLowerVal, format); }

private:
    static std::string bandText(float value, PriceFormat format);
};
