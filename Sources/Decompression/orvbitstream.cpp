/*
 * Expands compressed minute and K-line packets into plain packets with records of fixed size. Bits
 * are read from the low end of each byte; SetBitCode chooses a table, DecodeFindMatch finds the
 * code and DecodeData mostly adds its value to a reference from the record before, so records can
 * only be decoded in order. A failure stays in the stream's status, which the loops test before
 * they write a record. The needed room is computed before the first write, and the header is
 * written last, when the number of records is known.
 */
#include "Decompression/orvbitstream.h"

#include "Foundation/Log.h"
#include "Protocol/KLineBar.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using WireFormat::kHeaderSize;
// Sizes the array of session ends; sessionCount cuts larger counts to it.
constexpr int32_t kMaxSessions = 8;
// The body length in the header and the caller's capacity are both 16 bits wide.
constexpr uint32_t kMaxOutput = 0xFFFF;

// Indexed by the status code, so the order of the texts must match the status constants.
const char* const StatusDesc[] = {
    "Run successfully",
    "Get Bit Len Error",
    "Get Pos Out of Range",
    "Move To Pos Out of Range",
    "Decode Cannot Find Match",
    "expand min date error",
    "expand min date error:no data",
    "expand day date error",
    "expand day date error:no data",
    "Packet Header Error",
    "Session Table Error",
    "Period Error",
    "Output Buffer Too Small",
    "Output Too Large",
};
constexpr int32_t kStatusCount = int32_t(sizeof(StatusDesc) / sizeof(StatusDesc[0]));

uint16_t readU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

