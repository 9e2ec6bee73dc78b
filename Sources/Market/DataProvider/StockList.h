#pragma once

#include <cstdint>
#include <string>

// One row of a market list, ranking, own-stock or recently viewed list. Which fields an
// answer carries depends on the column mask of its request. Prices are scaled by 10^bit.
class StockList {
public:
    std::string code;  // with its two-letter market prefix
    std::string name;
    int32_t market = 0;
    int32_t bit = 0;
    int32_t nType = 0;
    int32_t lastcloseprice = 0;
    int32_t openprice = 0;
    int32_t newprice = 0;
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t amount = 0;  // in units of 10,000
    int16_t pid = 0;     // sector id of a sector index row
    int16_t unit = 0;
    int32_t vol = 0;
    int32_t sellvol = 0;
    int32_t xs = 0;
    int16_t ratio = 0;
    int16_t hs = 0;
    int16_t speedUp = 0;
    int16_t wb = 0;
    int16_t bulletinNum = 0;
    int32_t syRatio = 0;
    int32_t sjRatio = 0;
    int32_t sellone = 0;
    int32_t buyone = 0;
    int32_t zf7day = 0;
    int32_t hs7day = 0;
    int32_t zf30day = 0;
    int32_t hs30day = 0;
    int16_t ddx = 0;
    int16_t ddy = 0;
    int32_t ddz = 0;
    int32_t ddx60 = 0;
    int32_t ddy60 = 0;
    int16_t ddxRedDayNum = 0;
    int16_t ddxRedNum = 0;
};
