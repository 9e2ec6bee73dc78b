#pragma once

// Shared by the expansion fuzz targets: the input is the compressed body of an answer of one
// type; the target puts the packet header in front of it, so every input reaches the decoder.

#include "Decompression/ExpandCompressedAnswer.h"
#include "Decompression/orvbitstream.h"
#include "Foundation/Log.h"
#include "Protocol/WireFormat.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

inline int fuzzCompressedAnswer(uint16_t type, const uint8_t* data, size_t size)
{
    if (size > 0xFFFF)
        return -1;
    std::vector<uint8_t> packet = {
        0, uint8_t(type), uint8_t(type >> 8), 0x02, 0, uint8_t(size), uint8_t(size >> 8)};
    packet.insert(packet.end(), data, data + size);
    std::vector<uint8_t> output;
    uint16_t points = 0;
    const int32_t status = ExpandCompressedAnswer(packet.data(), packet.size(), output, &points);
    // A success is a whole packet; a failure leaves nothing to parse.
    using namespace WireFormat;
    if (status == kStatusOk ? output.size() < kHeaderSize ||
                output.size() != kHeaderSize + loadLE<uint16_t>(output.data() + kLengthOffset)
                            : !output.empty())
        std::abort();
    return 0;
}

// Failed expansions trace and print their status; a fuzzing run would drown in those lines.
inline void quietDecoderReports()
{
    Log::setSinkForTesting([](std::string_view) {});
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
}
