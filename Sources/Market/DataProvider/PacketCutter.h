#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How much of the receive buffer is ready to parse.
struct PacketCut {
    // Leading bytes that form whole packets; the rest waits for more data.
    std::size_t complete = 0;
    // The packet after them declares a body above WireFormat::kMaxPacketBody: the stream is
    // out of step or hostile, and the connection must be reset rather than waited on.
    bool oversized = false;
};

// Cuts the received bytes into whole packets: a header or body that is not yet complete ends
// the count, so no partial packet is ever handed on.
PacketCut getTheEndPackage(std::span<const uint8_t> buffer);
