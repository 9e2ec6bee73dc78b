#pragma once

#include <string>

// BIAS over 6, 12 and 24 bars at one bar: the close's deviation from its mean, in percent.
class BIAS_VALUE {
public:
    float dBIAS1 = 0, dBIAS2 = 0, dBIAS3 = 0;

    std::string getBias1String() const;
    std::string getBias2String() const;
    std::string getBias3String() const;
};
