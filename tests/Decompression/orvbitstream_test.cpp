/*
 * Checks the decoding of minute and K-line answers from single bits up to whole packets. The lower
 * tests write bits by hand with bitsOf and read them through a BitStream, alone, against code
 * tables and as dates. The packet tests take bodies, some of them damaged, wrap them with
 * compressedPacket and pass them to ExpandMinData or NewExpandKLineData. The capacity goes in as
 * the room offered and, when that is too small, comes back as the room needed; the status, not the
 * returned count, tells a failure from an empty answer.
 */
#include "Decompression/orvbitstream.h"

#include "Foundation/Log.h"
#include "quote-server/BitStreamEncoder.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Series = BitStreamEncoder::MinuteSeries;

// Bytes of a stream given as its bits in stream order ("110" reads 1, 1, 0); spaces are ignored.
std::vector<uint8_t> bitsOf(const std::string& text)
{
    // Bits fill each byte from its lowest end, so "110" gives 0x03. The last byte is padded with
    // zero bits: "1" makes a stream of 8 bits, not 1, which matters to tests that run into the end
    // of a stream.
    std::vector<uint8_t> bytes;
    size_t bit = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (bit % 8 == 0)
            bytes.push_back(0);
        if (c == '1')
            bytes.back() |= uint8_t(1 << (bit % 8));
        ++bit;
    }
    return bytes;
}

int32_t read32(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Widening each byte to uint32_t first keeps a byte of 0x80 or more, shifted by 24, from
    // overflowing the int it would otherwise promote to.
    return int32_t(uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
        uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24);
}

uint16_t read16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

Series tradingDay(int coded)
{
    Series series;
    series.head.assign(20, 0);
    series.sessions = {{930, 1130}, {1300, 1500}};
    for (int i = 0; i < coded; ++i)
        series.coded.push_back({1000 + i, 50 * i, 1000, 0});
    return series;
}

struct MinuteResult {
    uint16_t records = 0;
    uint16_t capacity = 0;
    uint16_t points = 0;
    int32_t status = -1;
    std::vector<uint8_t> output;
};

MinuteResult expandMinute(const std::vector<uint8_t>& packet, uint16_t capacity = 10240)
{
    MinuteResult result;
    // The 0xAA fill makes writes visible: a refused packet must leave every byte as it is here.
    result.output.assign(capacity, 0xAA);
    result.capacity = capacity;
    result.records = ExpandMinData(packet.data(), packet.size(), result.output.data(),
        &result.capacity, &result.points, &result.status);
    return result;
}

TEST(BitReader, ReadsLeastSignificantBitFirstAndOnlyWhatRemains)
{
    const uint8_t data[] = {0xB4, 0x01};  // bits in stream order: 0010 1101 1000 0000
    BitStream stream;
    InitialBitStream(&stream, data, 2);
    uint32_t value = 0;
    // The bits 0, 0, 1 weigh 1, 2 and 4, hence 4. The peek leaves the position alone, so Get
    // starts at bit 0 again and reads 0, 0, 1, 0, 1, 1 as 4 + 16 + 32 = 0x34.
    EXPECT_EQ(GetNoMove(&stream, 3, &value), 3);
    EXPECT_EQ(value, 4u);
    EXPECT_EQ(Get(&stream, 6), 0x34u);
    EXPECT_EQ(GetCurPos(&stream), 6);
    MoveTo(&stream, 12);
    EXPECT_EQ(GetNoMove(&stream, 16, &value), 4);  // a peek near the end takes what is there
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(GetStatus(&stream), kStatusOk);
}

