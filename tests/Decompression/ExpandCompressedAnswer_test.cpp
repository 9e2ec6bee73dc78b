/*
 * Checks ExpandCompressedAnswer by round trip: random series are encoded with BitStreamEncoder,
 * wrapped in a packet, expanded, and compared field by field with the series they came from. The
 * generators build each value from an earlier one, so the differences cover small and large jumps,
 * and their fixed seeds let a failing trial be repeated. The expect helpers read the expanded
 * bytes at fixed offsets and work out times and lengths on their own. The last two tests cover
 * answers that outgrow the usual output room and packets that must be refused.
 */
#include "Decompression/ExpandCompressedAnswer.h"

#include "Decompression/orvbitstream.h"
#include "quote-server/BitStreamEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>

namespace {

using Encoder = BitStreamEncoder;

// Reads four bytes, lowest first. Each byte is widened to unsigned before its shift, since a top
// byte of 0x80 or more shifted by 24 would not fit a signed int. FE FF FF FF gives -2.
int32_t read32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return int32_t(uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
        uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24);
}

// Lowest byte first, so 80 0B reads as 0x0B80, which is 2944.
uint16_t read16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

// Changes of every size the codes distinguish, from none to any 32-bit jump; now and then a value
// of 0, after which the next value is sent whole.
int32_t next(std::mt19937& rng, int32_t previous)
{
    static constexpr int32_t spans[] = {0, 1, 8, 130, 33000, 8000000, INT32_MAX};
    // The distribution includes both ends, hence the minus 1 to stay inside the table.
    const int32_t span = spans[std::uniform_int_distribution<size_t>(0, std::size(spans) - 1)(rng)];
    if (std::uniform_int_distribution<int>(0, 15)(rng) == 0)
        return 0;
    // Added as unsigned so that a jump past the range wraps instead of overflowing: 2147483647
    // plus 1 becomes -2147483648.
    return int32_t(
        uint32_t(previous) + uint32_t(std::uniform_int_distribution<int32_t>(-span, span)(rng)));
}

// The braces fix the order of evaluation, so the random draws follow the field order. Without a
// position the field stays 0 and no number is drawn, matching the 0 that the comparison fills in.
Encoder::MinutePoint nextPoint(
    std::mt19937& rng, const Encoder::MinutePoint& previous, bool hasPosition)
{
    return {next(rng, previous.price), next(rng, previous.volume), next(rng, previous.average),
        hasPosition ? next(rng, previous.position) : 0};
}

// The hhmm time of every minute index the sessions cover: the first session from its start, each
// later one from the minute after its start.
std::vector<int32_t> minuteTimes(const std::vector<Encoder::MinuteSession>& sessions)
{
    std::vector<int32_t> times;
    for (size_t i = 0; i < sessions.size(); ++i) {
        const int start = sessions[i].start / 100 * 60 + sessions[i].start % 100;
        const int end = sessions[i].end / 100 * 60 + sessions[i].end % 100;
        // An end earlier than its start means the session crosses midnight: 2100 to 230 is 1260 to
        // 150, so its length is 150 + 1440 - 1260 = 330 minutes.
        const int length = end >= start ? end - start : end + 1440 - start;
        // For 930-1130 and 1300-1500 this gives 121 times and then 120 starting at 1301, 241 in
        // all. The modulo 1440 brings minutes after midnight back to 0.
        for (int m = i == 0 ? 0 : 1; m <= length; ++m)
            times.push_back((start + m) % 1440 / 60 * 100 + (start + m) % 60);
    }
    return times;
}

Encoder::MinuteSeries randomMinuteSeries(std::mt19937& rng, size_t headSize, bool hasPosition)
{
    static const std::vector<std::vector<Encoder::MinuteSession>> days = {
        {{930, 1130}, {1300, 1500}},
        {{2100, 230}, {900, 1015}, {1030, 1130}, {1330, 1500}},
        {{915, 1500}},
    };
    Encoder::MinuteSeries series;
    series.head.resize(headSize);
    for (uint8_t& byte : series.head)
        byte = uint8_t(rng());
    // Set after the random fill, because this byte must agree with whether the points carry a
    // position.
    series.head[0] = hasPosition ? 1 : 0;
    series.sessions = days[rng() % days.size()];
    series.period = uint8_t(std::array{1, 1, 5, 15}[rng() % 4]);
    Encoder::MinutePoint point;
    for (size_t i = rng() % 300; i > 0; --i)
        series.coded.push_back(point = nextPoint(rng, point, hasPosition));
    // Up to three points follow the coded ones. Each is drawn from the last coded point, not from
    // one another, as point is not updated here.
    for (size_t i = rng() % 4; i > 0; --i)
        series.raw.push_back(nextPoint(rng, point, hasPosition));
    return series;
}

