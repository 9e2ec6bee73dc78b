#pragma once

#include <cstdint>

// Position and count of a tick answer.
class SecurityMinData {
public:
    int32_t pos = 0;
    int32_t num = 0;
};

// One tick.
class SecurityMinDataItem {
public:
    int32_t dtime = 0;     // HHMM or HHMMSS
    uint32_t price = 0;    // bit 31 the trade direction, bits 0-30 the price
    int32_t volume = 0;
    int32_t position = 0;  // open interest after the trade
};