int32_t readI32(const uint8_t* p)
{
    // Widened before the shifts, because a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return int32_t(
        uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void writeU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void writeI32(uint8_t* p, int32_t v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(u >> (8 * i));
}

// Answers are untrusted: arithmetic on their values wraps instead of overflowing.
int32_t wrapAdd(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

int32_t wrapSub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}

// Keeps the first failure: later ones are consequences of it.
void fail(BitStream* stream, int32_t status)
{
    if (stream->status == kStatusOk)
        stream->status = status;
}

int32_t signExtend(uint32_t data, int32_t bits)
{
    // Widths 0 and 32 have nothing to extend, and 0 would make the shift below negative.
    if (bits <= 0 || bits >= 32)
        return int32_t(data);
    const uint32_t sign = uint32_t(1) << (bits - 1);
    // With 4 bits, 0xF becomes 7 and then 7 - 8 = -1, while 7 becomes 15 - 8 = 7.
    return int32_t((data ^ sign) - sign);
}

int32_t codeValue(const BitCode& entry, uint32_t data)
{
    switch (entry.kind) {
    // Needs no data bits: the code itself stands for a fixed value.
    case 'E': return wrapAdd(entry.parameter, entry.base);
    case 'b': {
        const int32_t value = signExtend(data, entry.dataLength);
        // The base moves the value away from zero on both sides: with base 8, a 3 becomes 11 and a
        // -1 becomes -9.
        return value >= 0 ? wrapAdd(value, entry.base) : wrapSub(value, entry.base);
    }
    case 'B': return wrapAdd(int32_t(data), entry.base);
    // Kind D ends here too; DecodeData then takes the number as it is, without a reference.
    default: return int32_t(data);
    }
}

struct PacketHeader {
    uint8_t tag = 0;
    uint16_t type = 0;
    uint32_t bodyLength = 0;
};

// A compressed answer carries the short header, and the packet must hold the body it announces.
bool readHeader(const uint8_t* packet, size_t packetLength, PacketHeader* header)
{
    if (packet == nullptr || packetLength < kHeaderSize)
        return false;
    const uint16_t attributes = readU16(packet + WireFormat::kAttributesOffset);
    if (!(attributes & WireFormat::kAttrCompressed) || (attributes & WireFormat::kAttrLongLength))
        return false;
    header->tag = packet[0];
    header->type = readU16(packet + WireFormat::kTypeOffset);
    header->bodyLength = readU16(packet + WireFormat::kLengthOffset);
    // Bytes behind the announced body are allowed and ignored.
    return kHeaderSize + header->bodyLength <= packetLength;
}

void writeHeader(uint8_t* output, const PacketHeader& header, uint32_t bodyLength)
{
    output[0] = header.tag;
    writeU16(output + WireFormat::kTypeOffset, header.type);
    // Clears the compressed flag, since the body that follows is plain.
    writeU16(output + WireFormat::kAttributesOffset, 0);
    writeU16(output + WireFormat::kLengthOffset, uint16_t(bodyLength));
}

int32_t checkCapacity(uint32_t needed, uint16_t* capacity)
{
    // Tested before the cast below, which would cut a larger size down to 16 bits.
    if (needed > kMaxOutput)
        return kStatusOutputTooLarge;
    // Tells the caller the room to come back with: 12000 bytes against a capacity of 10240 sets it
    // to 12000.
    if (needed > *capacity) {
        *capacity = uint16_t(needed);
        return kStatusOutputTooSmall;
    }
    return kStatusOk;
}

void setResult(int32_t* out, int32_t status)
{
    if (out != nullptr)
        *out = status;
}

// The futures minute-value and K-line expansions report a failure by its bare text on standard
// output. A short output buffer is no failure of the answer: the caller retries with the room asked.
void printStatus(int32_t status)
{
    if (status == kStatusOk || status == kStatusOutputTooSmall)
        return;
    std::fputs(GetStatusDesc(status), stdout);
}

// The two minute answers share one layout: a head copied unchanged, the coded and raw record
// counts, the period, the session table, and the bit stream with the raw records at its end.
struct MinuteLayout {
    uint16_t type;
    uint32_t headSize;
};

// The pointers lead into the packet, which must outlive this struct.
struct MinuteInput {
    const uint8_t* head;
    uint16_t coded;
    uint16_t raw;
    uint8_t period;
    const uint8_t* sessionTable;
    const uint8_t* stream;
    int32_t streamLength;
    bool hasPosition;
};

int32_t sessionCount(const uint8_t* sessionTable)
{
    // The count is at offset 2 of the table; the sessions follow from offset 4, 4 bytes each.
    return std::min<int32_t>(readU16(sessionTable + 2), kMaxSessions);
}

int32_t readMinuteInput(
    const MinuteLayout& layout, const uint8_t* body, uint32_t bodyLength, MinuteInput* input)
{
    // The 6 bytes behind the head are the coded count, the raw count, the period and the table
    // length.
    const uint32_t tableOffset = layout.headSize + 6;
    if (bodyLength <= tableOffset + 8)
        return kStatusPacketHeader;
    const uint8_t* fields = body + layout.headSize;
    const uint32_t tableLength = fields[5];
    // Below 4 bytes the table could not even hold its session count, which is read next.
    if (tableOffset + tableLength > bodyLength || tableLength < 4)
        return kStatusSessionTable;
    const uint8_t* table = body + tableOffset;
    // Two sessions, for example, need 4 + 8 = 12 bytes.
    if (4 + 4 * uint32_t(sessionCount(table)) > tableLength)
        return kStatusSessionTable;
    // The period is a divisor in computeSessionEnds.
    if (fields[4] == 0)
        return kStatusPeriod;
    *input = {body, readU16(fields), readU16(fields + 2), fields[4], table, table + tableLength,
        int32_t(bodyLength - tableOffset - tableLength),
        layout.type == MessageType::kSecurityMinValue && body[0] != 0};
    return kStatusOk;
}

int32_t sessionDuration(int32_t start, int32_t end)
{
    // Times are written as HHMM, and an end before the start lies on the next day: 2100 to 230 is
    // 2 + 24 - 21 = 5 hours, then 300 + 30 - 0 = 330 minutes.
    const int32_t hours = end < start ? end / 100 + 24 - start / 100 : end / 100 - start / 100;
    return hours * 60 + end % 100 - start % 100;
}

uint16_t computeSessionEnds(const uint8_t* sessionTable, int32_t period, int32_t* ends)
{
    int32_t points = 0;
    for (int32_t i = 0; i < sessionCount(sessionTable); ++i) {
        const uint8_t* session = sessionTable + 4 + 4 * i;
        const int32_t duration = sessionDuration(readU16(session), readU16(session + 2));
        points += duration / period;
        // The first session counts both its start and its end minute, later ones only the minutes
        // after their start: 930-1130 and 1300-1500 give the ends 121 and 241.
        ends[i] = i == 0 ? duration + 1 : duration + ends[i - 1];
    }
    // The extra point is the opening minute: 120 + 120 + 1 = 241 at a period of 1.
    return uint16_t(points + 1);
}

struct MinuteRecord {
    int32_t price = 0;
    int32_t volume = 0;
    int32_t average = 0;
    int32_t position = 0;
};

// The order of the calls is the order of the fields in the stream. The first record has a previous
// one of zeros, so its values are taken as they are.
MinuteRecord decodeMinuteRecord(BitStream* stream, const MinuteRecord& previous, bool hasPosition)
{
    MinuteRecord record;
    SetBitCode(stream, ZSpriceCode);
    record.price = DecodeData(stream, previous.price, false);
    SetBitCode(stream, ZSvolumeCode);
    record.volume = DecodeData(stream, previous.volume, false);
    SetBitCode(stream, ZSpriceCode);
    record.average = DecodeData(stream, previous.average, false);
    // The position is read with the price table, which is still set.
    if (hasPosition)
        record.position = DecodeData(stream, previous.position, false);
    return record;
}

MinuteRecord readRawRecord(const uint8_t* raw, bool hasPosition)
{
    // Raw records carry no time; expandMinute works it out from their place in the sequence.
    return {readI32(raw), readI32(raw + 4), readI32(raw + 8), hasPosition ? readI32(raw + 12) : 0};
}

void writeMinuteRecord(uint8_t* out, int32_t time, const MinuteRecord& record, bool hasPosition)
{
    writeI32(out, time);
    writeI32(out + 4, record.price);
    writeI32(out + 8, record.volume);
    writeI32(out + 12, record.average);
    if (hasPosition)
        writeI32(out + 16, record.position);
}

struct Expansion {
    uint16_t records = 0;
    int32_t status = kStatusOk;
};

Expansion expandMinute(const MinuteLayout& layout, const uint8_t* packet, size_t packetLength,
    uint8_t* output, uint16_t* capacity, uint16_t* pointCount)
{
    PacketHeader header;
    if (!readHeader(packet, packetLength, &header) || header.type != layout.type)
        return {0, kStatusPacketHeader};
    MinuteInput in;
    if (const int32_t status =
            readMinuteInput(layout, packet + kHeaderSize, header.bodyLength, &in))
        return {0, status};
    // Four bytes each for time, price, volume and average, and four more for the position.
    const uint32_t recordSize = in.hasPosition ? 20 : 16;
    const uint32_t bodyStart = kHeaderSize + layout.headSize;
    // Counts coded and raw records together, an upper limit as the raw ones may be left out: 241
    // records of 16 bytes behind a 20-byte head need 3856 + 27 = 3883.
    if (const int32_t status =
            checkCapacity((uint32_t(in.coded) + in.raw) * recordSize + bodyStart, capacity))
        return {0, status};

    BitStream stream;
    InitialBitStream(&stream, in.stream, in.streamLength);
    int32_t ends[kMaxSessions] = {};
    const uint16_t points = computeSessionEnds(in.sessionTable, in.period, ends);
    // Set before the decoding, so the caller gets it even if a record fails later.
    if (pointCount != nullptr)
        *pointCount = points;

    uint8_t* out = output + bodyStart;
    MinuteRecord previous;
    for (uint32_t i = 0; i < in.coded; ++i, out += recordSize) {
        previous = decodeMinuteRecord(&stream, previous, in.hasPosition);
        if (GetStatus(&stream) != kStatusOk)
            return {0, GetStatus(&stream)};
        // Record i stands for minute i * period counted across the sessions.
        writeMinuteRecord(out, GetZsTime(int32_t(in.period * i), in.sessionTable, ends), previous,
            in.hasPosition);
    }

    // The raw records end the stream; a tail that does not fit behind the coded bits is left out,
    // and the header then counts only the records written.
    uint32_t written = in.coded;
    // The stored form lacks the 4-byte time of the written one.
    const uint32_t rawSize = recordSize - 4;
    // Rounds the bits read up to whole bytes: 17 bits occupy 3.
    const uint32_t used = uint32_t(GetCurPos(&stream) + 7) / 8;
    if (in.raw != 0 && used + in.raw * rawSize <= uint32_t(in.streamLength)) {
        // Found by counting back from the end, so spare bytes between the coded bits and the raw
        // records do no harm.
        const uint8_t* raw = in.stream + in.streamLength - in.raw * rawSize;
        for (uint32_t j = 0; j < in.raw; ++j, raw += rawSize, out += recordSize) {
            const int32_t time =
                GetZsTime(int32_t((in.coded + j) * in.period), in.sessionTable, ends);
            writeMinuteRecord(out, time, readRawRecord(raw, in.hasPosition), in.hasPosition);
        }
        written += in.raw;
    }
    writeHeader(output, header, written * recordSize + layout.headSize);
    std::memcpy(output + kHeaderSize, in.head, layout.headSize);
    return {uint16_t(written), kStatusOk};
}

// The amount one bar adds to the date: minutes for cycles 1 to 5, otherwise an addition to the
// decimal date, where 100 takes 20200115 to 20200215. An unlisted cycle adds nothing.
int32_t dateStep(uint8_t cycle)
{
    switch (cycle) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 15;
    case 4: return 30;
    case 5: return 60;
    case 7: return 1;
    case 8: return 7;
    case 9: return 100;
    default: return 0;
    }
}

