/*
 * Checks the chunk structure of PNG bytes without decompressing the picture. declaredSize() reads
 * the width and height at their fixed place in the first chunk; isWhole() starts from that result,
 * then walks the chunks from the signature on, checking each length before the checksum that
 * relies on it. Nothing is copied: the spans are views of the caller's bytes.
 */
#include "Foundation/PngOutline.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk: its data's length, its type, the data, a CRC-32 of type and data.
constexpr size_t kLengthBytes = 4;
constexpr size_t kTypeBytes = 4;
constexpr size_t kCrcBytes = 4;
constexpr size_t kHeaderDataBytes = 13;

uint32_t bigEndian32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

uint32_t crc32(std::span<const uint8_t> bytes)
{
    // Built at compile time: entry n is the remainder of the byte n after eight shifts, so the
    // loop below handles a whole byte per step.
    static constexpr std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < table.size(); ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const uint8_t byte : bytes)
        c = kTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool startsWithSignature(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kSignature.size() &&
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
}

// The type must hold at least four bytes, as the comparison does not look at its size.
bool isType(std::span<const uint8_t> type, std::string_view name)
{
    return std::memcmp(type.data(), name.data(), kTypeBytes) == 0;
}

}  // namespace

namespace PngOutline {

std::optional<Size> declaredSize(std::span<const uint8_t> bytes)
{
    constexpr size_t kTypeAt = kSignature.size() + kLengthBytes;
    constexpr size_t kSizeAt = kTypeAt + kTypeBytes;
    // The size test needs 8 + 4 + 4 + 8 = 24 bytes and must come before the type is read at offset
    // 12.
    if (!startsWithSignature(bytes) || bytes.size() < kSizeAt + 8 ||
        !isType(bytes.subspan(kTypeAt, kTypeBytes), "IHDR"))
        return std::nullopt;
    return Size{bigEndian32(bytes.data() + kSizeAt), bigEndian32(bytes.data() + kSizeAt + 4)};
}

bool isWhole(std::span<const uint8_t> bytes)
{
    const std::optional<Size> size = declaredSize(bytes);
    if (!size || size->pixels() == 0 || size->pixels() > kMaxPixels)
        return false;
    bool sawData = false;
    std::span<const uint8_t> rest = bytes.subspan(kSignature.size());
    for (bool first = true; rest.size() >= kLengthBytes + kTypeBytes + kCrcBytes; first = false) {
        const uint32_t length = bigEndian32(rest.data());
        // The loop condition leaves at least 12 bytes here, so the subtraction cannot wrap, and a
        // huge length is refused before it is used in a sum.
        if (length > rest.size() - kLengthBytes - kTypeBytes - kCrcBytes)
            return false;
        const std::span<const uint8_t> typeAndData =
            rest.subspan(kLengthBytes, kTypeBytes + length);
        if (crc32(typeAndData) != bigEndian32(typeAndData.data() + typeAndData.size()))
            return false;
        const std::span<const uint8_t> type = typeAndData.first(kTypeBytes);
        // declaredSize() has already found the first chunk to be IHDR, so its length is what
        // remains to check.
        if (first && length != kHeaderDataBytes)
            return false;
        // Bytes after the end chunk are not looked at.
        if (isType(type, "IEND"))
            return sawData;
        sawData = sawData || isType(type, "IDAT");
        rest = rest.subspan(kLengthBytes + typeAndData.size() + kCrcBytes);
    }
    // The bytes ran out before an end chunk, as in a download cut short between chunks.
    return false;
}

}  // namespace PngOutline
