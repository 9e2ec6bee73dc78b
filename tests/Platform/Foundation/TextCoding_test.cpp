/*
 * Checks the text helpers: lengths and substrings counted in UTF-16 units over UTF-8 strings,
 * conversion to and from GB18030, MD5 digests, hex scanning, joining and UTF-8 validation. The
 * helpers keep no state between calls here, so the tests are mostly tables of inputs and results.
 * Failure shows as nullopt from the conversions and as false from the scanner and the validator.
 */
#include "Foundation/TextCoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(TextCodingTest, Utf16Length)
{
    struct Case {
        std::string text;
        size_t units;
    };
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"中文", 2}, {"é", 1}, {"a" + kEmoji + "b", 4}, {kEmoji + kEmoji, 4},
        {"\xE4\xB8", 1},  // a cut-off character still counts once
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCoding::utf16Length(c.text), c.units) << c.text;
}

TEST(TextCodingTest, Utf16SubstringNeverSplitsASurrogatePair)
{
    const std::string text = "红a" + kEmoji + "b";  // units: 红 0, a 1, emoji 2-3, b 4
    struct Case {
        size_t from, length;
        std::string expected;
    };
    // Offsets and lengths are UTF-16 units while the text is UTF-8. A character belongs to the
    // result if its first unit lies in the range, so {2, 1} returns two units for the one asked,
    // and {3, 2} skips the emoji's second half and keeps only "b". Ranges past the end are cut,
    // and SIZE_MAX must not overflow when added to the start.
    const Case cases[] = {
        {0, 2, "红a"},
        {1, 3, "a" + kEmoji},
        {2, 2, kEmoji},
        {2, 1, kEmoji},  // ends inside the pair: the whole character
        {3, 2, "b"},     // starts inside the pair: from the next character
        {3, 1, ""},
        {4, 10, "b"},
        {0, SIZE_MAX, text},
        {5, 1, ""},
        {100, 1, ""},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCoding::utf16Substring(text, c.from, c.length), c.expected)
            << "from " << c.from << " length " << c.length;
    }
}

TEST(TextCodingTest, Gb18030RoundTrip)
{
    EXPECT_EQ(TextCoding::utf8ToGB18030("中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(TextCoding::gb18030ToUtf8("\xD6\xD0\xCE\xC4"), "中文");

    // Repeats 24 bytes 2000 times, 48000 in all, mixing characters that take one, two and four
    // bytes in GB18030, so the output size cannot be taken from the input's length.
    std::string long_;
    for (int i = 0; i < 2000; ++i)
        long_ += "红月行情 quotes " + kEmoji;
    const std::optional<std::string> encoded = TextCoding::utf8ToGB18030(long_);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(TextCoding::gb18030ToUtf8(*encoded), long_);
    EXPECT_EQ(TextCoding::utf8ToGB18030(""), "");
}

TEST(TextCodingTest, UndecodableTextIsNullopt)
{
    EXPECT_FALSE(TextCoding::utf8ToGB18030("ok \xFF"));
    EXPECT_FALSE(TextCoding::gb18030ToUtf8("ok \x81"));  // cut-off double-byte character
}

TEST(TextCodingTest, Md5Hex)
{
    EXPECT_EQ(TextCoding::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TextCoding::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The explicit length keeps the zero byte inside the string; a digest that stopped there would
    // equal that of "a", which the next check rules out.
    EXPECT_EQ(TextCoding::md5Hex(std::string("a\0b", 3)).size(), 32u);
    EXPECT_NE(TextCoding::md5Hex(std::string("a\0b", 3)), TextCoding::md5Hex("a"));
}

TEST(TextCodingTest, ScanHex)
{
    struct Case {
        const char* text;
        bool scanned;
        unsigned long long value;
    };
    // Leading blanks and a 0x prefix are skipped, then digits are read up to the first other
    // character, so "12g4" gives 0x12. Without a digit the scan fails; a sign or "#" is not
    // skipped.
    const Case cases[] = {
        {"ff0000", true, 0xff0000},
        {"0x1A2b3C", true, 0x1a2b3c},
        {"0XFF", true, 0xff},
        {" \t\n0x10", true, 0x10},
        {"12g4", true, 0x12},
        {"0x", true, 0},  // the "0", then a stray "x"
        {"0xg", true, 0},
        {"ffffffffffffffff", true, ULLONG_MAX},
        {"10000000000000000", true, ULLONG_MAX},  // too large: the largest value
        {"", false, 7},
        {"   ", false, 7},
        {"xyz", false, 7},
        {"-1", false, 7},
        {"#ff0000", false, 7},
    };
    for (const Case& c : cases) {
        // No successful case yields 7, so finding it afterwards shows that a failed scan left the
        // caller's value alone.
        unsigned long long value = 7;
        EXPECT_EQ(TextCoding::scanHex(c.text, value), c.scanned) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// A separator stands between each two items, empty ones included, and nowhere else.
TEST(TextCodingTest, Joined)
{
    struct Case {
        std::vector<std::string> items;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b", "c"}, "a, b, c"},
        {{"", "b", ""}, ", b, "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCoding::joined(c.items, ", "), c.text) << c.text;
}

}  // namespace

// Validation is strict: besides broken sequences it rejects well-shaped ones that encode what
// UTF-8 forbids. For example, ED A0 80 would decode to U+D800, a surrogate, and F4 90 80 80 to
// U+110000, one past the last code point.
TEST(TextCodingTest, IsValidUtf8)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"SCRB2410 螺纹钢", true},
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xE8\x9E", false},          // cut short
        {"\x80", false},              // stray continuation byte
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE8\x9E\x41", false},      // ASCII where a continuation belongs
        {"\xFF", false},
    };
    // Printed through gtest so that the malformed bytes come out readable in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(TextCoding::isValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}
