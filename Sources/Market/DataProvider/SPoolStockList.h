#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One security of a stock-pool page. Prices are scaled by 10^median.
class SPoolStockListItem {
public:
    std::string code;
    std::string name;
    int32_t nType = 0;
    int32_t median = 0;
    int16_t unit = 0;
    int32_t lastclose = 0;
    int32_t stopprice = 0;
    int32_t stopfall = 0;
    int32_t yposition = 0;
    int32_t totalequity = 0;
    int32_t newprice = 0;
    int32_t in_time = 0;  // packed entry date and time
    int32_t in_price = 0;
};

// One page of a stock pool.
class SPoolStockList {
public:
    int16_t poolId = 0;
    int16_t stockNum = 0;
    int32_t date = 0;
    int16_t num = 0;
    std::vector<SPoolStockListItem> listItems;
};
