#pragma once

#include <string>

// MACD at one bar, in raw price units divided by 1000. The histogram value 2 x (DIF - DEA) is
// not kept; whoever draws it computes it.
class MACD_VALUE {
public:
    float dEMA1 = 0, dEMA2 = 0, dDIF = 0, dDEA = 0;

    std::string getDifString() const;
    std::string getDeaString() const;
};
