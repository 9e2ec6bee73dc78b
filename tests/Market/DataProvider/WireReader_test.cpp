/*
 * Feeds hand-built byte sequences to the wire reader and checks values, cursor and error state
 * together. Reads take fields in turn from one cursor, a string being a two-byte length followed
 * by its bytes. A field that does not fit makes the reader fail for good with one log line, which
 * the fixture collects through a log sink, while readText accepts long or malformed text and goes
 * on.
 */
#include "Market/DataProvider/WireReader.h"

#include "Foundation/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class WireReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown must remove it before the list of lines is
        // destroyed.
        Log::setSinkForTesting([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { Log::setSinkForTesting(nullptr); }

    std::vector<std::string> logged;
};

TEST_F(WireReaderTest, ReadsLittleEndianFieldsInOrder)
{
    const Bytes body{0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF,
        0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x02, 0x00, 'o', 'k', 0x06, 0x00,
        0xE9, 0xB8, 0xBF, 0xE5, 0xB2, 0xB3, 0x09};
    WireReader reader(body);
    EXPECT_EQ(reader.readU8(), 0xFE);
    EXPECT_EQ(reader.readI8(), -1);
    EXPECT_EQ(reader.readU16(), 0x1234);
    EXPECT_EQ(reader.readI16(), -2);
    EXPECT_EQ(reader.readU32(), 0x12345678u);
    EXPECT_EQ(reader.readI32(), -2);
    EXPECT_EQ(reader.readU64(), 0x0807060504030201u);
    std::array<char, 3> field;
    EXPECT_TRUE(reader.readString(field));
    EXPECT_STREQ(field.data(), "ok");
    EXPECT_EQ(reader.readString(), "鸿岳");
    EXPECT_EQ(reader.remaining(), 1u);
    EXPECT_EQ(reader.readBytes(1).size(), 1u);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.offset(), body.size());
    EXPECT_TRUE(logged.empty());
}

// After the first field that does not fit, the reader reads nothing more, even fields that
// would fit, so a parser cannot go on from a misplaced cursor.
TEST_F(WireReaderTest, StopsForGoodAtTheFirstRefusedField)
{
    struct Case {
        const char* name;
        Bytes body;
        void (*read)(WireReader&);
        // Offset where the refused field starts; for a string that is its length prefix, not the
        // bytes after it.
        std::size_t failedAt;
    };
    // The length bytes 00 80 make 0x8000, which is -32768 as a signed 16-bit number.
    const Case cases[] = {
        {"i32 past the end", {1, 2, 3, 4, 5},
            [](WireReader& r) {
                r.readU16();
                r.readI32();
            },
            2},
        {"u64 past the end", {1, 2, 3}, [](WireReader& r) { r.readU64(); }, 0},
        {"bytes past the end", {1, 2, 3}, [](WireReader& r) { r.readBytes(4); }, 0},
        {"negative string", {0x00, 0x80, 'a', 'b'}, [](WireReader& r) { r.readString(); }, 0},
        {"string past the end", {9, 0, 'a', 'b'}, [](WireReader& r) { r.readString(); }, 0},
        {"string too long for its field", {1, 3, 0, 'a', 'b', 'c'},
            [](WireReader& r) {
                r.readU8();
                // Room for two letters and the terminator, so abc is refused although the body
                // holds all of it.
                std::array<char, 3> small;
                r.readString(small);
            },
            1},
    };
    for (const Case& c : cases) {
        logged.clear();
        WireReader reader(c.body);
        c.read(reader);
        EXPECT_FALSE(reader.ok()) << c.name;
        EXPECT_EQ(reader.offset(), c.failedAt) << c.name;
        EXPECT_EQ(logged.size(), 1u) << c.name;

        // In the first case three bytes are still unread, so the 0 comes from the failed state and
        // not from a lack of data.
        EXPECT_EQ(reader.readU8(), 0) << c.name;
        EXPECT_EQ(reader.readString(), "") << c.name;
        EXPECT_EQ(reader.offset(), c.failedAt) << c.name;
        EXPECT_EQ(logged.size(), 1u) << c.name;
    }
}

TEST_F(WireReaderTest, ARefusedStringLeavesItsFieldAlone)
{
    const Bytes body{0x05, 0x00, 'a', 'b', 'c', 'd', 'e'};
    // The five letters in the body would need six bytes with their terminator.
    std::array<char, 5> field{'k', 'e', 'e', 'p', '\0'};
    WireReader reader(body);
    EXPECT_FALSE(reader.readString(field));
    EXPECT_STREQ(field.data(), "keep");
}

// A text longer than its field is cut after the last whole character that fits; one that is
// not UTF-8 reads as empty. Either way the cursor moves past the whole string and reading goes on.
TEST_F(WireReaderTest, ATextIsCutToItsFieldAtACharacterAndTheWholeStringSkipped)
{
    struct Case {
        const char* name;
        std::string bytes;
        // Size of the field in bytes, terminator included: two three-byte characters need 7, and
        // ab鸿岳 needs 9, so at 8 it loses its last character.
        std::size_t field;
        std::string text;
    };
    const Case cases[] = {
        {"fits", "鸿岳", 7, "鸿岳"},
        {"cut between characters", "ab鸿岳", 6, "ab鸿"},
        {"cut inside a character", "ab鸿岳", 8, "ab鸿"},
        {"nothing fits", "鸿", 1, ""},
        {"stray continuation byte",
            "a\x80"
            "b",
            10, ""},
        {"overlong form", "\xC0\xAF", 10, ""},
        {"surrogate", "\xED\xA0\x80", 10, ""},
        {"cut before a broken tail", "abc\xE9", 4, "abc"},
        {"four-byte character", "\xF0\x9F\x98\x80!", 10, "\xF0\x9F\x98\x80!"},
    };
    for (const Case& c : cases) {
        // Length prefix, low byte first; the fixed zero high byte limits these texts to 255 bytes.
        Bytes body = {uint8_t(c.bytes.size()), 0};
        body.insert(body.end(), c.bytes.begin(), c.bytes.end());
        // A marker behind the text shows that the cursor skipped the whole string and not just the
        // part kept.
        body.push_back(0x2A);
        WireReader reader(body);
        EXPECT_EQ(reader.readText(c.field), c.text) << c.name;
        EXPECT_EQ(reader.readU8(), 0x2A) << c.name;
        EXPECT_TRUE(reader.ok()) << c.name;
    }
}

}  // namespace
