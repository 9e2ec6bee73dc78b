#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One point of a fund's net-value chart. Values are scaled by the digits of the engine's
// openfund_static and formatted in its kind's width; while none is held, in width 8 without
// decimals.
class OpenFundTrendItem {
public:
    int32_t date = 0;       // YYYYMMDD
    int32_t value = 0;      // unit net value
    int32_t lastvalue = 0;  // accumulated net value

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getDateString();
    const std::string& getValueString();
    const std::string& getLastValueString();
    UIColor getDateColor() const;
    UIColor getValueColor() const;
    UIColor getLastValueColor() const;

    std::string strdate, strvalue, strlastvalue;
};
