#pragma once

#include <cstdint>

// A request sent and not yet answered: its message type and when it was last sent.
class RequestData {
public:
    int32_t reqId = 0;
    double curDistance = 0;  // seconds since 1970
};
