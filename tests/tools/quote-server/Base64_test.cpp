/*
 * Compares the encoder with known pairs: input lengths of each remainder modulo three need no, two
 * or one padding signs, and 0xFF 0xFE brings in the slash digit.
 */
#include "quote-server/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesTheStandardVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {":", "Og=="},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(Base64::encode(text), encoded) << text;
}
