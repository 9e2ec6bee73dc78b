#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Builds an answer body the way the client reads it: little-endian integers and wire strings (a
// 16-bit length, then the bytes).
class AnswerBody {
public:
    AnswerBody& i8(int8_t value) { return put(uint8_t(value), 1); }
    AnswerBody& i16(int16_t value) { return put(uint16_t(value), 2); }
    AnswerBody& i32(int32_t value) { return put(uint32_t(value), 4); }
    AnswerBody& text(std::string_view value)
    {
        i16(int16_t(value.size()));
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    AnswerBody& put(uint32_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes_.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> bytes_;
};
