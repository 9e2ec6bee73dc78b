/*
 * Walks the buffer packet by packet and adds up the whole ones, stopping at the first that is
 * incomplete or faulty; packets counted before a fault stay in complete.
 */
#include "Market/DataProvider/PacketCutter.h"

#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

using namespace WireFormat;

PacketCut getTheEndPackage(std::span<const uint8_t> buffer)
{
    PacketCut cut;
    for (;;) {
        const std::span<const uint8_t> rest = buffer.subspan(cut.complete);
        if (rest.size() < kHeaderSize)
            return cut;
        if (!MessageType::isKnown(loadLE<uint16_t>(rest.data() + kTypeOffset))) {
            cut.fault = PacketCut::Fault::UnknownType;
            return cut;
        }
        const std::size_t header = headerSize(rest.data());
        if (rest.size() < header)
            return cut;
        const uint32_t body = declaredBodyLength(rest.data());
        // Tested before waiting for the body, so an oversized packet is reported once its header
        // is there.
        if (body > kMaxPacketBody) {
            cut.fault = PacketCut::Fault::OversizedBody;
            return cut;
        }
        // Cannot wrap, as rest holds at least the header.
        if (rest.size() - header < body)
            return cut;
        cut.complete += header + body;
    }
}