TEST(BitReader, ReportsEachMisuseOnceWithItsStatus)
{
    const uint8_t data[] = {0xFF};
    struct Case {
        const char* name;
        void (*act)(BitStream*);
        int32_t status;
    };
    // Asking for 0 bits returns -1 but leaves the status OK; 33 bits, more than a uint32_t holds,
    // set an error. GetNoMove shortens a request that reaches past the end, while Get refuses it:
    // 5 bits with 4 left give 0 and kStatusGetOutOfRange.
    const Case cases[] = {
        {"zero bits",
            [](BitStream* s) {
                uint32_t v;
                EXPECT_EQ(GetNoMove(s, 0, &v), -1);
            },
            kStatusOk},
        {"33 bits",
            [](BitStream* s) {
                uint32_t v;
                EXPECT_EQ(GetNoMove(s, 33, &v), -1);
            },
            kStatusBitLength},
        {"at the end",
            [](BitStream* s) {
                MoveTo(s, 8);
                uint32_t v;
                EXPECT_EQ(GetNoMove(s, 1, &v), -1);
            },
            kStatusGetOutOfRange},
        {"more than remains",
            [](BitStream* s) {
                MoveTo(s, 4);
                EXPECT_EQ(Get(s, 5), 0u);
            },
            kStatusGetOutOfRange},
        {"move past the end", [](BitStream* s) { Move(s, 9); }, kStatusMoveOutOfRange},
        {"first failure kept",
            [](BitStream* s) {
                // The 40-bit request would set kStatusBitLength on a fresh stream, but must not
                // replace the status of the refused Move: the status names the first cause, not a
                // later consequence.
                Move(s, -1);
                uint32_t v;
                GetNoMove(s, 40, &v);
            },
            kStatusMoveOutOfRange},
    };
    for (const Case& c : cases) {
        BitStream stream;
        InitialBitStream(&stream, data, 1);
        c.act(&stream);
        EXPECT_EQ(GetStatus(&stream), c.status) << c.name;
    }
    EXPECT_STREQ(GetStatusDesc(4), "Decode Cannot Find Match");
    EXPECT_STREQ(GetStatusDesc(99), "Run successfully");
}

TEST(Decoder, DecodesEachKindOfCodeAgainstItsReference)
{
    struct Case {
        const char* bits;
        const BitCode* table;
        int32_t entries;
        int32_t reference;
        // Takes the difference from the reference: 100 - 5 = 95. With a reference of 0 the same
        // bits give 5, not -5. Negative data raises the result: twelve bits with only the top one
        // set are -2048, and 10 + 2048 = 2058.
        bool subtract;
        int32_t value;
        int32_t consumed;
    };
    // A prefix picks the table entry and its data bits follow, lowest first. Signed data of all
    // ones is -1, so "10 11" turns 100 into 99. An entry may add a base, which negative data moves
    // the other way: after "110", 0000 gives +1 and 1111 gives -1 - 1 = -2. The prefix "11111"
    // carries a whole 32-bit value, so the reference 999 plays no part.
    const Case cases[] = {
        {"0", ZSpriceCode, 6, 0, false, 0, 1},
        {"0", ZSpriceCode, 6, 500, false, 500, 1},
        {"10 11", ZSpriceCode, 6, 100, false, 99, 4},
        {"110 1111", ZSpriceCode, 6, 100, false, 98, 7},
        {"110 1111", ZSpriceCode, 6, 0, false, -2, 7},
        {"110 0000", ZSpriceCode, 6, 100, false, 101, 7},
        {"11110 0000000000000000", ZSpriceCode, 6, 7, false, 144, 21},
        {"11111 00011110011010100010110001001000", ZSpriceCode, 6, 999, false, 0x12345678, 37},
        {"0 00000000", ZSvolumeCode, 6, 0, false, 16, 9},
        {"10 1010", ZSvolumeCode, 6, 40, false, 45, 6},
        {"10 10100000", KLinepriceCode, 4, 0, true, 5, 10},
        {"10 10100000", KLinepriceCode, 4, 100, true, 95, 10},
        {"0 0000000000000000", KLineOpenpriceCode, 4, 1000, false, 1128, 17},
        {"10 11111111", KLineOpenpriceCode, 4, 1000, false, 999, 10},
        {"0 111111111111111111111111", KLamountCode, 4, 0, false, -34817, 25},
        {"110 100000000000", KLamountCode, 4, 10, false, 11, 15},
        {"10 000000000001", KLinevolCode, 4, 10, true, 10 + 2048, 14},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = bitsOf(std::string(c.bits) + " 00000000");
        BitStream stream;
        InitialBitStream(&stream, bytes.data(), int32_t(bytes.size()));
        SetBitCode(&stream, c.table, c.entries);
        EXPECT_EQ(DecodeData(&stream, c.reference, c.subtract), c.value) << c.bits;
        EXPECT_EQ(GetCurPos(&stream), c.consumed) << c.bits;
        EXPECT_EQ(GetStatus(&stream), kStatusOk) << c.bits;
    }
}

