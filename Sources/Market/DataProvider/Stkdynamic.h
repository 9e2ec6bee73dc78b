#pragma once

#include <cstdint>

// The dynamic quote of the current security. Prices are scaled by the security's decimal digits.
class Stkdynamic {
public:
    int32_t newprice = 0;  // 0: not traded
    int32_t vol = 0;       // in hands
    int32_t amount = 0;    // in units of 10,000
    int32_t high = 0;
    int32_t low = 0;
    int32_t open = 0;
    int32_t lastclose = 0;
    int32_t gb = 0;        // share base of the turnover rate, in hands
    int32_t wb = 0;        // order ratio in hundredths of a percent
    int32_t lb = 0;        // volume ratio x 10000
    int32_t shindex = 0, shindexlast = 0;  // Shanghai index and its previous close, x 100
    int32_t szindex = 0, szindexlast = 0;  // Shenzhen index and its previous close, x 100
    int32_t innervol = 0;  // volume traded at the bid, in hands
    int32_t xs = 0;        // volume of the last trade, in hands
};
