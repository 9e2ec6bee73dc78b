#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One level of the order book.
class BuySellItem {
public:
    int32_t price = 0;
    int32_t vol = 0;

    // Each text is formatted afresh and kept until the same accessor runs again; prices take
    // the current security's width and digits.
    const std::string& getPriceString();
    const std::string& getVolString();
    // Against the previous close of the book the engine holds now.
    UIColor getPriceColor() const;
    UIColor getVolColor() const;

    std::string strprice, strvol;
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
