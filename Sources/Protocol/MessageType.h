#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The message types of the quote protocol, the u16 at bytes 1-2 of every packet. A request and
// its answer share one type. The client, the local quote server and the tests all name a message
// by these constants, so a number is written once.
namespace MessageType {

#define MESSAGE_TYPE(name, number) inline constexpr uint16_t name = number;
#include "Protocol/MessageTypes.def"

namespace Detail {

// Every type, in the order of its line: the types an answer may carry, whether the client reads
// it or not. Taken from the same lines as the constants, so a type named is a type known.
inline constexpr std::array kListedTypes{
#define MESSAGE_TYPE(name, number) name,
#include "Protocol/MessageTypes.def"
};

inline constexpr uint16_t kHighestType = std::ranges::max(kListedTypes);

// One bit per type number up to the highest: every packet the receive path cuts is checked
// against it, so the check is one load and one shift however many types there are.
using Word = uint64_t;
inline constexpr std::size_t kWordBits = 64;
inline constexpr auto kKnownBits = [] {
    std::array<Word, kHighestType / kWordBits + 1> bits{};
    for (const uint16_t type : kListedTypes)
        bits[type / kWordBits] |= Word{1} << (type % kWordBits);
    return bits;
}();

inline constexpr std::size_t kBitsSet = [] {
    std::size_t set = 0;
    for (const Word word : kKnownBits)
        set += std::size_t(std::popcount(word));
    return set;
}();
static_assert(kBitsSet == kListedTypes.size(), "two message types share a number");

}  // namespace Detail

// Whether a packet of the type can belong to the protocol at all: at the start of a packet, a
// type outside it means the stream lost its packet boundaries.
constexpr bool isKnown(uint16_t type)
{
    return type <= Detail::kHighestType &&
        (Detail::kKnownBits[type / Detail::kWordBits] >> (type % Detail::kWordBits) & 1) != 0;
}

}  // namespace MessageType
