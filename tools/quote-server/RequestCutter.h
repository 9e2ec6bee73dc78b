#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "quote-server/QuoteRequest.h"

// Cuts the bytes of one connection into requests: a 7-byte header (tag, type, attributes, body
// length, little-endian) and its body. Requests may arrive several to a read or split across
// reads; an incomplete one waits for the rest.
class RequestCutter {
public:
    void append(const uint8_t* data, size_t length);
    // The next complete request, if one is waiting.
    std::optional<QuoteRequest> next();

private:
    std::vector<uint8_t> pending_;
};