KLineBar decodeBar(BitStream* stream, const KLineBar& previous, uint8_t cycle, bool hasPosition)
{
    KLineBar bar;
    const int32_t step = dateStep(cycle);
    // Cycles up to 5 keep hour and minute in packed bits, the others use decimal dates, so the two
    // cannot share a decoder.
    bar.date = cycle <= 5 ? ExpandMinKLDate(stream, previous.date, step)
                          : ExpandDayKLDate(stream, previous.date, step);
    // The unfinished bar is never written; expandKLine tests the status first.
    if (GetStatus(stream) != kStatusOk)
        return bar;
    SetBitCode(stream, KLineOpenpriceCode);
    // The prices hang on each other: after a close of 100, the values 2, 3, 1, 2 give open 102,
    // high 105, low 102 - 1 = 101 and close 103.
    bar.open = DecodeData(stream, previous.close, false);
    SetBitCode(stream, KLinepriceCode);
    bar.high = DecodeData(stream, bar.open, false);
    bar.low = DecodeData(stream, bar.open, true);
    bar.close = DecodeData(stream, bar.low, false);
    SetBitCode(stream, KLinevolCode);
    bar.volume = DecodeData(stream, previous.volume, false);
    SetBitCode(stream, KLamountCode);
    bar.amount = DecodeData(stream, previous.amount, false);
    // Read with the amount table, which is still set.
    if (hasPosition)
        bar.position = DecodeData(stream, previous.position, false);
    return bar;
}

