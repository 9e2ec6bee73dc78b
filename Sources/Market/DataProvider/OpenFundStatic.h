#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The static record of the fund shown: the kind and digits its net values are formatted with.
class OpenFundStatic {
public:
    std::string code;
    int32_t market = 0;
    std::string name;
    int32_t type = 0;  // security kind
    int32_t bit = 0;   // decimal digits of the fund's values

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
};
