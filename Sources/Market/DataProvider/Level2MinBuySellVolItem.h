#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One minute of the Level-2 total buy and sell volumes.
class Level2MinBuySellVolItem {
public:
    int32_t numbuy = 0;
    int32_t numsell = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNumBuyString();
    const std::string& getNumSellString();
    UIColor getNUmBuyColor() const;
    UIColor getNumSellColor() const;

    std::string strnumbuy, strnumsell;
};
