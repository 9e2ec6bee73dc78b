#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers over UTF-8 strings: lengths and substrings counted in UTF-16 units (as the
// screens measure texts), GB18030 conversion, MD5, hexadecimal scanning and joining.
namespace TextCoding {
size_t utf16Length(std::string_view utf8);
// Units [from, from + length) clamped to the text; a surrogate pair is never split.
std::string utf16Substring(std::string_view utf8, size_t from, size_t length);
// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate and
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence that starts at byte `at` (below the text's
// size), 1 for an ASCII byte; 0 when the bytes there are no such sequence.
size_t wellFormedSequenceAt(std::string_view text, size_t at);
std::optional<std::string> utf8ToGB18030(std::string_view utf8);
std::optional<std::string> gb18030ToUtf8(std::string_view bytes);
std::string md5Hex(std::string_view bytes);
// Leading blanks, an optional "0x"/"0X", then hexadecimal digits; false when there are none.
// A number too large for the type reads as ULLONG_MAX.
bool scanHex(std::string_view text, unsigned long long& value);
// The items in order, the separator between each two.
std::string joined(const std::vector<std::string>& items, std::string_view separator);
}  // namespace TextCoding
