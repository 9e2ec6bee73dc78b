/*
 * Decodes little-endian numbers, counts and length-prefixed strings from an answer body through
 * one cursor. Fixed-size reads go through readBytes and strings through stringBytes, and both
 * check the bytes that remain before anything is loaded. A refusal ends in fail, which clears the
 * ok flag that later reads test first, so a parser can read all its fields and ask once at the
 * end.
 */
#include "Market/DataProvider/WireReader.h"

#include "Foundation/Log.h"
#include "Protocol/WireFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool isContinuationByte(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a byte leads; 0 for a byte that cannot lead one.
std::size_t sequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only lead overlong forms, and bytes above 0xF4 only points past
    // U+10FFFF, so both groups fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(std::string_view text)
{
    // Indexed by sequence length: the smallest point that needs that many bytes. E0 80 80 decodes
    // to 0, below 0x800, and is refused as overlong.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || length > text.size() - i)
            return false;
        // The shift leaves the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. E4 BD A0
        // starts as 4, becomes 0x13D, then 0x4F60.
        uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const uint8_t next = uint8_t(text[i + k]);
            if (!isContinuationByte(next))
                return false;
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

template <typename T> T WireReader::read()
{
    const std::span<const uint8_t> bytes = readBytes(sizeof(T));
    // sizeof(T) is at least 1, so an empty span can only mean a refused read.
    return bytes.empty() ? T{0} : WireFormat::loadLE<T>(bytes.data());
}

bool WireReader::accept(int type) const
{
    if (!ok_)
        hylog("answer %d dropped: unreadable at offset %zu of %zu", type, offset_, body_.size());
    return ok_;
}

uint8_t WireReader::readU8()
{
    return read<uint8_t>();
}

int8_t WireReader::readI8()
{
    return static_cast<int8_t>(read<uint8_t>());
}

uint16_t WireReader::readU16()
{
    return read<uint16_t>();
}

int16_t WireReader::readI16()
{
    return static_cast<int16_t>(read<uint16_t>());
}

uint32_t WireReader::readU32()
{
    return read<uint32_t>();
}

int32_t WireReader::readI32()
{
    return static_cast<int32_t>(read<uint32_t>());
}

uint64_t WireReader::readU64()
{
    return read<uint64_t>();
}

int16_t WireReader::readCount(std::size_t itemSize)
{
    const int16_t count = readI16();
    if (!ok_)
        return 0;
    if (count < 0) {
        fail("count %d is negative", count);
        return 0;
    }
    // Three items of 8 bytes need 24 remaining bytes; with 23 the count is refused before a parser
    // loops or allocates by it.
    if (static_cast<std::size_t>(count) * itemSize > remaining()) {
        fail("%d items of %zu bytes do not fit the %zu bytes that remain", count, itemSize,
            remaining());
        return 0;
    }
    return count;
}

std::span<const uint8_t> WireReader::readBytes(std::size_t count)
{
    if (!ok_)
        return {};
    // Comparing with what remains avoids the sum offset_ + count, which could wrap for a huge
    // count.
    if (count > remaining()) {
        fail("%zu bytes wanted, %zu remain", count, remaining());
        return {};
    }
    const std::span<const uint8_t> bytes = body_.subspan(offset_, count);
    offset_ += count;
    return bytes;
}

// The length is signed on the wire; a negative one, or one that runs past the body, is garbage.
std::optional<std::span<const uint8_t>> WireReader::stringBytes()
{
    if (!ok_)
        return {};
    if (remaining() < 2) {
        fail("string length wanted, %zu bytes remain", remaining());
        return {};
    }
    // Only peeks: the cursor stays on the length until a caller accepts the string, so a refusal
    // is logged at the string's start.
    const int16_t length = static_cast<int16_t>(WireFormat::loadLE<uint16_t>(&body_[offset_]));
    if (length < 0) {
        fail("string length %d is negative", length);
        return {};
    }
    if (static_cast<std::size_t>(length) > remaining() - 2) {
        fail("string of %d bytes runs past the end, %zu remain", length, remaining() - 2);
        return {};
    }
    // An empty string gives an empty span inside the optional, which callers can tell from a
    // refusal.
    return body_.subspan(offset_ + 2, static_cast<std::size_t>(length));
}

bool WireReader::readString(std::span<char> dest)
{
    const std::optional<std::span<const uint8_t>> found = stringBytes();
    if (!found)
        return false;
    const std::span<const uint8_t> bytes = *found;
    // Equal sizes are refused too, since the terminator needs a byte: a field of 8 takes at most
    // 7.
    if (bytes.size() >= dest.size()) {
        fail("string of %zu bytes does not fit a field of %zu", bytes.size(), dest.size());
        return false;
    }
    if (!bytes.empty())
        std::memcpy(dest.data(), bytes.data(), bytes.size());
    dest[bytes.size()] = '\0';
    offset_ += 2 + bytes.size();
    return true;
}

std::string WireReader::readString()
{
    const std::optional<std::span<const uint8_t>> bytes = stringBytes();
    if (!bytes)
        return {};
    offset_ += 2 + bytes->size();
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

std::string WireReader::readText(std::size_t field)
{
    std::string text = readString();
    // Tested after the read, so the cursor has moved on, and before field - 1 could wrap.
    if (field == 0)
        return {};
    if (text.size() >= field) {
        std::size_t cut = field - 1;
        // text[cut] is the first byte dropped; while it is a continuation byte, its character
        // would be split. With field 5, "ab" followed by two three-byte characters starts at cut 4
        // and steps back to 2, leaving "ab".
        while (cut > 0 && isContinuationByte(uint8_t(text[cut])))
            --cut;
        text.resize(cut);
    }
    // Checks only the kept part, and leaves ok_ alone, so the fields after it still read normally.
    if (!isUtf8(text)) {
        hylog("answer text at offset %zu is not UTF-8: read as empty", offset_);
        return {};
    }
    return text;
}

void WireReader::fail(const char* format, ...)
{
    // Nothing sets this back to true, so a reader that has failed stays failed.
    ok_ = false;
    char reason[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    hylog("answer field at offset %zu refused: %s", offset_, reason);
}
