/*
 * Checks how DataEngine frames what it sends and reads strings back. A header is seven bytes: tag,
 * 16-bit type, two zero bytes and 16-bit length, low byte first. The tag keeps the request kind in
 * its top two bits and a running number, the generation, in the low six. Strings travel as a
 * 16-bit length and their bytes, and both string functions return the bytes used or -1. The tag
 * tests depend on a new engine for each test, which the fixture provides.
 */
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class FramingTest : public testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        // With the old instance gone, the next Instance() call builds a new engine, so the tag
        // sequence starts from the same value whatever test ran before.
        DataEngine::destroyInstance();
        // Set only after the old engine is destroyed, so nothing logged on its way out lands in
        // logged; one test counts exactly one line there.
        Log::setSinkForTesting([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this, so it has to go before the fixture does.
        Log::setSinkForTesting(nullptr);
        DataEngine::destroyInstance();
    }

    std::vector<std::string> logged;
};

TEST_F(FramingTest, HeaderIsUntaggedLittleEndianWithNoAttributes)
{
    std::array<uint8_t, 9> buf;
    // The buffer is two bytes longer than a header, and the 0xEE filling shows that the write
    // stops after byte 6.
    buf.fill(0xEE);
    DataEngine::setHeader(buf.data(), 2201, 0x0102);
    EXPECT_EQ(Bytes(buf.begin(), buf.end()),
        (Bytes{0x7B, 0x99, 0x08, 0x00, 0x00, 0x02, 0x01, 0xEE, 0xEE}));
}

TEST_F(FramingTest, RequestKindGoesIntoTheTopBitsAndKeepsTheGeneration)
{
    struct Case {
        uint8_t start;
        int kind;
        uint8_t expected;
    };
    // 123 is 0x7B: 59 in the low six bits and an old kind 1 on top, which is replaced. Kinds
    // outside 0 to 3 count as 0. A low part of 61 is past the highest generation, 60, and restarts
    // at 3, while 60 itself is kept.
    const Case cases[] = {
        {123, 0, 59},
        {123, 1, 0x7B},
        {123, 2, 59 | 0x80},
        {123, 3, 59 | 0xC0},
        {123, 4, 59},
        {123, -1, 59},
        {0xC5, 0, 5},
        {0x3D, 1, 3 | 0x40},
        {60, 2, 60 | 0x80},
    };
    DataEngine& engine = DataEngine::Instance();
    for (const Case& c : cases) {
        EngineInternals::ctag__(engine) = c.start;
        engine.builderTag(c.kind, 2201);
        EXPECT_EQ(EngineInternals::ctag__(engine), c.expected)
            << "start " << int(c.start) << " kind " << c.kind;
    }
    // The last case leaves 60 | 0x80 in the tag, yet the log line shows the generation without the
    // kind bits.
    EXPECT_EQ(logged.back(), "__ctag:60");
}

TEST_F(FramingTest, CodeSearchTagCyclesFromThreeToSevenAfterTheFirstWrap)
{
    DataEngine& engine = DataEngine::Instance();
    const uint8_t expected[] = {60, 3, 4, 5, 6, 7, 3, 4};
    for (const uint8_t tag : expected) {
        EXPECT_EQ(engine.builderSpecTag(), tag);
        EXPECT_EQ(EngineInternals::ctag__(engine), tag);
    }

    // The kind of the last ordinary request is dropped.
    engine.builderTag(3, 2203);
    // builderTag turned the 4 into 0xC4 without advancing it, so the search tag goes on from the
    // low part, 4, to 5.
    EXPECT_EQ(engine.builderSpecTag(), 5);
}

TEST_F(FramingTest, WireStringsAreLengthAndBytesWithNothingPastTheField)
{
    struct Case {
        std::string text;
        std::size_t room;
        int result;
        Bytes field;  // the buffer afterwards; 0xEE marks bytes that must stay untouched
    };
    const Case cases[] = {
        {"", 2, 2, {0x00, 0x00}},
        {"", 4, 2, {0x00, 0x00, 0xEE, 0xEE}},
        {"SH1", 5, 5, {0x03, 0x00, 'S', 'H', '1'}},
        {"SH1", 6, 5, {0x03, 0x00, 'S', 'H', '1', 0xEE}},
        {"中", 5, 5, {0x03, 0x00, 0xE4, 0xB8, 0xAD}},
        // No room for the whole field: refused, nothing written.
        {"SH1", 4, -1, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"", 1, -1, {0xEE}},
    };
    for (const Case& c : cases) {
        Bytes buf(c.room, 0xEE);
        EXPECT_EQ(DataEngine::writeString(c.text, buf), c.result) << c.text << " in " << c.room;
        EXPECT_EQ(buf, c.field) << c.text << " in " << c.room;
    }
}

