/*
 * Checks that PNG bytes are accepted only when complete and unchanged, and that the declared size
 * can be read from them.
 */
#include "Foundation/PngOutline.h"

#include "quote-server/answers/ServiceTextAnswers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<uint8_t> kPng = advertisementPng(6, 4);

TEST(PngOutline, AWholePictureDeclaresItsSize)
{
    EXPECT_TRUE(PngOutline::isWhole(kPng));
    const std::optional<PngOutline::Size> size = PngOutline::declaredSize(kPng);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 6u);
    EXPECT_EQ(size->height, 4u);
}

// Bytes from a server can stop anywhere or arrive changed: no cut and no changed byte passes.
TEST(PngOutline, CutOrChangedBytesAreNoWholePicture)
{
    // The cuts run from zero bytes to one short of the full length.
    for (size_t cut = 0; cut < kPng.size(); ++cut)
        EXPECT_FALSE(PngOutline::isWhole(std::span(kPng).first(cut))) << cut;
    for (size_t at = 0; at < kPng.size(); ++at) {
        std::vector<uint8_t> changed = kPng;
        // Flipping one bit guarantees a different value, and the fresh copy keeps each round to a
        // single changed byte.
        changed[at] ^= 0x10;
        EXPECT_FALSE(PngOutline::isWhole(changed)) << at;
    }
    EXPECT_FALSE(PngOutline::declaredSize(std::vector<uint8_t>{1, 2, 3}).has_value());
}

}  // namespace
