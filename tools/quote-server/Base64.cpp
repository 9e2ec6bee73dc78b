/*
 * Writes each group of up to three bytes as four characters of six bits, padding a short last
 * group.
 */
#include "quote-server/Base64.h"

#include <algorithm>
#include <cstdint>

std::string Base64::encode(std::string_view bytes)
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? uint8_t(bytes[i + k]) : 0);
        // One leftover byte gives two characters and "==", two give three and "=".
        for (size_t k = 0; k < 4; ++k)
            out.push_back(k <= count ? kAlphabet[group >> (18 - 6 * k) & 0x3F] : '=');
    }
    return out;
}
