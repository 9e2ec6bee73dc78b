#pragma once

#include <string>

// RSI over 6, 12 and 24 bars at one bar, between 0 and 100.
class RSI_VALUE {
public:
    float dRSI1 = 0, dRSI2 = 0, dRSI3 = 0;

    std::string getRsi1String() const;
    std::string getRsi2String() const;
    std::string getRsi3String() const;
};
