#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// A fixed-size text field: N bytes holding a zero-terminated byte string, as the engine's and
// the records' text fields are kept. Writers go through setFixedText, which never writes past
// the field.
template <std::size_t N> using FixedText = std::array<char, N>;

// Stores the text and its terminating zero. A text that does not fit is refused and the field
// keeps its value; a text with an embedded zero is cut there, as a reader would.
template <std::size_t N> bool setFixedText(FixedText<N>& field, std::string_view text)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (text.size() >= N)
        return false;
    field.fill('\0');
    if (!text.empty())  // an empty view may carry no storage at all
        std::memcpy(field.data(), text.data(), text.size());
    return true;
}

// The text up to its terminating zero (or the whole field when none is found).
template <std::size_t N> std::string_view fixedTextView(const FixedText<N>& field)
{
    const void* end = std::memchr(field.data(), '\0', N);
    const std::size_t length = end ? static_cast<const char*>(end) - field.data() : N;
    return {field.data(), length};
}
