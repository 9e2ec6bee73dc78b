#include "Market/DataProvider/WireReader.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/WireFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

template <typename T> T WireReader::read()
{
    const std::span<const uint8_t> bytes = readBytes(sizeof(T));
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
    if (static_cast<std::size_t>(count) * itemSize > remaining()) {
        fail("%d items of %zu bytes do not fit the %zu bytes that remain", count, itemSize, remaining());
        return 0;
    }
    return count;
}

std::span<const uint8_t> WireReader::readBytes(std::size_t count)
{
    if (!ok_)
        return {};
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
    const int16_t length = static_cast<int16_t>(WireFormat::loadLE<uint16_t>(&body_[offset_]));
    if (length < 0) {
        fail("string length %d is negative", length);
        return {};
    }
    if (static_cast<std::size_t>(length) > remaining() - 2) {
        fail("string of %d bytes runs past the end, %zu remain", length, remaining() - 2);
        return {};
    }
    return body_.subspan(offset_ + 2, static_cast<std::size_t>(length));
}

bool WireReader::readString(std::span<char> dest)
{
    const std::optional<std::span<const uint8_t>> found = stringBytes();
    if (!found)
        return false;
    const std::span<const uint8_t> bytes = *found;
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

void WireReader::fail(const char* format, ...)
{
    ok_ = false;
    char reason[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    hylog("answer field at offset %zu refused: %s", offset_, reason);
}
