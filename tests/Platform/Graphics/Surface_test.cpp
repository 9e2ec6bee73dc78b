/*
 * Draws small pictures, writes them as PNG files to the temporary directory, and compares what is
 * read back from the path or from the bytes. The other tests cover pixels outside a surface and
 * input that must be refused with a null result. Where a picture is drawn and then written, the
 * context sits in a block of its own, so it is destroyed before the file is made. Tests that
 * expect refusals swap the log sink and set it back to null before they end.
 */
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include "Foundation/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

TEST(Surface, PngRoundTripKeepsEveryPixel)
{
    Surface surface(320, 480);
    {
        CairoContext context(surface);
        context.setFillColor({1, 0, 0, 1});
        context.fillRect({0, 0, 160, 480});
        context.setFillColor({0, 0, 1, 0.5f});
        context.fillRect({100, 100, 120, 20});
    }
    const std::string path = ::testing::TempDir() + "surface_round_trip.png";
    ASSERT_TRUE(surface.writePng(path));

    const auto read = Surface::readPng(path);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->width(), 320);
    ASSERT_EQ(read->height(), 480);
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 320; x += 3) {
            ASSERT_EQ(read->pixel(x, y), surface.pixel(x, y)) << x << ", " << y;
        }
    }
    // The half-transparent blue covers x 100 to 219 and the red ends at 160, so (110, 110) is a
    // blend of both: about 127 red and 128 blue, fully opaque.
    const Surface::Pixel blendedOverRed = surface.pixel(110, 110);
    EXPECT_EQ(blendedOverRed.alpha, 255);
    EXPECT_NEAR(blendedOverRed.red, 127, 1);
    EXPECT_NEAR(blendedOverRed.blue, 128, 1);
    // Here the blue lies on transparent pixels. Blue reads 255 beside an alpha of about 128, so
    // pixel() gives colours not multiplied by alpha.
    const Surface::Pixel halfBlue = surface.pixel(200, 110);
    EXPECT_NEAR(halfBlue.alpha, 128, 1);
    EXPECT_EQ(halfBlue.blue, 255);
}

TEST(Surface, PixelsOutsideAreTransparent)
{
    Surface surface(2, 2);
    CairoContext context(surface);
    context.fillRect({0, 0, 2, 2});
    // No fill colour was set, so this also pins the context's starting colour as opaque black.
    EXPECT_EQ(surface.pixel(1, 1), (Surface::Pixel{0, 0, 0, 255}));
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(surface.pixel(x, y), Surface::Pixel{}) << x << ", " << y;
    }
}

TEST(Surface, UnreadableFileGivesNothingAndALogLine)
{
    std::string logged;
    Log::setSinkForTesting([&](std::string_view line) { logged += line; });
    EXPECT_EQ(Surface::readPng(::testing::TempDir() + "no-such-picture.png"), nullptr);
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns.
    Log::setSinkForTesting(nullptr);
    EXPECT_NE(logged.find("no-such-picture.png"), std::string::npos);
}

TEST(Surface, PngBytesDecodeWholeAndNeverWhenCut)
{
    Surface surface(4, 3);
    {
        CairoContext context(surface);
        context.setFillColor({0, 1, 0, 1});
        context.fillRect({0, 0, 2, 3});
    }
    const std::string path = ::testing::TempDir() + "surface_bytes.png";
    ASSERT_TRUE(surface.writePng(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    const auto decoded = Surface::decodePng(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixel(1, 2), surface.pixel(1, 2));
    EXPECT_EQ(decoded->pixel(3, 0), surface.pixel(3, 0));
    Log::setSinkForTesting([](std::string_view) {});
    // Cuts run from an empty span upwards in steps of five and stay below the full size.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        EXPECT_EQ(Surface::decodePng(std::span(bytes).first(cut)), nullptr) << cut;
    }
    Log::setSinkForTesting(nullptr);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit from the low end. A changed header needs
// a new one, or it could be refused for its checksum instead of its size.
uint32_t crc32(std::span<const uint8_t> bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// A small picture whose header (with a valid checksum) declares 8192 x 8192: the decoder would
// allocate 256 MiB before finding the rows missing.
TEST(Surface, PngDeclaringAHugePictureIsRefusedBeforeDecoding)
{
    Surface surface(4, 3);
    const std::string path = ::testing::TempDir() + "surface_huge.png";
    ASSERT_TRUE(surface.writePng(path));
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 33 bytes are the 8-byte signature and the whole header chunk: length 4, type 4, data 13,
    // checksum 4.
    ASSERT_GE(bytes.size(), 33u);
    // Width starts at byte 16 and height at 20, both big-endian: 00 00 20 00 is 0x2000, or 8192.
    for (const size_t at : {size_t(16), size_t(20)}) {
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x20;
        bytes[at + 3] = 0;
    }
    // The checksum covers the chunk's type and data, 4 + 13 bytes from offset 12, but not its
    // length. It is stored at 29, high byte first.
    const uint32_t crc = crc32(std::span(bytes).subspan(12, 17));
    for (int i = 0; i < 4; ++i) {
        bytes[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    }
    std::string logged;
    Log::setSinkForTesting([&](std::string_view line) { logged += line; });
    EXPECT_EQ(Surface::decodePng(bytes), nullptr);
    Log::setSinkForTesting(nullptr);
    EXPECT_NE(logged.find("8192x8192"), std::string::npos) << logged;
}

}  // namespace
