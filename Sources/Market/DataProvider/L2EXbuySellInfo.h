#pragma once

#include <cstdint>
#include <vector>

// One slot of the ten-level book; an unfilled slot has price and volume 0.
class L2ExBuySellItem {
public:
    int32_t price = 0;
    int32_t vol = 0;
};

// The Level-2 ten-level book and its totals: slots 0-9 the sell levels from the tenth down to
// the first, slots 10-19 the buy levels from the first down to the tenth.
class L2EXbuySellInfo {
public:
    int32_t qavebuyprice = 0;
    int32_t buyvol = 0;
    int32_t qavesellprice = 0;
    int32_t sellvol = 0;
    int32_t count = 0;
    std::vector<L2ExBuySellItem> L2Exbuyselllist;
};
