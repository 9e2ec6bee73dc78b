#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the fields of a request body: the security code as a wire string, the 32-, 16- or 8-bit
// value that may follow it, or a 16-bit field at an offset. A field the body does not hold reads
// as empty or 0.
class RequestFields {
public:
    explicit RequestFields(const std::vector<uint8_t>& body)
        : body_(body)
    {
    }

    std::string code() const
    {
        const std::size_t length = codeLength();
        if (body_.size() < 2 + length)
            return {};
        return std::string(body_.begin() + 2, body_.begin() + 2 + std::ptrdiff_t(length));
    }
    int32_t valueAfterCode() const { return int32_t(afterCode(4)); }
    uint16_t shortAfterCode() const { return uint16_t(afterCode(2)); }
    uint8_t byteAfterCode() const { return uint8_t(afterCode(1)); }

    // The unsigned 16-bit field at an offset of the body.
    uint16_t u16At(std::size_t at) const
    {
        return at + 2 <= body_.size() ? uint16_t(body_[at] | body_[at + 1] << 8) : 0;
    }

private:
    // The little-endian value of `width` bytes right after the code; 0 when the body ends first.
    uint32_t afterCode(std::size_t width) const
    {
        const std::size_t at = 2 + codeLength();
        if (body_.size() < at + width)
            return 0;
        uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= uint32_t(body_[at + i]) << (8 * i);
        return value;
    }
    std::size_t codeLength() const
    {
        return body_.size() < 2 ? 0 : std::size_t(body_[0] | body_[1] << 8);
    }

    const std::vector<uint8_t>& body_;
};
