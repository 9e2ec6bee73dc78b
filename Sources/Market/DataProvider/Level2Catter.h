#pragma once

#include <cstdint>
#include <vector>

// One large trade.
class Level2CatterItem {
public:
    int32_t jytype = 0;  // 0 large buy, 1 large sell, 2 institutional buying, 3 institutional selling
    int32_t date = 0;    // HHMM
    int32_t vol = 0;
};

// The trade-size distribution of the day, shares in hundredths of a percent, with the large trades.
class Level2Catter {
public:
    int32_t midper = 0, bigper = 0, bigbigper = 0;
    int32_t midper_sell = 0, bigper_sell = 0, bigbigper_sell = 0;
    int32_t buyunit = 0, sellunit = 0;
    int32_t jgbuyunit = 0, jgsellunit = 0;
    int32_t pos = 0;
    int32_t count = 0;
    std::vector<Level2CatterItem> items;
};
