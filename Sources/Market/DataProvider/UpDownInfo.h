#pragma once

#include <cstdint>

// Market breadth of the current index.
class UpDownInfo {
public:
    int32_t uprise = 0;
    int32_t pin = 0;
    int32_t downfall = 0;
    int32_t ave = 0;   // x 100
    int32_t qave = 0;  // x 100
    int32_t marketamount = 0;
    int32_t qmarketamount = 0;
};
