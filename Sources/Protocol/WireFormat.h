#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

// The packet frame every message of the quote protocol shares. Multi-byte fields are
// little-endian.
//
// Request: tag byte, u16 message type, u16 attributes, u16 body length, body.
// Answer: the same, except that with kAttrLongLength the body length is a u32 (9-byte header).
namespace WireFormat {

constexpr std::size_t kHeaderSize = 7;
constexpr std::size_t kLongHeaderSize = 9;
constexpr std::size_t kTypeOffset = 1;
constexpr std::size_t kAttributesOffset = 3;
constexpr std::size_t kLengthOffset = 5;

// Request: the client accepts a compressed answer. Answer: the body is compressed.
constexpr uint16_t kAttrCompressed = 0x02;
// Answer: the body length is a u32.
constexpr uint16_t kAttrLongLength = 0x08;

// The tag byte of packets that carry no request kind or generation.
constexpr uint8_t kUntaggedByte = 0x7B;

// No answer is anywhere near this long; a header that declares more is garbage or hostile, and
// waiting for its body would grow the receive buffer without end.
constexpr uint32_t kMaxPacketBody = 16 * 1024 * 1024;

template <std::unsigned_integral T> T loadLE(const uint8_t* bytes)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(bytes[i]) << (8 * i));
    return value;
}

// The message type of a framed packet, read as the request bookkeeping keeps it: signed.
inline int16_t packetType(const uint8_t* packet)
{
    return static_cast<int16_t>(loadLE<uint16_t>(packet + kTypeOffset));
}

// The header size of the packet whose header starts at `header`, which holds at least the short
// header: the long one with kAttrLongLength, else the short one.
inline std::size_t headerSize(const uint8_t* header)
{
    return loadLE<uint16_t>(header + kAttributesOffset) & kAttrLongLength ? kLongHeaderSize
                                                                          : kHeaderSize;
}

// The body length the header at `header` declares; `header` holds the whole header.
inline uint32_t declaredBodyLength(const uint8_t* header)
{
    return headerSize(header) == kLongHeaderSize ? loadLE<uint32_t>(header + kLengthOffset)
                                                 : loadLE<uint16_t>(header + kLengthOffset);
}

// The bytes the packet at the start of `bytes` takes, header and declared body, cut to what
// `bytes` holds; 0 when not even its header is there.
inline std::size_t packetLengthWithin(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kHeaderSize || bytes.size() < headerSize(bytes.data()))
        return 0;
    return std::min<std::size_t>(
        headerSize(bytes.data()) + declaredBodyLength(bytes.data()), bytes.size());
}

template <std::unsigned_integral T> void storeLE(uint8_t* bytes, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace WireFormat