void expectMinuteRecords(const Encoder::MinuteSeries& series, const std::vector<uint8_t>& output,
    size_t headSize, bool hasPosition)
{
    const size_t recordSize = hasPosition ? 20 : 16;
    std::vector<Encoder::MinutePoint> points = series.coded;
    points.insert(points.end(), series.raw.begin(), series.raw.end());
    // Asserted before the reads below, which index the output without a bounds check.
    ASSERT_EQ(output.size(), 7 + headSize + points.size() * recordSize);
    // The length field leaves out the 7 header bytes in front of the head.
    EXPECT_EQ(read16(output, 5), output.size() - 7);
    EXPECT_TRUE(std::equal(series.head.begin(), series.head.end(), output.begin() + 7));
    const std::vector<int32_t> times = minuteTimes(series.sessions);
    for (size_t j = 0; j < points.size(); ++j) {
        const size_t at = 7 + headSize + j * recordSize;
        // Point j lies j periods into the trading day. With 241 times and a period of 15, point 16
        // falls on minute 240, which is 1500, while point 17 falls on 255, past the table, and its
        // time must be 0.
        const size_t minute = j * series.period;
        EXPECT_EQ(read32(output, at), minute < times.size() ? times[minute] : 0) << j;
        const Encoder::MinutePoint decoded = {read32(output, at + 4), read32(output, at + 8),
            read32(output, at + 12), hasPosition ? read32(output, at + 16) : 0};
        ASSERT_EQ(decoded, points[j]) << j;
    }
}

// Counts the points of a full day from the sessions alone, however many the series holds. Each
// session is divided by the period separately and the opening point is added once: 930-1130 and
// 1300-1500 at 15 minutes give 8 + 8 + 1 = 17.
uint16_t expectedPointCount(const Encoder::MinuteSeries& series)
{
    int points = 0;
    for (const Encoder::MinuteSession& session : series.sessions) {
        const int start = session.start / 100 * 60 + session.start % 100;
        const int end = session.end / 100 * 60 + session.end % 100;
        points += (end >= start ? end - start : end + 1440 - start) / series.period;
    }
    return uint16_t(points + 1);
}

TEST(ExpandCompressedAnswer, MinuteSeriesRoundTrip)
{
    struct Format {
        uint16_t type;
        size_t headSize;
        bool hasPosition;
        std::vector<uint8_t> (*encode)(const Encoder::MinuteSeries&);
    };
    const Format formats[] = {
        {2201, 20, false, Encoder::minuteBody},
        {2942, 7, false, Encoder::futuresMinuteBody},
        {2942, 7, true, Encoder::futuresMinuteBody},
    };
    for (const Format& format : formats) {
        // Adding the flag gives the two forms of type 2942 different seeds, 2942 and 2943.
        std::mt19937 rng(format.type + format.hasPosition);
        for (int trial = 0; trial < 100; ++trial) {
            const Encoder::MinuteSeries series =
                randomMinuteSeries(rng, format.headSize, format.hasPosition);
            const auto packet = Encoder::compressedPacket(format.type, format.encode(series));
            std::vector<uint8_t> output;
            uint16_t points = 0;
            ASSERT_EQ(
                ExpandCompressedAnswer(packet.data(), packet.size(), output, &points), kStatusOk)
                << format.type << " " << trial;
            EXPECT_EQ(points, expectedPointCount(series));
            expectMinuteRecords(series, output, format.headSize, format.hasPosition);
        }
    }
}

// Dates one cycle step on (the common case), a day of the next month for day cycles, or anything.
int32_t nextDate(std::mt19937& rng, int32_t previous, uint8_t cycle)
{
    const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
    if (kind == 0 || previous == 0)
        return int32_t(rng());
    if (cycle <= 5) {
        static constexpr int steps[] = {0, 1, 5, 15, 30, 60};
        // For cycles up to 5 the low 6 bits hold the minute and the next 5 the hour. Cycle 3 adds
        // 15 minutes, so 9:30 is 570 + 15 = 585, or 9:45. The hour wraps at 32, the size of its
        // field, not at 24, and the bits above stay as they were.
        const int minutes = (previous >> 6 & 0x1F) * 60 + (previous & 0x3F) + steps[cycle];
        return (previous & ~0x7FF) | (minutes / 60 % 32) << 6 | minutes % 60;
    }
    // 20240105 becomes 20240200 plus 0 to 31. The step is plain arithmetic, so after month 12
    // comes 13. The 64-bit type keeps a large previous value from overflowing.
    if (kind == 1)
        return int32_t((int64_t(previous) / 100 + 1) * 100 + rng() % 32);
    // Cycle 7 moves the date by 1, 8 by 7 and 9 by 100. The cycle is used as an index, so it must
    // not exceed 9.
    return int32_t(uint32_t(previous) + std::array{0, 0, 0, 0, 0, 0, 0, 1, 7, 100}[cycle]);
}

