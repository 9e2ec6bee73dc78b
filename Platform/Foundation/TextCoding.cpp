/*
 * Handles text as raw bytes, in two ways. Counting and cutting step through a string by lead byte
 * alone, so they give an answer even for malformed text, while validation decodes each sequence
 * and checks the resulting code point. Both charset conversions go through one iconv loop that
 * grows its output as needed and yields no value when the input cannot be converted. The functions
 * keep no state between calls.
 */
#include "Foundation/TextCoding.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iconv.h>
#include <openssl/evp.h>

namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Gives no value when iconv lacks the pair of encodings, or when the input holds an invalid or
// cut-off sequence. Empty input skips the loop and gives an empty string.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::nullopt;
    std::string out(text.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        // Only a full output buffer is recoverable. iconv has already moved the input and output
        // positions past what it converted, so the next call carries on from there.
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        const size_t used = size_t(outPtr - out.data());
        out.resize(out.size() * 2);
        // Resizing may move the storage, so the write position is rebuilt from its offset.
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    iconv_close(converter);
    if (!ok)
        return std::nullopt;
    out.resize(size_t(outPtr - out.data()));
    return out;
}

}  // namespace

namespace TextCoding {

size_t utf16Length(std::string_view utf8)
{
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in
        // UTF-16.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::string utf16Substring(std::string_view utf8, size_t from, size_t length)
{
    size_t units = 0;
    size_t begin = utf8.size();
    size_t end = utf8.size();
    // Saturates when the sum wraps, so a huge length means "to the end".
    const size_t last = from + length < from ? SIZE_MAX : from + length;
    for (size_t i = 0; i < utf8.size();) {
        if (units >= from && begin == utf8.size())
            begin = i;
        // Tested only between sequences, so a range ending inside a pair keeps the whole
        // character, and one starting inside a pair begins after it. With "a", an emoji and "b",
        // from 1 and length 1 return the whole emoji.
        if (units >= last) {
            end = i;
            break;
        }
        const size_t size = sequenceLength(static_cast<unsigned char>(utf8[i]));
        units += size == 4 ? 2 : 1;
        i += size;
    }
    if (begin >= end)
        return {};
    return std::string(utf8.substr(begin, std::min(end, utf8.size()) - begin));
}

size_t wellFormedSequenceAt(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    // Leads 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and those
    // above F4 would exceed U+10FFFF.
    const size_t length = lead >= 0xC2 && lead <= 0xF4 ? sequenceLength(lead) : 0;
    if (length == 0 || text.size() - at < length)
        return 0;
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, so it is refused as overlong.
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = wellFormedSequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> utf8ToGB18030(std::string_view utf8)
{
    return convert("GB18030", "UTF-8", utf8);
}

std::optional<std::string> gb18030ToUtf8(std::string_view bytes)
{
    return convert("UTF-8", "GB18030", bytes);
}

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x3F becomes "3f".
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

bool scanHex(std::string_view text, unsigned long long& value)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The prefix is skipped only when a hex digit follows; "0xg" therefore reads as 0, stopping at
    // the x.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    unsigned long long result = 0;
    const size_t first = i;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        const char c = char(std::tolower(static_cast<unsigned char>(text[i])));
        const unsigned digit = unsigned(c <= '9' ? c - '0' : c - 'a' + 10);
        // Too large a number reads as the largest one instead of wrapping around.
        result = result > (ULLONG_MAX - digit) / 16 ? ULLONG_MAX : result * 16 + digit;
    }
    // Leaves the caller's value untouched on failure. Characters after the digits are ignored.
    if (i == first)
        return false;
    value = result;
    return true;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

}  // namespace TextCoding
