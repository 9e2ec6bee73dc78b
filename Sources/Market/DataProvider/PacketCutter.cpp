#include "Market/DataProvider/PacketCutter.h"

#include "Protocol/WireFormat.h"

using namespace WireFormat;

PacketCut getTheEndPackage(std::span<const uint8_t> buffer)
{
    PacketCut cut;
    for (;;) {
        const std::span<const uint8_t> rest = buffer.subspan(cut.complete);
        if (rest.size() < kHeaderSize)
            return cut;
        const bool longLength = loadLE<uint16_t>(&rest[kAttributesOffset]) & kAttrLongLength;
        const std::size_t header = longLength ? kLongHeaderSize : kHeaderSize;
        if (rest.size() < header)
            return cut;
        const uint32_t body = longLength ? loadLE<uint32_t>(&rest[kLengthOffset])
                                         : loadLE<uint16_t>(&rest[kLengthOffset]);
        if (body > kMaxPacketBody) {
            cut.oversized = true;
            return cut;
        }
        if (rest.size() - header < body)
            return cut;
        cut.complete += header + body;
    }
}
