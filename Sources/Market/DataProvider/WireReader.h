#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Reads the fields of an answer body front to back, never outside it.
//
// The first read that cannot be satisfied - a field past the end, or a wire string whose length
// is negative, runs past the end or does not fit its destination - is logged and puts the reader
// into a failed state: from then on every read returns zero or an empty text and the cursor
// stays where the failure happened. A parser reads its fields and drops the answer when ok() is
// false, before it replaces any record.
class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> body)
        : body_(body)
    {
    }
    // The body a parse method is handed; none for a null pointer or a negative length.
    static std::span<const uint8_t> bodyOf(const uint8_t* data, int length)
    {
        return data && length > 0 ? std::span<const uint8_t>(data, static_cast<std::size_t>(length))
                                  : std::span<const uint8_t>();
    }

    bool ok() const { return ok_; }
    // ok(); when the reader has failed, also logs that the answer of this message type is
    // dropped and where.
    bool accept(int type) const;
    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return body_.size() - offset_; }

    uint8_t readU8();
    int8_t readI8();
    uint16_t readU16();
    int16_t readI16();
    uint32_t readU32();
    int32_t readI32();
    uint64_t readU64();
    // A signed 16-bit count of items of itemSize bytes each that follow; refused (0) when it is
    // negative or more items than the remaining bytes can hold.
    int16_t readCount(std::size_t itemSize);
    // The next count bytes; empty when fewer remain.
    std::span<const uint8_t> readBytes(std::size_t count);

    // A wire string (16-bit length, then the bytes) copied into dest and ended with a zero.
    // Refused, with dest untouched, unless length + 1 bytes fit dest.
    bool readString(std::span<char> dest);
    // A wire string as a text; empty when refused.
    std::string readString();
    // A wire string as a text kept in a field of `field` bytes with its terminator: a longer one
    // is cut after the last whole UTF-8 character that fits, and the cursor still moves past the
    // whole string. A text that is not UTF-8 comes back empty (the answer is not refused for it).
    std::string readText(std::size_t field);

private:
    template <typename T> T read();
    // The bytes of the wire string at the cursor, or nothing when its length is refused.
    std::optional<std::span<const uint8_t>> stringBytes();
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::span<const uint8_t> body_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};
