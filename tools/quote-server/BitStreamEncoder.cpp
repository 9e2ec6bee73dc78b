#include "quote-server/BitStreamEncoder.h"

#include <cstddef>
#include <initializer_list>

namespace {

// One prefix code: its bits (first stream bit in bit 0), the data bits after it, and how the data
// becomes the value: 'E' is the constant `base`; 'b' signed data moved away from zero by `base`;
// 'B' unsigned data plus `base`; 'D' the 32-bit value itself, whatever the reference.
struct Code {
    uint8_t bits;
    uint8_t length;
    uint8_t dataLength;
    char kind;
    int32_t base;
};

using Table = std::initializer_list<Code>;

const Table kMinutePrice = {{0, 1, 0, 'E', 0}, {1, 2, 2, 'b', 0}, {3, 3, 4, 'b', 1},
    {7, 4, 8, 'b', 9}, {15, 5, 16, 'b', 137}, {31, 5, 32, 'D', 0}};
const Table kMinuteVolume = {{1, 2, 4, 'B', 0}, {0, 1, 8, 'B', 16}, {3, 3, 12, 'B', 272},
    {7, 4, 16, 'B', 4368}, {15, 5, 24, 'B', 69904}, {31, 5, 32, 'D', 0}};
const Table kOpen = {
    {1, 2, 8, 'b', 0}, {0, 1, 16, 'b', 128}, {3, 3, 24, 'b', 32896}, {7, 3, 32, 'D', 0}};
const Table kPrice = {
    {1, 2, 8, 'B', 0}, {0, 1, 16, 'B', 256}, {3, 3, 24, 'B', 65792}, {7, 3, 32, 'D', 0}};
const Table kVolume = {
    {1, 2, 12, 'b', 0}, {0, 1, 16, 'b', 2048}, {3, 3, 24, 'b', 34816}, {7, 3, 32, 'D', 0}};
const Table kAmount = {
    {3, 3, 12, 'b', 0}, {1, 2, 16, 'b', 2048}, {0, 1, 24, 'b', 34816}, {7, 3, 32, 'D', 0}};

class BitWriter {
public:
    void put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i, ++bits_) {
            if (bits_ % 8 == 0)
                bytes_.push_back(0);
            bytes_.back() |= uint8_t((value >> i & 1) << (bits_ % 8));
        }
    }
    void put(const Code& code, uint32_t data)
    {
        put(code.bits, code.length);
        put(data, code.dataLength);
    }
    // The client takes no answer without a byte of stream, so an empty stream is one zero byte.
    std::vector<uint8_t> bytes() const
    {
        return bytes_.empty() ? std::vector<uint8_t>(1, 0) : bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t bits_ = 0;
};

