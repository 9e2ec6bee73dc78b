#pragma once

#include <cstdint>
#include <vector>

// One request as the quote server cut it from the stream: the 7-byte header's fields and the body.
struct QuoteRequest {
    uint8_t tag = 0;
    uint16_t type = 0;
    uint16_t attributes = 0;
    std::vector<uint8_t> body;
};
