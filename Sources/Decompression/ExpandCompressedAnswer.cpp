/*
 * Chooses the decoder by the packet's type, runs it a second time if it asks for more room, and
 * cuts the output to the length in the expanded header.
 */
#include "Decompression/ExpandCompressedAnswer.h"

#include "Decompression/orvbitstream.h"

namespace {

int32_t expandInto(uint16_t type, const uint8_t* packet, size_t packetLength,
    std::vector<uint8_t>& output, uint16_t* capacity, uint16_t* pointCount)
{
    // Stays in place for a type without a decoder, so such a packet is refused as a header error.
    int32_t status = kStatusPacketHeader;
    switch (type) {
    case 2201:
        ExpandMinData(packet, packetLength, output.data(), capacity, pointCount, &status);
        break;
    case 2942:
        NewExpandMinData(packet, packetLength, output.data(), capacity, pointCount, &status);
        break;
    case 2944: NewExpandKLineData(packet, packetLength, output.data(), capacity, &status); break;
    default: break;
    }
    return status;
}

}  // namespace

int32_t ExpandCompressedAnswer(
    const uint8_t* packet, size_t packetLength, std::vector<uint8_t>& output, uint16_t* pointCount)
{
    output.clear();
    if (packet == nullptr || packetLength < 7)
        return kStatusPacketHeader;
    // The low byte comes first: 0x99, 0x08 is 0x0899, which is 2201.
    const uint16_t type = uint16_t(packet[1] | packet[2] << 8);
    uint16_t capacity = kExpandOutputCapacity;
    output.resize(capacity);
    int32_t status = expandInto(type, packet, packetLength, output, &capacity, pointCount);
    if (status == kStatusOutputTooSmall) {
        // The decoder has put the size it needs into capacity, so one repeat is enough.
        output.resize(capacity);
        status = expandInto(type, packet, packetLength, output, &capacity, pointCount);
    }
    if (status != kStatusOk) {
        output.clear();
        return status;
    }
    // Bytes 5 and 6 hold the length of the expanded body, and the header adds 7.
    output.resize(7 + size_t(output[5] | output[6] << 8));
    return status;
}
