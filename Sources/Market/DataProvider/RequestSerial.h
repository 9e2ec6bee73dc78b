#pragma once

#include <cstdint>

// The number the engine gives every request it sends, counting up from 1: on one connection the
// answers come in the order of these numbers.
using RequestSerial = uint64_t;

// The requests numbered from `from` up to, not including, `to`.
struct SerialRange {
    RequestSerial from = 0, to = 0;

    bool contains(RequestSerial serial) const { return from <= serial && serial < to; }
};
