#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How much of the receive buffer is ready to parse.
struct PacketCut {
    // Why the stream is out of step at the packet after the whole ones.
    enum class Fault : uint8_t {
        InStep,
        // Its header declares a body above WireFormat::kMaxPacketBody.
        OversizedBody,
        // Its header names a type the protocol does not have.
        UnknownType,
    };

    // Leading bytes that form whole packets; the rest waits for more data.
    std::size_t complete = 0;
    // Decided from the header alone: a stream out of step (or hostile) never completes the
    // packet, and the connection must be reset rather than waited on.
    Fault fault = Fault::InStep;

    bool outOfStep() const { return fault != Fault::InStep; }
};

// Cuts the received bytes into whole packets: a header or body that is not yet complete ends
// the count, so no partial packet is ever handed on.
PacketCut getTheEndPackage(std::span<const uint8_t> buffer);
