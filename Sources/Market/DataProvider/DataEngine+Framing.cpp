// Request headers, tag bytes and length-prefixed strings. The operations that touch no engine
// state are static, so parsers and tools use them without an engine.
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/WireFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace WireFormat;

namespace {

constexpr uint8_t kTagIdMask = 0x3F;

// Generations run from 3 to 60; the values above are never used as a generation.
uint8_t wrapTagId(int id)
{
    return id > 60 ? 3 : static_cast<uint8_t>(id);
}

uint8_t tagKindBits(int kind)
{
    return kind >= 1 && kind <= 3 ? static_cast<uint8_t>(kind << 6) : 0;
}

// Copies what fits, leaving room for the terminating zero, which is always written.
void copyCut(std::string_view part, std::span<char> dest)
{
    if (dest.empty())
        return;
    const std::size_t count = std::min(part.size(), dest.size() - 1);
    std::memcpy(dest.data(), part.data(), count);
    dest[count] = '\0';
}

}  // namespace

// Writes the 7-byte request header at buf: untagged, attributes 0.
void DataEngine::setHeader(uint8_t* buf, uint16_t dataType, uint16_t length)
{
    buf[0] = kUntaggedByte;
    storeLE<uint16_t>(buf + kTypeOffset, dataType);
    storeLE<uint16_t>(buf + kAttributesOffset, 0);
    storeLE<uint16_t>(buf + kLengthOffset, length);
}

// Puts the request kind (0 to 3) into the tag byte, keeping its generation; type is not used.
void DataEngine::builderTag(int kind, int)
{
    const uint8_t id = wrapTagId(ctag__ & kTagIdMask);
    ctag__ = id | tagKindBits(kind);
    hylog("__ctag:%d", id);
}

// Advances the generation of the tag byte with kind 0 and returns the new tag byte.
uint8_t DataEngine::builderSpecTag()
{
    uint8_t id = wrapTagId((ctag__ & kTagIdMask) + 1);
    // Generation 8 is skipped so that no tag byte of an incremental request reads 0x48.
    if (id == 8)
        id = 3;
    ctag__ = id;
    return ctag__;
}

// Writes a wire string into buf and returns the bytes it takes (length + 2); a buf without
// storage ({}) only measures. -1, with nothing written, when it does not fit buf or its
// length does not fit 16 bits.
// The terminating zero the text carries is not written: the field ends with its last byte.
int DataEngine::writeString(std::string_view text, std::span<uint8_t> buf)
{
    if (text.size() > std::numeric_limits<uint16_t>::max()) {
        hylog("wire string of %zu bytes refused: its length does not fit 16 bits", text.size());
        return -1;
    }
    const std::size_t size = text.size() + 2;
    if (buf.data() == nullptr)
        return static_cast<int>(size);
    if (size > buf.size()) {
        hylog("wire string of %zu bytes refused: %zu bytes of room", text.size(), buf.size());
        return -1;
    }
    storeLE<uint16_t>(buf.data(), static_cast<uint16_t>(text.size()));
    if (!text.empty())
        std::memcpy(buf.data() + 2, text.data(), text.size());
    return static_cast<int>(size);
}

// Copies the wire string at the start of src (which runs to the end of the answer) into buf,
// ended with a zero, and returns the bytes it took (length + 2). -1, logged and with buf
// untouched, when its length is negative, runs past src or does not fit buf.
int DataEngine::readStringtoBuffer(std::span<const uint8_t> src, std::span<char> buf)
{
    WireReader reader(src);
    if (!reader.readString(buf))
        return -1;
    return static_cast<int>(reader.offset());
}

// Splits "address:port" at its last colon; each part is cut to its buffer and ended with a
// zero. Without a colon the address buffer is left as it is and the whole text is the port.
void DataEngine::readStringAddress(
    std::string_view text, std::span<char> address, std::span<char> port)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        copyCut(text, port);
        return;
    }
    copyCut(text.substr(0, colon), address);
    copyCut(text.substr(colon + 1), port);
}
