#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One row of the index contribution: a stock and the index points it contributed today.
class IndexGXItem {
public:
    std::string code;
    int32_t market = 0;  // not sent with the row
    std::string name;
    int32_t bit = 0;    // contribution in hundredths of an index point
    int32_t value = 0;  // change rate in hundredths of a percent

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getBitString();
    const std::string& getValueString();
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    // Both numbers take the colour of the contribution's sign.
    UIColor getBitColor() const;
    UIColor getValueColor() const;

    std::string strbit, strvalue;
};
