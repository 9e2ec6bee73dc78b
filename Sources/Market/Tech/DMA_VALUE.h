#pragma once

#include <string>

// DMA at one bar, in raw price units divided by 100: the difference of the short and long
// averages, and its own 10-bar average.
class DMA_VALUE {
public:
    float m_fDDDVal = 0, m_fAMAVal = 0;

    std::string getStrDDDVal() const;  // empty for exactly 0
    std::string getStrAMAVal() const;
};
