#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the fields of a request body front to back: little-endian integers and wire strings (a
// 16-bit length, then the bytes). A field the body does not hold reads as 0 or empty and marks
// the cursor as spent, so a handler can refuse a request cut short.
class RequestCursor {
public:
    explicit RequestCursor(const std::vector<uint8_t>& body)
        : body_(body)
    {
    }

    bool ok() const { return ok_; }

    uint8_t u8() { return uint8_t(take(1)); }
    uint16_t u16() { return uint16_t(take(2)); }
    int32_t i32() { return int32_t(take(4)); }
    std::string text()
    {
        const std::size_t length = u16();
        if (!ok_ || body_.size() - at_ < length) {
            ok_ = false;
            return {};
        }
        std::string value(
            body_.begin() + std::ptrdiff_t(at_), body_.begin() + std::ptrdiff_t(at_ + length));
        at_ += length;
        return value;
    }

private:
    uint32_t take(std::size_t width)
    {
        if (!ok_ || body_.size() - at_ < width) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= uint32_t(body_[at_++]) << (8 * i);
        return value;
    }

    const std::vector<uint8_t>& body_;
    std::size_t at_ = 0;
    bool ok_ = true;
};
