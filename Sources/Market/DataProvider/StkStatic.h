#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// Static data of a stock with its total share capital and the code of its paired A or H share.
// Prices are scaled by 10^bit and take the width of the record's own security kind.
class StkStatic {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t type = 0;  // security kind
    int32_t bit = 0;
    std::string AHcode;
    int32_t zgb = 0;  // total share capital
    int32_t stopprice = 0;
    int32_t stopfall = 0;

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    const std::string& getAHString() const { return AHcode; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getZGBString();
    const std::string& getStopPriceString();
    const std::string& getStopFallString();
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    UIColor getAHColor() const;
    UIColor getZGBColor() const;
    // The limits take the fixed rise and fall colours.
    UIColor getStopPriceColor() const;
    UIColor getStopFallColor() const;

    std::string strzgb, strstopprice, strstopfall;
};