void writeBar(uint8_t* out, const KLineBar& bar, bool hasPosition)
{
    // The order here is the order in the packet; the position is last so that a count of 7 drops
    // it.
    const int32_t fields[] = {
        bar.date, bar.open, bar.high, bar.low, bar.close, bar.volume, bar.amount, bar.position};
    const int count = hasPosition ? 8 : 7;
    for (int i = 0; i < count; ++i)
        writeI32(out + 4 * i, fields[i]);
}

Expansion expandKLine(
    const uint8_t* packet, size_t packetLength, uint8_t* output, uint16_t* capacity)
{
    PacketHeader header;
    // The body needs its 6 leading bytes and at least one byte of bit stream.
    if (!readHeader(packet, packetLength, &header) || header.type != MessageType::kKLine ||
        header.bodyLength < 7)
        return {0, kStatusPacketHeader};
    const uint8_t* body = packet + kHeaderSize;
    const bool hasPosition = body[0] != 0;
    const uint16_t count = readU16(body + 3);
    const uint8_t cycle = body[5];
    const uint32_t barSize = uint32_t(KLineAnswer::barBytes(hasPosition));
    // The 10 covers the packet header, the position flag and the bar count: 400 bars of 28 bytes
    // need 11210.
    if (const int32_t status = checkCapacity(count * barSize + 10, capacity))
        return {0, status};

    BitStream stream;
    InitialBitStream(&stream, body + 6, int32_t(header.bodyLength - 6));
    KLineBar previous;
    uint8_t* out = output + kHeaderSize + KLineAnswer::kHeadBytes;
    for (uint32_t i = 0; i < count; ++i, out += barSize) {
        previous = decodeBar(&stream, previous, cycle, hasPosition);
        if (GetStatus(&stream) != kStatusOk)
            return {0, GetStatus(&stream)};
        writeBar(out, previous, hasPosition);
    }
    writeHeader(output, header, count * barSize + KLineAnswer::kHeadBytes);
    // Restores the flag and the count in front of the bars, which a reader needs to know their
    // size and number.
    output[kHeaderSize] = body[0];
    writeU16(output + kHeaderSize + 1, count);
    return {count, kStatusOk};
}

}  // namespace