TEST(Decoder, FailsOnCodesThatAreMissingOrCut)
{
    // Knows only the code 0, so a stream starting with 1 matches nothing; the seven padding bits
    // rule out a failure for lack of bits.
    const BitCode onlyZero[] = {{0, 1, 0, 'E', 0, 0}};
    struct Case {
        const char* bits;
        int32_t start;
        const BitCode* table;
        int32_t entries;
        int32_t status;
    };
    const Case cases[] = {
        {"1", 0, onlyZero, 1, kStatusNoMatch},
        {"00000 111", 5, ZSpriceCode, 6, kStatusMoveOutOfRange},  // code runs past the end
        {"0111 0000", 1, ZSpriceCode, 6, kStatusGetOutOfRange},   // 8 data bits, 3 left
        {"00000000", 8, ZSpriceCode, 6, kStatusGetOutOfRange},    // nothing left
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = bitsOf(c.bits);
        BitStream stream;
        InitialBitStream(&stream, bytes.data(), int32_t(bytes.size()));
        MoveTo(&stream, c.start);
        SetBitCode(&stream, c.table, c.entries);
        int32_t value = -1;
        EXPECT_EQ(DecodeFindMatch(&stream, &value), nullptr) << c.bits;
        EXPECT_EQ(value, 0) << c.bits;
        EXPECT_EQ(GetStatus(&stream), c.status) << c.bits;
    }
}

TEST(Dates, ExpandMinuteAndDayBarDates)
{
    // The minute takes the low 6 bits, the hour the 5 above, and higher bits are carried along. 45
    // + 15 = 60 makes the minute 0 and the hour 15; from hour 31 the carry wraps to 0 instead of
    // spilling into bit 11.
    const int32_t minuteDate = (7 << 20) | (14 << 6) | 45;  // 14:45 under a carried high part
    struct Case {
        const char* bits;
        bool minuteCycle;
        int32_t previous;
        int32_t step;
        int32_t date;
        int32_t status;
    };
    // The code 0 adds the step. The code 10 makes day bars read five bits as a day of the next
    // month, 10100 being 5, while minute bars refuse it. The code 11 replaces the date with 32 raw
    // bits, so a lone 1 in the last place is bit 31, INT32_MIN.
    const Case cases[] = {
        {"0", true, minuteDate, 5, (7 << 20) | (14 << 6) | 50, kStatusOk},
        {"0", true, minuteDate, 15, (7 << 20) | (15 << 6) | 0, kStatusOk},
        {"0", true, (31 << 6) | 59, 1, 0, kStatusOk},  // the hour wraps within its 5 bits
        {"11 00000000000000000000000000000001", true, minuteDate, 5, INT32_MIN, kStatusOk},
        {"10", true, minuteDate, 5, 0, kStatusMinDate},
        {"0", false, 20240105, 1, 20240106, kStatusOk},
        {"10 10100", false, 20240131, 1, 20240205, kStatusOk},  // the next month's day 5
        {"11 10000000000000000000000000000000", false, 20240131, 1, 1, kStatusOk},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = bitsOf(c.bits);
        BitStream stream;
        InitialBitStream(&stream, bytes.data(), int32_t(bytes.size()));
        const int32_t date = c.minuteCycle ? ExpandMinKLDate(&stream, c.previous, c.step)
                                           : ExpandDayKLDate(&stream, c.previous, c.step);
        EXPECT_EQ(GetStatus(&stream), c.status) << c.bits;
        if (c.status == kStatusOk) {
            EXPECT_EQ(date, c.date) << c.bits;
        }
    }
}

TEST(Dates, AnEmptyStreamHasNoDate)
{
    BitStream stream;
    InitialBitStream(&stream, nullptr, 0);
    EXPECT_EQ(ExpandMinKLDate(&stream, 5, 1), 0);
    EXPECT_EQ(GetStatus(&stream), kStatusMinDateNoData);
    // Initialising again clears the status; otherwise the first failure would stand and hide the
    // one of ExpandDayKLDate.
    InitialBitStream(&stream, nullptr, 0);
    EXPECT_EQ(ExpandDayKLDate(&stream, 5, 1), 0);
    EXPECT_EQ(GetStatus(&stream), kStatusDayDateNoData);
}

