#include "Market/DataProvider/PacketCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A minute answer (2201) with a 7-byte header and a body of the given size.
Bytes packet(std::size_t body)
{
    const uint8_t header[] = {0x03, 0x99, 0x08, 0x00, 0x00, uint8_t(body), uint8_t(body >> 8)};
    Bytes bytes(sizeof header + body, 0xAB);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// An image advertisement (2902) with a 9-byte header (attribute bit 0x08) declaring the given
// body length, and as many body bytes as are present.
Bytes longPacket(uint32_t declared, std::size_t present)
{
    const uint8_t header[] = {0x03, 0x56, 0x0B, 0x0A, 0x00, uint8_t(declared),
        uint8_t(declared >> 8), uint8_t(declared >> 16), uint8_t(declared >> 24)};
    Bytes bytes(sizeof header + present, 0xCD);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes first(const Bytes& bytes, std::size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + count);
}

TEST(PacketCutter, CountsOnlyWholePackets)
{
    struct Case {
        const char* name;
        Bytes buffer;
        std::size_t complete;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"six header bytes", first(packet(3), 6), 0},
        {"a header without its body", first(packet(3), 8), 0},
        {"one packet", packet(3), 10},
        {"an empty body", packet(0), 7},
        {"two packets", packet(3) + packet(300), 10 + 307},
        {"one packet and 5 bytes of the next", packet(3) + first(packet(3), 5), 10},
        {"long header, body 0", longPacket(0, 0), 9},
        {"long header, body 2", longPacket(2, 2) + packet(1), 11 + 8},
        {"then 7 bytes of a long header", packet(3) + first(longPacket(0, 0), 7), 10},
        {"then 8 bytes of a long header", packet(3) + first(longPacket(0, 0), 8), 10},
        {"long header, body short by one", longPacket(100, 99), 0},
        {"largest short body, incomplete", first(packet(0xFFFF), 1000), 0},
        {"largest allowed body, still arriving", longPacket(16 * 1024 * 1024, 10), 0},
    };
    for (const Case& c : cases) {
        const PacketCut cut = getTheEndPackage(c.buffer);
        EXPECT_EQ(cut.complete, c.complete) << c.name;
        EXPECT_FALSE(cut.outOfStep()) << c.name;
    }
}

TEST(PacketCutter, ABodyAboveSixteenMebibytesIsAProtocolError)
{
    const PacketCut alone = getTheEndPackage(longPacket(16 * 1024 * 1024 + 1, 0));
    EXPECT_EQ(alone.fault, PacketCut::Fault::OversizedBody);
    EXPECT_EQ(alone.complete, 0u);

    // The whole packets before it are still handed on.
    const PacketCut after = getTheEndPackage(packet(3) + packet(4) + longPacket(0xFFFFFFFF, 20));
    EXPECT_EQ(after.fault, PacketCut::Fault::OversizedBody);
    EXPECT_EQ(after.complete, 10u + 11u);
}

// The same packet with another type at bytes 1-2.
Bytes ofType(Bytes bytes, uint16_t type)
{
    bytes[1] = uint8_t(type);
    bytes[2] = uint8_t(type >> 8);
    return bytes;
}

// A type no message of the protocol has cannot begin a packet: the stream is out of step, as
// soon as the header is there, whatever length it declares and however much of the body came.
TEST(PacketCutter, AnUnknownTypeIsAProtocolErrorOnceItsHeaderIsThere)
{
    struct Case {
        const char* name;
        Bytes buffer;
        std::size_t complete;
        PacketCut::Fault fault;
    };
    using enum PacketCut::Fault;
    const Bytes garbled = ofType(packet(39658), 0x8B97);
    const Case cases[] = {
        {"header alone", first(garbled, 7), 0, UnknownType},
        {"after a whole packet", packet(3) + first(garbled, 20), 10, UnknownType},
        {"whole", garbled, 0, UnknownType},
        {"long header", ofType(longPacket(5, 5), 1234), 0, UnknownType},
        {"six bytes of its header", packet(3) + first(garbled, 6), 10, InStep},
        // Answers the client does not read, and the empty "no data" answer, are the protocol's.
        {"keep-alive", ofType(packet(0), 2925), 7, InStep},
        {"pop-up message", ofType(packet(2), 2900), 9, InStep},
        {"no data", ofType(packet(0), 0), 7, InStep},
        // The ends of the numbers the protocol uses.
        {"the highest type", ofType(packet(0), 2965), 7, InStep},
        {"one above the highest", ofType(packet(0), 2966), 0, UnknownType},
        {"the largest number", ofType(packet(0), UINT16_MAX), 0, UnknownType},
    };
    for (const Case& c : cases) {
        const PacketCut cut = getTheEndPackage(c.buffer);
        EXPECT_EQ(cut.complete, c.complete) << c.name;
        EXPECT_EQ(cut.fault, c.fault) << c.name;
    }
}

}  // namespace
