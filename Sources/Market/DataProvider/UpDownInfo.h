#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// Market breadth of the current index.
class UpDownInfo {
public:
    int32_t uprise = 0;
    int32_t pin = 0;
    int32_t downfall = 0;
    int32_t ave = 0;            // x 100
    int32_t qave = 0;           // x 100
    int32_t marketamount = 0;   // tradable market value
    int32_t qmarketamount = 0;  // total market value

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getUpRiseString();
    const std::string& getPinString();
    const std::string& getDownFallString();
    const std::string& getAveString();
    const std::string& getQAveString();
    const std::string& getMarketAmountString();
    const std::string& getQMarketAmountString();
    UIColor getUpRiseColor() const;
    UIColor getPinColor() const;
    UIColor getDownFallColor() const;
    UIColor getAveColor() const;
    UIColor getQAveColor() const;
    UIColor getMarketAmountColor() const;
    UIColor getQMarketAmountColor() const;

    std::string struprise, strpin, strdownfall, strave, strqave, strmarketamount, strqmarketamount;
};