TEST(MinuteTrend, ATradingDayHas241PointsTimedBySession)
{
    Series series = tradingDay(122);
    const MinuteResult result = expandMinute(
        BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(series)));
    ASSERT_EQ(result.status, kStatusOk);
    EXPECT_EQ(result.records, 122);
    // Counts the minutes of the sessions, not the records sent: 120 + 120 and one for the opening
    // minute. Only the first session has its opening minute as a point, so 1130 at index 120 is
    // followed by 1301, not 1300.
    EXPECT_EQ(result.points, 241);
    EXPECT_EQ(read32(result.output, 27 + 16 * 0), 930);
    EXPECT_EQ(read32(result.output, 27 + 16 * 120), 1130);
    EXPECT_EQ(read32(result.output, 27 + 16 * 121), 1301);
}

TEST(MinuteTrend, RefusesAShortOrUncompressedAnswerWithoutWriting)
{
    std::vector<uint8_t> shortBody =
        BitStreamEncoder::compressedPacket(2201, std::vector<uint8_t>(34, 0));
    std::vector<uint8_t> plain =
        BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(tradingDay(3)));
    plain[3] = 0;
    std::vector<uint8_t> cut =
        BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(tradingDay(3)));
    cut.pop_back();  // the packet holds less than its header announces
    for (const auto& packet : {shortBody, plain, cut}) {
        const MinuteResult result = expandMinute(packet);
        EXPECT_EQ(result.records, 0);
        EXPECT_EQ(result.status, kStatusPacketHeader);
        EXPECT_EQ(result.output, std::vector<uint8_t>(10240, 0xAA));
    }
}

TEST(MinuteTrend, AsksForTheRoomItNeeds)
{
    Series series = tradingDay(10);
    series.raw = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    const auto packet =
        BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(series));
    const uint16_t needed = 27 + 16 * 12;
    const MinuteResult tooSmall = expandMinute(packet, needed - 1);
    EXPECT_EQ(tooSmall.records, 0);
    EXPECT_EQ(tooSmall.status, kStatusOutputTooSmall);
    EXPECT_EQ(tooSmall.capacity, needed);
    const MinuteResult fits = expandMinute(packet, needed);
    EXPECT_EQ(fits.records, 12);
    EXPECT_EQ(fits.status, kStatusOk);
    // The length counts what follows its own two bytes: 20 of head and 192 of records, 212 in all.
    EXPECT_EQ(read16(fits.output, 5), needed - 7);
}

TEST(MinuteTrend, RefusesGarbledAnswers)
{
    const std::vector<uint8_t> good = BitStreamEncoder::minuteBody(tradingDay(30));
    struct Case {
        const char* name;
        void (*garble)(std::vector<uint8_t>&);
        int32_t status;
    };
    // The damage is done before the packet is built, so the packet header still fits the body and
    // the checks of the body itself are reached. Setting byte 21 to 0x10 adds 4096 records; at 16
    // bytes each they need 65536, more than a uint16_t capacity can state.
    const Case cases[] = {
        {"stream cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); },
            kStatusGetOutOfRange},
        {"table longer than the body",
            [](std::vector<uint8_t>& b) { b[25] = uint8_t(b.size() - 25); }, kStatusSessionTable},
        {"more sessions than the table holds", [](std::vector<uint8_t>& b) { b[28] = 3; },
            kStatusSessionTable},
        {"period of 0", [](std::vector<uint8_t>& b) { b[24] = 0; }, kStatusPeriod},
        {"too many records to address", [](std::vector<uint8_t>& b) { b[21] = 0x10; },
            kStatusOutputTooLarge},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body = good;
        c.garble(body);
        const MinuteResult result = expandMinute(BitStreamEncoder::compressedPacket(2201, body));
        EXPECT_EQ(result.records, 0) << c.name;
        EXPECT_NE(result.status, kStatusOk) << c.name;
        if (c.status != kStatusGetOutOfRange) {  // a cut stream fails wherever its codes break
            EXPECT_EQ(result.status, c.status) << c.name;
        }
    }
}

TEST(MinuteTrend, TracesAFailure)
{
    std::vector<std::string> lines;
    {
        const LogCapture log(LogCapture::Traces::On);
        std::vector<uint8_t> body = BitStreamEncoder::minuteBody(tradingDay(3));
        body[24] = 0;
        expandMinute(BitStreamEncoder::compressedPacket(2201, body));
        lines = log.lines();
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(",ExpandMinData(),"), std::string::npos);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 13), ":Period Error");
}