TEST_F(FramingTest, WireStringWithoutBufferOnlyMeasures)
{
    // An empty buffer asks for the size, here 2 for the length and 8 letters. That differs from a
    // buffer that is merely too small, which gives -1.
    EXPECT_EQ(DataEngine::writeString("SH600000", {}), 10);
    EXPECT_EQ(DataEngine::writeString("", {}), 2);
}

TEST_F(FramingTest, WireStringLongerThanItsLengthFieldIsRefused)
{
    const std::string text(65536, 'x');
    Bytes buf(text.size() + 2, 0xEE);
    EXPECT_EQ(DataEngine::writeString(text, buf), -1);
    EXPECT_EQ(DataEngine::writeString(text, {}), -1);
    EXPECT_EQ(buf[0], 0xEE);
    // 65535 is the most a 16-bit length can express, so this is the longest text accepted.
    EXPECT_EQ(DataEngine::writeString(std::string(65535, 'x'), {}), 65537);
}

TEST_F(FramingTest, ReadingAWireStringChecksTheAnswerAndTheDestination)
{
    struct Case {
        const char* name;
        Bytes answer;
        std::size_t room;
        int result;
        std::string text;  // what the destination holds afterwards
    };
    // The room must also hold the closing zero, so three letters need 4, although the result
    // counts the 5 bytes taken from the answer. A length with its top bit set is refused.
    const Case cases[] = {
        {"plain", {0x03, 0x00, 'a', 'b', 'c', 0x7F}, 8, 5, "abc"},
        {"empty", {0x00, 0x00}, 1, 2, ""},
        {"exactly fills the room", {0x03, 0x00, 'a', 'b', 'c'}, 4, 5, "abc"},
        {"no room for the zero", {0x03, 0x00, 'a', 'b', 'c'}, 3, -1, "##"},
        {"runs past the answer", {0x04, 0x00, 'a', 'b', 'c'}, 8, -1, "##"},
        {"negative length", {0xFF, 0xFF, 'a', 'b', 'c'}, 8, -1, "##"},
        {"length 32768", {0x00, 0x80, 'a'}, 8, -1, "##"},
        {"half a length field", {0x03}, 8, -1, "##"},
        {"nothing left", {}, 8, -1, "##"},
    };
    for (const Case& c : cases) {
        // The destination starts as "##" and a zero, so a refused read must leave exactly that
        // text. The one-byte case has no index 2 to set.
        std::vector<char> dest(c.room, '#');
        if (c.room > 2)
            dest[2] = '\0';
        EXPECT_EQ(DataEngine::readStringtoBuffer(c.answer, dest), c.result) << c.name;
        EXPECT_EQ(std::string(dest.data(), strnlen(dest.data(), dest.size())), c.text) << c.name;
    }
}

TEST_F(FramingTest, ARefusedWireStringIsLogged)
{
    const Bytes answer{0x10, 0x00, 'a'};
    std::array<char, 32> dest{};
    ASSERT_EQ(DataEngine::readStringtoBuffer(answer, dest), -1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("runs past the end"), std::string::npos) << logged[0];
}

TEST_F(FramingTest, ServerAddressesSplitAtTheLastColonWithinTheBuffers)
{
    struct Case {
        const char* text;
        std::size_t addressRoom, portRoom;
        const char* address;
        const char* port;
    };
    // Text without a colon goes to the port as a whole, and the address keeps what it held before.
    const Case cases[] = {
        {"10.0.0.1:12346", 32, 8, "10.0.0.1", "12346"},
        {"host:a:8080", 32, 8, "host:a", "8080"},
        {"host:", 32, 8, "host", ""},
        {":80", 32, 8, "", "80"},
        {"quotes.example.net", 32, 32, "keep", "quotes.example.net"},
        {"", 32, 8, "keep", ""},
        // Too long for the buffers: cut, and still ended with a zero.
        {"longhostname:123456", 5, 4, "long", "123"},
        {"x:1", 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Each vector has four bytes more than the span handed over, as a guard zone. "keep" takes
        // 5 bytes with its zero and is planted only where it fits.
        std::vector<char> address(c.addressRoom + 4, 'Z'), port(c.portRoom + 4, 'Z');
        if (c.addressRoom >= 5)
            std::copy_n("keep", 5, address.begin());
        DataEngine::readStringAddress(
            c.text, std::span(address).first(c.addressRoom), std::span(port).first(c.portRoom));
        if (c.addressRoom > 0) {
            EXPECT_STREQ(address.data(), c.address) << c.text;
        }
        if (c.portRoom > 0) {
            EXPECT_STREQ(port.data(), c.port) << c.text;
        }
        // Nothing is written past either buffer.
        EXPECT_EQ(std::string(address.end() - 4, address.end()), "ZZZZ") << c.text;
        EXPECT_EQ(std::string(port.end() - 4, port.end()), "ZZZZ") << c.text;
    }
}

}  // namespace