void append16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void append32(std::vector<uint8_t>& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// The data bits that make `code` yield `target`, when it can.
bool dataFor(const Code& code, int64_t target, uint32_t* data)
{
    const int64_t range = int64_t(1) << code.dataLength;
    int64_t value = 0;
    switch (code.kind) {
    case 'E': *data = 0; return target == code.base;
    case 'B':
        value = target - code.base;
        *data = uint32_t(value);
        return value >= 0 && value < range;
    case 'b':
        value = target >= 0 ? target - code.base : target + code.base;
        *data = uint32_t(value) & uint32_t(range - 1);
        return target >= 0 ? value >= 0 && value < range / 2 : value < 0 && value >= -range / 2;
    default: return false;
    }
}

// Codes a value against its reference the way the decoder reads it back: a reference of 0 means
// the value itself is sent; otherwise the difference (reference minus value when `subtract`).
// The shortest code wins; one that cannot carry it falls back to the absolute 32-bit code.
void putValue(
    BitWriter& writer, const Table& table, int32_t value, int32_t reference, bool subtract = false)
{
    const int64_t target = reference == 0 ? value
        : subtract                        ? int64_t(reference) - value
                                          : int64_t(value) - reference;
    const Code* best = nullptr;
    uint32_t bestData = 0;
    for (const Code& code : table) {
        uint32_t data = 0;
        const bool shorter =
            best == nullptr || code.length + code.dataLength < best->length + best->dataLength;
        if (shorter && dataFor(code, target, &data)) {
            best = &code;
            bestData = data;
        }
    }
    if (best == nullptr) {
        writer.put(*(table.end() - 1), uint32_t(value));
        return;
    }
    writer.put(*best, bestData);
}

std::vector<uint8_t> minuteBodyWith(const BitStreamEncoder::MinuteSeries& series, bool hasPosition)
{
    BitWriter writer;
    BitStreamEncoder::MinutePoint previous;
    for (const BitStreamEncoder::MinutePoint& point : series.coded) {
        putValue(writer, kMinutePrice, point.price, previous.price);
        putValue(writer, kMinuteVolume, point.volume, previous.volume);
        putValue(writer, kMinutePrice, point.average, previous.average);
        if (hasPosition)
            putValue(writer, kMinutePrice, point.position, previous.position);
        previous = point;
    }

    std::vector<uint8_t> body = series.head;
    append16(body, uint16_t(series.coded.size()));
    append16(body, uint16_t(series.raw.size()));
    body.push_back(series.period);
    body.push_back(uint8_t(4 + 4 * series.sessions.size()));
    append16(body, 0);
    append16(body, uint16_t(series.sessions.size()));
    for (const BitStreamEncoder::MinuteSession& session : series.sessions) {
        append16(body, session.start);
        append16(body, session.end);
    }
    const std::vector<uint8_t> stream = writer.bytes();
    body.insert(body.end(), stream.begin(), stream.end());
    for (const BitStreamEncoder::MinutePoint& point : series.raw) {
        for (int32_t value : {point.price, point.volume, point.average})
            append32(body, value);
        if (hasPosition)
            append32(body, point.position);
    }
    return body;
}

// Minute bar dates keep the minute in bits 0-5 and the hour in bits 6-10: one step on from the
// previous bar is a single 0 bit, anything else the whole date.
void putMinuteDate(BitWriter& writer, int32_t date, int32_t previous, int32_t step)
{
    uint32_t minute = (uint32_t(previous) & 0x3F) + uint32_t(step);
    uint32_t hour = uint32_t(previous) >> 6 & 0x1F;
    if (minute >= 60) {
        minute -= 60;
        hour = (hour + 1) & 0x1F;
    }
    const uint32_t next = (uint32_t(previous) & ~uint32_t(0x7FF)) | hour << 6 | (minute & 0x3F);
    if (uint32_t(date) == next)
        return writer.put(0, 1);
    writer.put(3, 2);
    writer.put(uint32_t(date), 32);
}

// Day, week and month dates: one step on is a 0 bit; a day of the next hundred (the next month
// of a yyyymmdd date) is 1, 0 and five bits of day; anything else the whole date.
void putDayDate(BitWriter& writer, int32_t date, int32_t previous, int32_t step)
{
    if (int64_t(date) == int64_t(previous) + step)
        return writer.put(0, 1);
    const int64_t day = int64_t(date) - (int64_t(previous / 100) + 1) * 100;
    if (day >= 0 && day < 32) {
        writer.put(1, 2);
        return writer.put(uint32_t(day), 5);
    }
    writer.put(3, 2);
    writer.put(uint32_t(date), 32);
}

int32_t dateStep(uint8_t cycle)
{
    constexpr int32_t steps[] = {0, 1, 5, 15, 30, 60, 0, 1, 7, 100};
    return cycle < sizeof(steps) / sizeof(steps[0]) ? steps[cycle] : 0;
}

}  // namespace

std::vector<uint8_t> BitStreamEncoder::minuteBody(const MinuteSeries& series)
{
    return minuteBodyWith(series, false);
}

std::vector<uint8_t> BitStreamEncoder::futuresMinuteBody(const MinuteSeries& series)
{
    return minuteBodyWith(series, !series.head.empty() && series.head[0] != 0);
}

std::vector<uint8_t> BitStreamEncoder::klineBody(const KLineSeries& series)
{
    BitWriter writer;
    const int32_t step = dateStep(series.cycle);
    KLineBar previous;
    for (const KLineBar& bar : series.bars) {
        if (series.cycle <= 5)
            putMinuteDate(writer, bar.date, previous.date, step);
        else
            putDayDate(writer, bar.date, previous.date, step);
        putValue(writer, kOpen, bar.open, previous.close);
        putValue(writer, kPrice, bar.high, bar.open);
        putValue(writer, kPrice, bar.low, bar.open, true);
        putValue(writer, kPrice, bar.close, bar.low);
        putValue(writer, kVolume, bar.volume, previous.volume);
        putValue(writer, kAmount, bar.amount, previous.amount);
        if (series.hasPosition)
            putValue(writer, kAmount, bar.position, previous.position);
        previous = bar;
    }

    std::vector<uint8_t> body = {uint8_t(series.hasPosition ? 1 : 0), 0, 0};
    append16(body, uint16_t(series.bars.size()));
    body.push_back(series.cycle);
    const std::vector<uint8_t> stream = writer.bytes();
    body.insert(body.end(), stream.begin(), stream.end());
    return body;
}

std::vector<uint8_t> BitStreamEncoder::compressedPacket(
    uint16_t type, const std::vector<uint8_t>& body, uint8_t tag)
{
    std::vector<uint8_t> packet = {tag};
    append16(packet, type);
    append16(packet, 0x02);
    append16(packet, uint16_t(body.size()));
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}
