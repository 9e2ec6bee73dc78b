#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The message types of the quote protocol, the u16 at bytes 1-2 of every packet. A request and
// its answer share one type. The client, the local quote server and the tests all name a message
// by these constants, so a number is written once.
namespace MessageType {

#define MESSAGE_TYPE(name, number) inline constexpr uint16_t name = number;
#include "Protocol/MessageTypes.def"

// Every type, in ascending order: the types an answer may carry, whether the client reads it or
// not. Taken from the same lines as the constants, so a type named is a type known.
inline constexpr auto kKnownTypes = [] {
    std::array types{
#define MESSAGE_TYPE(name, number) name,
#include "Protocol/MessageTypes.def"
    };
    std::ranges::sort(types);
    return types;
}();
static_assert(std::ranges::adjacent_find(kKnownTypes) == kKnownTypes.end(),
    "two message types share a number");

// Whether a packet of the type can belong to the protocol at all: at the start of a packet, a
// type outside it means the stream lost its packet boundaries.
constexpr bool isKnown(uint16_t type)
{
    return std::ranges::binary_search(kKnownTypes, type);
}

}  // namespace MessageType
