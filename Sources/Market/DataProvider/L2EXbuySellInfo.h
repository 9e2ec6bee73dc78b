#pragma once

#include "Market/DataProvider/BookSlot.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// Prices below take the current security's width and digits and are coloured against the
// previous close of the dynamic quote held.

// One slot of the ten-level book; an unfilled slot has price and volume 0.
class L2ExBuySellItem : public BookSlot {
public:
    UIColor getPriceColor() const;
};

// The Level-2 ten-level book and its totals: slots 0-9 the sell levels from the tenth down to
// the first, slots 10-19 the buy levels from the first down to the tenth.
class L2EXbuySellInfo {
public:
    int32_t qavebuyprice = 0;
    int32_t buyvol = 0;
    int32_t qavesellprice = 0;
    int32_t sellvol = 0;
    int32_t count = 0;  // rows of the latest ten-level answer
    std::vector<L2ExBuySellItem> L2Exbuyselllist;

    const std::string& getAveBuyPriceString();
    const std::string& getBuyVolString();
    const std::string& getAveSellPriceString();
    const std::string& getSellVolString();
    UIColor getAveBuyPriceColor() const;
    UIColor getBuyVolColor() const;
    UIColor getAveBuyColor() const;  // the colour of the average sell price
    UIColor getSellVolColor() const;
    // The largest volume of any slot; -99999 for a book without slots.
    int32_t getMaxVolValue() const;

    std::string strqavebuyprice, strbuyvol, strqavesellprice, strsellvol;
};
