#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// A price and a volume at one place of an order book, as the five-level and the ten-level
// books both hold them. Each book colours its prices against its own previous close, so the
// price colour is left to the row classes.
class BookSlot {
public:
    int32_t price = 0;
    int32_t vol = 0;

    // Each text is formatted afresh and kept until the same accessor runs again; prices take
    // the current security's width and digits.
    const std::string& getPriceString();
    const std::string& getVolString();
    UIColor getVolColor() const;

    std::string strprice, strvol;
};
