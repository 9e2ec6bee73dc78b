#pragma once

#include <cstdint>
#include <string>

// The static record of the fund shown.
class OpenFundStatic {
public:
    std::string code;
    int32_t market = 0;
    std::string name;
    int32_t type = 0;  // security kind
    int32_t bit = 0;   // decimal digits of the fund's values
};
