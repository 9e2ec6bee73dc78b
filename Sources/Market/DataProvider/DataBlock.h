#pragma once

#include "Market/DataProvider/RequestSerial.h"

#include <cstdint>
#include <vector>

// One packet waiting in the request queue, or the group packet being built: requests framed
// back to back, handed to the network thread as one block.
class DataBlock {
public:
    std::vector<uint8_t> data;
    // The numbers of the requests in it.
    SerialRange requests;

    int32_t length() const { return static_cast<int32_t>(data.size()); }
};
