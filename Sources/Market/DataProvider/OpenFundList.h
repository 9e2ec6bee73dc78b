#pragma once

#include <cstdint>
#include <string>

// One row of the open-fund list. Values are scaled by 10^bit.
class OpenFundList_Stock {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t value = 0;      // unit net value
    int32_t lastvalue = 0;  // unit net value of the previous period
    int32_t numvalue = 0;   // accumulated net value
    int32_t date = 0;       // YYYYMMDD
};

// One row of the money-fund list.
class OpenFundList_Memory {
public:
    std::string code;
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t value = 0;      // income per ten thousand units
    int32_t lastvalue = 0;  // seven-day annualised yield
};
