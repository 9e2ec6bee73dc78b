#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Room first given to an expansion; enough for a day's minute trend and the usual K-line request.
inline constexpr uint16_t kExpandOutputCapacity = 10240;

// Expands a compressed minute-trend (2201), futures minute-value (2942) or K-line (2944) answer,
// the whole packet from its tag byte, into `output`: a packet again (7-byte header, then the
// expanded body), sized to that packet. An expansion that needs more room than the first
// kExpandOutputCapacity bytes is run again with the room it asked for, so long K-line answers are
// not lost. `pointCount` (may be null) receives the minute points the sessions hold. Returns the
// decoder status: kStatusOk, or why the answer must be dropped (then `output` is empty).
int32_t ExpandCompressedAnswer(
    const uint8_t* packet, size_t packetLength, std::vector<uint8_t>& output, uint16_t* pointCount);
