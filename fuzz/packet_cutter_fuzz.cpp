// Received bytes are cut into packets and their bodies read field by field; neither may read
// outside the bytes received, whatever the server sends. Only packets of the protocol's types are
// cut off; the first header of another type stops the cut as out of step.
#include "Foundation/Log.h"
#include "Market/DataProvider/PacketCutter.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <array>
#include <cstdlib>
#include <span>

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Reads the body as a parser would, with the body's own bytes choosing the next field.
void readFields(std::span<const uint8_t> body)
{
    WireReader reader(body);
    std::array<char, 16> field;
    while (reader.ok() && reader.remaining() > 0) {
        switch (reader.readU8() % 8) {
        case 0: reader.readI8(); break;
        case 1: reader.readU16(); break;
        case 2: reader.readI32(); break;
        case 3: reader.readU64(); break;
        case 4: reader.readBytes(reader.readU8()); break;
        case 5: reader.readString(field); break;
        case 6: reader.readString(); break;
        default: reader.readI16(); break;
        }
        check(reader.offset() <= body.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::setSinkForTesting([](std::string_view) {}), true);
    (void)quiet;

    const std::span<const uint8_t> input(data, size);
    const PacketCut cut = getTheEndPackage(input);
    check(cut.complete <= size);

    // The whole packets cut again are all whole, and nothing else.
    const PacketCut again = getTheEndPackage(input.first(cut.complete));
    check(again.complete == cut.complete && !again.outOfStep());
    // A stream out of step for its type says so from the header after the whole packets.
    if (cut.fault == PacketCut::Fault::UnknownType)
        check(size - cut.complete >= WireFormat::kHeaderSize &&
            !MessageType::isKnown(
                WireFormat::loadLE<uint16_t>(data + cut.complete + WireFormat::kTypeOffset)));

    std::size_t offset = 0;
    while (offset < cut.complete) {
        const uint8_t* header = data + offset;
        const bool longLength =
            WireFormat::loadLE<uint16_t>(header + WireFormat::kAttributesOffset) &
            WireFormat::kAttrLongLength;
        const std::size_t headerSize =
            longLength ? WireFormat::kLongHeaderSize : WireFormat::kHeaderSize;
        const std::size_t body = longLength
            ? WireFormat::loadLE<uint32_t>(header + WireFormat::kLengthOffset)
            : WireFormat::loadLE<uint16_t>(header + WireFormat::kLengthOffset);
        check(offset + headerSize + body <= cut.complete);
        check(MessageType::isKnown(WireFormat::loadLE<uint16_t>(header + WireFormat::kTypeOffset)));
        readFields(input.subspan(offset + headerSize, body));
        offset += headerSize + body;
    }
    check(offset == cut.complete);
    return 0;
}
