#pragma once

#include <string>

// W&R over 14 and 28 bars at one bar, between 0 and 100.
class WR_VALUE {
public:
    float m_fWRVal1 = 0, m_fWRVal2 = 0;

    std::string getStrWRVal1() const;  // empty for exactly 0
    std::string getStrWRVal2() const;
};
