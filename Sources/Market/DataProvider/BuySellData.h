#pragma once

#include "Market/DataProvider/BookSlot.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <vector>

// One level of the order book.
class BuySellItem : public BookSlot {
public:
    // Against the previous close of the book the engine holds now.
    UIColor getPriceColor() const;
};

// The order book of the current security: the ask levels from the highest down to the best
// ask, then the bid levels from the best bid down, as many as the answer carries.
class BuySellData {
public:
    int32_t lastclose = 0;
    int32_t count = 0;  // the levels in buysellitem
    std::vector<BuySellItem> buysellitem;

    int32_t getMaxVolValue() const;  // 0 for an empty book
};