void InitialBitStream(BitStream* stream, const uint8_t* data, int32_t byteLength)
{
    *stream = {};
    stream->data = data;
    // Limits the length so that the number of bits fits an int32_t; a negative length gives an
    // empty stream.
    stream->bitCount = std::clamp<int32_t>(byteLength, 0, INT32_MAX / 8) * 8;
}

int32_t GetNoMove(BitStream* stream, int32_t n, uint32_t* value)
{
    *value = 0;
    if (n < 0 || n > 32) {
        fail(stream, kStatusBitLength);
        return -1;
    }
    // Asking for no bits returns -1 like a failure but leaves the status alone.
    if (n == 0)
        return -1;
    if (stream->position < 0 || stream->position >= stream->bitCount) {
        fail(stream, kStatusGetOutOfRange);
        return -1;
    }
    // Near the end fewer bits are given than asked for, so a 16-bit look ahead still finds a short
    // last code.
    const int32_t count = std::min(n, stream->bitCount - stream->position);
    const int32_t first = stream->position / 8;
    const int32_t last = (stream->position + count - 1) / 8;
    // 32 bits from an odd bit position can touch 5 bytes, hence 64 bits. The bytes go in from the
    // last to the first: 0xB4, 0x01 give 0x01B4, and 8 bits from position 4 are 0x1B.
    uint64_t window = 0;
    for (int32_t i = last; i >= first; --i)
        window = window << 8 | stream->data[i];
    window >>= stream->position % 8;
    *value = uint32_t(window & ((uint64_t(1) << count) - 1));
    return count;
}

uint32_t Get(BitStream* stream, int32_t n)
{
    uint32_t value = 0;
    const int32_t count = GetNoMove(stream, n, &value);
    if (count < 0)
        return 0;
    // Unlike the look ahead, a real read must get all its bits; the position stays put when it
    // does not.
    if (count < n) {
        fail(stream, kStatusGetOutOfRange);
        return 0;
    }
    stream->position += count;
    return value;
}

