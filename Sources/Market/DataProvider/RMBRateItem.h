#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One renminbi exchange rate, with its own decimal digits.
class RMBRateItem {
public:
    std::string name;
    int32_t bit = 0;
    int32_t value = 0;  // the rate scaled by 10^bit

    const std::string& getNameString() const { return name; }
    // Formatted afresh and kept until it runs again.
    const std::string& getValueString();
    UIColor getNameColor() const;
    UIColor getValueColor() const;

    std::string strValue;
};
