#pragma once

#include <cstdint>
#include <vector>

// One minute point of a futures contract.
class SecurityMinValItem {
public:
    int32_t dtime = 0;  // HHMM
    int32_t newprice = 0;
    int32_t volume = 0;
    int32_t avgprice = 0;
    int32_t position = 0;
    int32_t xs = 0;
};

// The minute values of the current futures contract.
class SecurityMinVal {
public:
    int32_t info_num = 0;
    int32_t level = 0;
    int32_t pos = 0;
    int32_t num = 0;
    std::vector<SecurityMinValItem> minvallist;
};