int32_t GetCurPos(const BitStream* stream)
{
    return stream->position;
}

int32_t MoveTo(BitStream* stream, int32_t position)
{
    // The position just behind the last bit is allowed: it is where a stream read to its end
    // stands.
    if (position < 0 || position > stream->bitCount)
        fail(stream, kStatusMoveOutOfRange);
    stream->position = position;
    return position;
}

int32_t Move(BitStream* stream, int32_t n)
{
    const int64_t target = int64_t(stream->position) + n;
    // Cut to one step outside the stream, so the cast cannot overflow and MoveTo still sees a
    // position out of range.
    return MoveTo(stream, int32_t(std::clamp<int64_t>(target, -1, int64_t(stream->bitCount) + 1)));
}

void SetBitCode(BitStream* stream, const BitCode* table, int32_t entryCount)
{
    // Keeps the pointer, not a copy, so the table must last as long as it is in use.
    stream->codeTable = table;
    stream->entryCount = entryCount;
}

int32_t GetStatus(const BitStream* stream)
{
    return stream->status;
}

void SetStatus(BitStream* stream, int32_t status)
{
    stream->status = status;
}

const char* GetStatusDesc(int32_t status)
{
    if (status < 1 || status >= kStatusCount)
        return StatusDesc[0];
    return StatusDesc[status];
}

bool IsOriginalData(const BitCode* entry)
{
    return entry != nullptr && entry->kind == 'D';
}

const BitCode* DecodeFindMatch(BitStream* stream, int32_t* value)
{
    *value = 0;
    if (stream == nullptr || stream->codeTable == nullptr)
        return nullptr;
    uint32_t peek = 0;
    // At most 16 bits are seen, so no code in a table can be longer.
    if (GetNoMove(stream, 16, &peek) < 0 || GetStatus(stream) != kStatusOk)
        return nullptr;
    const BitCode* const end = stream->codeTable + stream->entryCount;
    const BitCode* entry = std::find_if(stream->codeTable, end, [peek](const BitCode& code) {
        // Compares only the low codeLength bits: code 5 of length 3 matches 0x1D, as 0x1D & 7 is
        // 5. The first match in table order wins.
        return (peek & ((uint32_t(1) << code.codeLength) - 1)) == code.code;
    });
    if (entry == end) {
        fail(stream, kStatusNoMatch);
        return nullptr;
    }
    // The data bits follow the code directly. A code that reaches past the end fails in this move
    // and is caught by the status test below.
    Move(stream, entry->codeLength);
    const uint32_t data = entry->dataLength != 0 ? Get(stream, entry->dataLength) : 0;
    if (GetStatus(stream) != kStatusOk)
        return nullptr;
    *value = codeValue(*entry, data);
    return entry;
}

int32_t DecodeData(BitStream* stream, int32_t reference, bool subtract)
{
    int32_t value = 0;
    const BitCode* entry = DecodeFindMatch(stream, &value);
    // A reference of 0 means there is nothing to build on, so the value stands alone, even when
    // subtracting. After a failed match it is 0 and the status tells the reason.
    if (entry == nullptr || IsOriginalData(entry) || reference == 0)
        return value;
    return subtract ? wrapSub(reference, value) : wrapAdd(reference, value);
}

int32_t GetZsTime(int32_t minuteIndex, const uint8_t* sessionTable, const int32_t* sessionEnds)
{
    for (int32_t i = 0; i < sessionCount(sessionTable); ++i) {
        if (minuteIndex >= sessionEnds[i])
            continue;
        // A later session starts one minute after its opening time: with 930-1130 and 1300-1500,
        // index 120 gives 1130 and index 121 gives 1301.
        const int32_t minutes = i == 0 ? minuteIndex : minuteIndex - sessionEnds[i - 1] + 1;
        const int32_t start = readU16(sessionTable + 4 + 4 * i);
        const int32_t minute = start % 100 + minutes % 60;
        // Minutes past 59 carry into the hour and hours past 23 start again at 0: index 45 from
        // 930 gives 1015.
        return ((start / 100 + minute / 60 + minutes / 60) % 24) * 100 + minute % 60;
    }
    // The index lies behind the last session.
    return 0;
}

