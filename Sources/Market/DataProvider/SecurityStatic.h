#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The static record of the current security: the source of its kind, digits and references.
// Its own texts use its own kind and digits.
class SecurityStatic {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t type = 0;    // security kind: 0 index; 7, 8 and 17 futures
    int32_t median = 0;  // decimal digits of the prices
    int16_t unit = 0;    // shares per trading unit
    int32_t lastclose = 0;
    int32_t stopprice = 0;
    int32_t stopfall = 0;
    int32_t yposition = 0;    // previous day's open interest
    int32_t totalequity = 0;  // futures: the previous settlement price

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getLastCloseString();
    const std::string& getStopPriceString();
    const std::string& getStopFallString();
    const std::string& getYPositionString();
    const std::string& getTotalEquityString();  // formatted as a price
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    UIColor getLastCloseColor() const;
    UIColor getStopPriceColor() const;
    UIColor getStopFallColor() const;
    UIColor getYPositionColor() const;
    UIColor getTotalEquityColor() const;

    std::string strlastclose, strstopprice, strstopfall, stryposition, strtotalequity;

private:
    std::string ownPrice(int32_t price) const;
};
