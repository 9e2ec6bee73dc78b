/*
 * Builds the byte strings the quote server sends, good and garbled alike. The two answer functions
 * go through packet(), which lays out the header and appends the body, while raw() skips any
 * layout. The misstating functions and inTwoHalves() leave their object as it is and return a
 * changed copy, so a scripted reply can be reused and the changes chained.
 */
#include "quote-server/QuoteReply.h"

#include "Foundation/Log.h"
#include "Protocol/WireFormat.h"

#include <algorithm>

namespace {

// Lowest byte first: 0x1234 with width 2 appends 34 12. Bytes of the value above the width are
// dropped, and the width must not exceed 4.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint16_t headerAttributes(QuoteReply::Header header)
{
    return header == QuoteReply::Header::Long ? WireFormat::kAttrLongLength : 0;
}

}  // namespace

QuoteReply QuoteReply::answer(
    const QuoteRequest& request, const std::vector<uint8_t>& body, Header header)
{
    return packet(request.tag, request.type, headerAttributes(header), body);
}

QuoteReply QuoteReply::compressedAnswer(
    const QuoteRequest& request, const std::vector<uint8_t>& encodedBody, Header header)
{
    return packet(request.tag, request.type, headerAttributes(header) | WireFormat::kAttrCompressed,
        encodedBody);
}

QuoteReply QuoteReply::packet(
    uint8_t tag, uint16_t type, uint16_t attributes, const std::vector<uint8_t>& body)
{
    // The attribute bit alone decides the width of the length field, so the two cannot disagree in
    // a packet built here.
    const bool longLength = (attributes & WireFormat::kAttrLongLength) != 0;
    // 65535 bytes still fit the short header, 65536 do not. The empty reply returned then writes
    // no bytes and leaves the connection open.
    if (!longLength && body.size() > 0xFFFF) {
        hylog("quote-server: a %zu-byte body of type %u needs the 9-byte header", body.size(),
            unsigned(type));
        return {};
    }
    QuoteReply reply;
    std::vector<uint8_t>& out = reply.bytes_;
    out.reserve(WireFormat::kLongHeaderSize + body.size());
    out.push_back(tag);
    appendLittleEndian(out, type, 2);
    appendLittleEndian(out, attributes, 2);
    appendLittleEndian(out, uint32_t(body.size()), longLength ? 4 : 2);
    out.insert(out.end(), body.begin(), body.end());
    return reply;
}

QuoteReply QuoteReply::raw(std::vector<uint8_t> bytes)
{
    QuoteReply reply;
    reply.bytes_ = std::move(bytes);
    return reply;
}

QuoteReply QuoteReply::closeConnection()
{
    QuoteReply reply;
    reply.close_ = true;
    return reply;
}

QuoteReply QuoteReply::misstatingItsLength(uint32_t bodyLength) const
{
    using namespace WireFormat;
    // The first test makes sure a short header is there before headerSize() looks at the bytes; a
    // reply too short for its own header stays unchanged.
    if (bytes_.size() < kHeaderSize || bytes_.size() < headerSize(bytes_.data()))
        return *this;
    // The declared length picks the header form, whatever the old one was: 70000 gives the long
    // header, 10 the short one. The attribute bit is set or cleared to match, or the reader would
    // look for the body at the wrong offset.
    const bool longLength = bodyLength > 0xFFFF;
    std::vector<uint8_t> bytes(bytes_.begin(), bytes_.begin() + kLengthOffset);
    const uint16_t attributes = loadLE<uint16_t>(&bytes[kAttributesOffset]);
    storeLE<uint16_t>(&bytes[kAttributesOffset],
        longLength ? uint16_t(attributes | kAttrLongLength)
                   : uint16_t(attributes & ~kAttrLongLength));
    bytes.resize(longLength ? kLongHeaderSize : kHeaderSize);
    if (longLength)
        storeLE<uint32_t>(&bytes[kLengthOffset], bodyLength);
    else
        storeLE<uint16_t>(&bytes[kLengthOffset], uint16_t(bodyLength));
    // The body is found by the old header's size, which can differ from the new one's.
    bytes.insert(
        bytes.end(), bytes_.begin() + std::ptrdiff_t(headerSize(bytes_.data())), bytes_.end());
    QuoteReply reply;
    reply.bytes_ = std::move(bytes);
    return reply;
}

QuoteReply QuoteReply::misstatingItsType(uint16_t type) const
{
    using namespace WireFormat;
    QuoteReply reply = *this;
    if (reply.bytes_.size() >= kHeaderSize)
        storeLE<uint16_t>(&reply.bytes_[kTypeOffset], type);
    return reply;
}

QuoteReply QuoteReply::inTwoHalves(size_t firstLength) const
{
    QuoteReply reply = *this;
    // Clamped to the packet: 50 on a 10-byte reply becomes 10, which sendSplit() treats as a
    // single write.
    reply.split_ = std::min(firstLength, bytes_.size());
    return reply;
}