// A minute bar's date keeps the minute in its low 6 bits and the hour in the next 5.
int32_t ExpandMinKLDate(BitStream* stream, int32_t previousDate, int32_t step)
{
    uint32_t peek = 0;
    if (GetNoMove(stream, 16, &peek) < 0) {
        // Replaces the general range error of the look ahead with the one for dates.
        SetStatus(stream, kStatusMinDateNoData);
        return 0;
    }
    // A single 0 bit means one step after the previous bar.
    if ((peek & 1) == 0) {
        Move(stream, 1);
        const uint32_t previous = uint32_t(previousDate);
        uint32_t minute = (previous & 0x3F) + uint32_t(step);
        uint32_t hour = previous >> 6 & 0x1F;
        // One carry is enough, as the largest step is 60: 14:55 plus 5 gives minute 60, which
        // becomes 15:00.
        if (minute >= 60) {
            minute -= 60;
            hour = (hour + 1) & 0x1F;
        }
        // Everything above the low 11 bits is kept, so this short form never changes the day.
        return int32_t((previous & ~uint32_t(0x7FF)) | hour << 6 | (minute & 0x3F));
    }
    // Two set bits announce a complete 32-bit date.
    if ((peek & 3) == 3) {
        Move(stream, 2);
        return int32_t(Get(stream, 32));
    }
    // What remains is a set bit followed by a clear one, which has no meaning in a minute date.
    SetStatus(stream, kStatusMinDate);
    return 0;
}

int32_t ExpandDayKLDate(BitStream* stream, int32_t previousDate, int32_t step)
{
    uint32_t peek = 0;
    if (GetNoMove(stream, 16, &peek) < 0) {
        SetStatus(stream, kStatusDayDateNoData);
        return 0;
    }
    if ((peek & 1) == 0) {
        Move(stream, 1);
        return wrapAdd(previousDate, step);
    }
    if ((peek & 3) == 1) {
        // Two bits of code and five of day, which are taken from the look ahead below.
        Move(stream, 7);
        const int32_t day = int32_t(peek >> 2 & 0x1F);
        // Moves to the next month and sets the day: 20200131 with day 3 gives 202002 * 100 + 3 =
        // 20200203.
        return wrapAdd(int32_t(uint32_t(previousDate / 100 + 1) * 100), day);
    }
    // Only two set bits are left here, so a complete date follows.
    Move(stream, 2);
    return int32_t(Get(stream, 32));
}

uint16_t ExpandMinData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, uint16_t* pointCount, int32_t* status)
{
    const Expansion result = expandMinute(
        {MessageType::kMinute, 20}, packet, packetLength, output, capacity, pointCount);
    setResult(status, result.status);
    // Too little room is not logged, because the caller repeats the call with the size asked for.
    if (result.status != kStatusOk && result.status != kStatusOutputTooSmall)
        HY_TRACE("%s", GetStatusDesc(result.status));
    return result.records;
}

uint16_t NewExpandMinData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, uint16_t* pointCount, int32_t* status)
{
    // Same path as ExpandMinData with a head of 7 bytes, whose first byte says whether the records
    // carry a position.
    const Expansion result = expandMinute(
        {MessageType::kSecurityMinValue, 7}, packet, packetLength, output, capacity, pointCount);
    setResult(status, result.status);
    printStatus(result.status);
    return result.records;
}

uint16_t NewExpandKLineData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, int32_t* status)
{
    const Expansion result = expandKLine(packet, packetLength, output, capacity);
    setResult(status, result.status);
    printStatus(result.status);
    // 0 after a failure, but also for an answer without bars; the status tells them apart.
    return result.records;
}