TEST(MinuteTrend, ARawTailThatDoesNotFitIsLeftOutAndNotCounted)
{
    Series series = tradingDay(5);
    series.raw = {{1, 2, 3, 0}};
    std::vector<uint8_t> body = BitStreamEncoder::minuteBody(series);
    // The raw record takes 16 bytes, of which 6 are gone. The coded records are still whole, so
    // the answer succeeds with 5 of them and a length of 20 + 80 = 100.
    body.resize(body.size() - 6);  // the tail now overlaps the coded bits
    const MinuteResult result = expandMinute(BitStreamEncoder::compressedPacket(2201, body));
    EXPECT_EQ(result.status, kStatusOk);
    EXPECT_EQ(result.records, 5);
    EXPECT_EQ(read16(result.output, 5), 20 + 16 * 5);
}

TEST(MinuteTrend, NoRecordsIsASuccessWithAHead)
{
    Series series = tradingDay(0);
    series.head[0] = 0x42;
    const MinuteResult result = expandMinute(
        BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(series)));
    // A refused packet returns 0 too, so only the status marks this as a success. The head still
    // arrives: its 20 bytes are the whole length and start at byte 7.
    EXPECT_EQ(result.records, 0);
    EXPECT_EQ(result.status, kStatusOk);
    EXPECT_EQ(read16(result.output, 1), 2201);
    EXPECT_EQ(read16(result.output, 3), 0);
    EXPECT_EQ(read16(result.output, 5), 20);
    EXPECT_EQ(result.output[7], 0x42);
}

TEST(KLine, AMinuteCycleRefusesTheNextMonthCode)
{
    for (uint8_t cycle : {uint8_t(1), uint8_t(7)}) {
        // Byte 3 announces one bar and byte 5 holds the cycle. After the prefix 10 the day bits
        // 00011, lowest first, are 8 + 16 = 24; the zeros after them serve the bar's other fields.
        std::vector<uint8_t> body = {0, 0, 0, 1, 0, cycle};
        const std::vector<uint8_t> stream = bitsOf("10 00011 " + std::string(120, '0'));
        body.insert(body.end(), stream.begin(), stream.end());
        const auto packet = BitStreamEncoder::compressedPacket(2944, body);
        std::vector<uint8_t> output(10240);
        uint16_t capacity = 10240;
        int32_t status = -1;
        const uint16_t bars =
            NewExpandKLineData(packet.data(), packet.size(), output.data(), &capacity, &status);
        if (cycle == 1) {
            EXPECT_EQ(bars, 0);
            EXPECT_EQ(status, kStatusMinDate);
            continue;
        }
        EXPECT_EQ(bars, 1);
        EXPECT_EQ(read32(output, 10), 124);  // month 1 of year 0 after date 0, day 24
    }
}

TEST(KLine, RefusesACutStreamAndAnOutputBeyondTheBuffer)
{
    BitStreamEncoder::KLineSeries series;
    // The dates only count up by 1 and run past the end of the month; 400 bars are enough to
    // outgrow the 10240 bytes offered.
    for (int i = 0; i < 400; ++i)
        series.bars.push_back({20240101 + i, 1000, 1010, 990, 1005, 5000, 70000, 0});
    const std::vector<uint8_t> body = BitStreamEncoder::klineBody(series);
    std::vector<uint8_t> output(10240);
    uint16_t capacity = 10240;
    int32_t status = -1;
    const auto whole = BitStreamEncoder::compressedPacket(2944, body);
    EXPECT_EQ(NewExpandKLineData(whole.data(), whole.size(), output.data(), &capacity, &status), 0);
    EXPECT_EQ(status, kStatusOutputTooSmall);
    EXPECT_EQ(capacity, 400 * 28 + 10);

    // capacity now holds the 11210 written by the first call, so the second one has room and its
    // refusal comes from the missing bytes.
    output.resize(capacity);
    const auto cut = BitStreamEncoder::compressedPacket(
        2944, std::vector<uint8_t>(body.begin(), body.end() - 3));
    EXPECT_EQ(NewExpandKLineData(cut.data(), cut.size(), output.data(), &capacity, &status), 0);
    EXPECT_NE(status, kStatusOk);
}

}  // namespace
