#include "Market/DataProvider/PacketCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An answer with a 7-byte header and a body of the given size.
Bytes packet(std::size_t body)
{
    const uint8_t header[] = {0x03, 0x99, 0x08, 0x00, 0x00, uint8_t(body), uint8_t(body >> 8)};
    Bytes bytes(sizeof header + body, 0xAB);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// An answer with a 9-byte header (attribute bit 0x08) declaring the given body length, and
// as many body bytes as are present.
Bytes longPacket(uint32_t declared, std::size_t present)
{
    const uint8_t header[] = {0x03, 0xA0, 0x0B, 0x0A, 0x00, uint8_t(declared),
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
        EXPECT_FALSE(cut.oversized) << c.name;
    }
}

TEST(PacketCutter, ABodyAboveSixteenMebibytesIsAProtocolError)
{
    const PacketCut alone = getTheEndPackage(longPacket(16 * 1024 * 1024 + 1, 0));
    EXPECT_TRUE(alone.oversized);
    EXPECT_EQ(alone.complete, 0u);

    // The whole packets before it are still handed on.
    const PacketCut after = getTheEndPackage(packet(3) + packet(4) + longPacket(0xFFFFFFFF, 20));
    EXPECT_TRUE(after.oversized);
    EXPECT_EQ(after.complete, 10u + 11u);
}

}  // namespace
