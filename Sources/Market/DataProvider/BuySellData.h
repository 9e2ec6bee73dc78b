#pragma once

#include <cstdint>
#include <vector>

// One level of the order book.
class BuySellItem {
public:
    int32_t price = 0;
    int32_t vol = 0;
};

// The order book of the current security: the ask levels from the highest down to the best
// ask, then the bid levels from the best bid down.
class BuySellData {
public:
    int32_t lastclose = 0;
    int32_t count = 0;
    std::vector<BuySellItem> buysellitem;
};
