#pragma once

#include <string>

// The Bollinger bands at one bar, in price units (raw units divided by ten to the power of
// the security's digits).
class BOLL_VALUE {
public:
    float m_fMidVal = 0, m_fUpperVal = 0, m_fLowerVal = 0;

    // Texts in the current security's price width and digits; empty for exactly 0.
    std::string getStrMidVal() const { return bandText(m_fMidVal); }
    std::string getStrUpperVal() const { return bandText(m_fUpperVal); }
    std::string getStrLowerVal() const { return bandText(m_fLowerVal); }

private:
    static std::string bandText(float value);
};
