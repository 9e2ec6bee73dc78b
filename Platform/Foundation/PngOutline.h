#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The outline of PNG bytes read without decoding a pixel: a layer that keeps a picture's bytes
// for others to draw checks them whole before taking them, and the decoder refuses a picture too
// large to allocate before reading its rows.
namespace PngOutline {

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t pixels() const { return uint64_t(width) * height; }
};

// Pictures come from servers: a few compressed bytes can declare a picture of gigabytes.
// 4096 x 4096 is far above any screen's needs.
inline constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

// The size the header chunk declares (it must come first, right after the signature); nothing
// when the bytes do not start that way.
std::optional<Size> declaredSize(std::span<const uint8_t> bytes);

// Whether the bytes are a whole PNG: the signature, then chunks that each lie within the bytes
// and match their checksum, the header first (a size of at least one pixel and at most
// kMaxPixels), at least one data chunk, up to the end chunk.
bool isWhole(std::span<const uint8_t> bytes);

}  // namespace PngOutline
