#pragma once

#include <cstdint>
#include <vector>

// One packet of the quote protocol, as the local quote server cuts a request and as tests read
// what the client sends or the server answers: the header's fields and the body.
struct Frame {
    uint8_t tag = 0;
    uint16_t type = 0;
    uint16_t attributes = 0;
    std::vector<uint8_t> body;

    int kind() const { return tag >> 6; }  // the request kind, bits 6-7 of the tag byte
};