Encoder::KLineSeries randomKLineSeries(std::mt19937& rng, size_t bars)
{
    Encoder::KLineSeries series;
    series.hasPosition = rng() % 2 == 1;
    series.cycle = uint8_t(std::array{1, 2, 3, 4, 5, 7, 8, 9}[rng() % 8]);
    // The first date follows the layout nextDate expects for the cycle: packed bits up to 5, a
    // decimal yyyymmdd number above.
    Encoder::KLineBar bar = {
        series.cycle <= 5 ? (5 << 11) | (9 << 6) | 30 : 20240105, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < bars; ++i) {
        bar.date = nextDate(rng, bar.date, series.cycle);
        // Reads the close of the previous bar, so it must run before close is replaced below. The
        // prices are only a chain of differences, and high may end up under low.
        bar.open = next(rng, bar.close);
        bar.high = next(rng, bar.open);
        bar.low = next(rng, bar.open);
        bar.close = next(rng, bar.low);
        bar.volume = next(rng, bar.volume);
        bar.amount = next(rng, bar.amount);
        bar.position = series.hasPosition ? next(rng, bar.position) : 0;
        series.bars.push_back(bar);
    }
    return series;
}

void expectBars(const Encoder::KLineSeries& series, const std::vector<uint8_t>& output)
{
    // A bar is seven 32-bit fields, or eight with a position. The 10 bytes before the bars are the
    // 7-byte header, the position flag and the 16-bit bar count.
    const size_t barSize = series.hasPosition ? 32 : 28;
    ASSERT_EQ(output.size(), 10 + series.bars.size() * barSize);
    EXPECT_EQ(read16(output, 1), 2944);
    EXPECT_EQ(read16(output, 5), output.size() - 7);
    EXPECT_EQ(output[7], series.hasPosition ? 1 : 0);
    EXPECT_EQ(read16(output, 8), series.bars.size());
    for (size_t i = 0; i < series.bars.size(); ++i) {
        const size_t at = 10 + i * barSize;
        const Encoder::KLineBar decoded = {read32(output, at), read32(output, at + 4),
            read32(output, at + 8), read32(output, at + 12), read32(output, at + 16),
            read32(output, at + 20), read32(output, at + 24),
            series.hasPosition ? read32(output, at + 28) : 0};
        ASSERT_EQ(decoded, series.bars[i]) << i;
    }
}

TEST(ExpandCompressedAnswer, KLinesRoundTripInEveryCycle)
{
    std::mt19937 rng(2944);
    for (int trial = 0; trial < 200; ++trial) {
        // The number of bars runs from 0 to 199, so an empty series can come up too.
        const Encoder::KLineSeries series = randomKLineSeries(rng, rng() % 200);
        const auto packet = Encoder::compressedPacket(2944, Encoder::klineBody(series));
        std::vector<uint8_t> output;
        ASSERT_EQ(ExpandCompressedAnswer(packet.data(), packet.size(), output, nullptr), kStatusOk)
            << trial;
        expectBars(series, output);
    }
}

TEST(ExpandCompressedAnswer, RetriesALongAnswerWithTheRoomItNeeds)
{
    std::mt19937 rng(1000);
    // 1000 bars take 28010 or 32010 bytes, which is more than the usual capacity but still within
    // a 16-bit length.
    const Encoder::KLineSeries series = randomKLineSeries(rng, 1000);
    const auto packet = Encoder::compressedPacket(2944, Encoder::klineBody(series));
    std::vector<uint8_t> output;
    ASSERT_EQ(ExpandCompressedAnswer(packet.data(), packet.size(), output, nullptr), kStatusOk);
    EXPECT_GT(output.size(), kExpandOutputCapacity);
    expectBars(series, output);
}

TEST(ExpandCompressedAnswer, DropsWhatItCannotExpand)
{
    Encoder::KLineSeries tooLong;
    tooLong.hasPosition = true;
    // 2048 bars of 32 bytes and the 3 bytes before them make 65539, just over the 65535 a 16-bit
    // length can hold. At 28 bytes a bar they would fit, so the position is needed.
    tooLong.bars.assign(2048, {20240105, 1, 1, 1, 1, 1, 1, 1});
    Encoder::MinuteSeries noPeriod;
    noPeriod.head.assign(20, 0);
    noPeriod.period = 0;
    noPeriod.sessions = {{930, 1500}};
    auto uncompressed = Encoder::compressedPacket(2944, Encoder::klineBody({}));
    // The packet is otherwise a valid empty series, so this byte alone causes the refusal.
    uncompressed[3] = 0;
    struct Case {
        const char* name;
        std::vector<uint8_t> packet;
        int32_t status;
    };
    const Case cases[] = {
        {"beyond a 16-bit length", Encoder::compressedPacket(2944, Encoder::klineBody(tooLong)),
            kStatusOutputTooLarge},
        {"period of 0", Encoder::compressedPacket(2201, Encoder::minuteBody(noPeriod)),
            kStatusPeriod},
        {"not compressed", uncompressed, kStatusPacketHeader},
        {"other type", Encoder::compressedPacket(2203, std::vector<uint8_t>(40)),
            kStatusPacketHeader},
        {"header cut", {0, 0x80, 0x0B, 2}, kStatusPacketHeader},
    };
    for (const Case& c : cases) {
        // Starts with content so that the check below proves a refused packet empties the output.
        std::vector<uint8_t> output = {1, 2, 3};
        EXPECT_EQ(
            ExpandCompressedAnswer(c.packet.data(), c.packet.size(), output, nullptr), c.status)
            << c.name;
        EXPECT_TRUE(output.empty()) << c.name;
    }
}

}  // namespace
