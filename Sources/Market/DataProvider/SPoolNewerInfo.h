#pragma once

#include <cstdint>
#include <string>

// The newer-stock notice of the stock pools.
class SPoolNewerInfo {
public:
    int32_t status = 0;
    int16_t poolId = 0;
    std::string code;
    std::string prompt;
};
