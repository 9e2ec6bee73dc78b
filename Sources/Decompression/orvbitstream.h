#pragma once

#include <cstddef>
#include <cstdint>

// Expansion of the compressed bodies of the minute-trend (2201), futures minute-value (2942) and
// K-line (2944) answers. Values are coded as prefix codes read least significant bit first,
// mostly as differences to the previous record. Everything here works on caller-owned memory and
// reports failures by status codes kept in the stream; nothing allocates.

// One prefix code of a code table. The layout (12 bytes) is the one the tables were designed in.
struct BitCode {
    uint8_t code;        // the code's bits, its first stream bit in bit 0
    uint8_t codeLength;  // bits of the code
    uint8_t dataLength;  // bits that follow the code
    char kind;           // 'E' constant, 'b' signed data, 'B' unsigned data, 'D' absolute value
    int32_t parameter;   // the value of an 'E' code
    int32_t base;        // offset added to the data, away from zero for 'b'
};
static_assert(sizeof(BitCode) == 12);

struct BitStream {
    const uint8_t* data = nullptr;
    int32_t bitCount = 0;
    int32_t position = 0;
    const BitCode* codeTable = nullptr;
    int32_t entryCount = 0;
    int32_t status = 0;
};

enum BitStreamStatus : int32_t {
    kStatusOk = 0,
    kStatusBitLength = 1,
    kStatusGetOutOfRange = 2,
    kStatusMoveOutOfRange = 3,
    kStatusNoMatch = 4,
    kStatusMinDate = 5,
    kStatusMinDateNoData = 6,
    kStatusDayDate = 7,
    kStatusDayDateNoData = 8,
    // Refusals of a garbled answer or an unusable output buffer.
    kStatusPacketHeader = 9,
    kStatusSessionTable = 10,
    kStatusPeriod = 11,
    kStatusOutputTooSmall = 12,
    kStatusOutputTooLarge = 13,
};

inline constexpr BitCode ZSpriceCode[] = {
    {0, 1, 0, 'E', 0, 0},
    {1, 2, 2, 'b', 2, 0},
    {3, 3, 4, 'b', 4, 1},
    {7, 4, 8, 'b', 8, 9},
    {15, 5, 16, 'b', 16, 137},
    {31, 5, 32, 'D', 0, 0},
};
inline constexpr BitCode ZSvolumeCode[] = {
    {1, 2, 4, 'B', 4, 0},
    {0, 1, 8, 'B', 8, 16},
    {3, 3, 12, 'B', 12, 272},
    {7, 4, 16, 'B', 16, 4368},
    {15, 5, 24, 'B', 24, 69904},
    {31, 5, 32, 'D', 0, 0},
};
inline constexpr BitCode KLineOpenpriceCode[] = {
    {1, 2, 8, 'b', 8, 0},
    {0, 1, 16, 'b', 16, 128},
    {3, 3, 24, 'b', 24, 32896},
    {7, 3, 32, 'D', 0, 0},
};
inline constexpr BitCode KLinepriceCode[] = {
    {1, 2, 8, 'B', 8, 0},
    {0, 1, 16, 'B', 16, 256},
    {3, 3, 24, 'B', 24, 65792},
    {7, 3, 32, 'D', 0, 0},
};
inline constexpr BitCode KLinevolCode[] = {
    {1, 2, 12, 'b', 12, 0},
    {0, 1, 16, 'b', 16, 2048},
    {3, 3, 24, 'b', 24, 34816},
    {7, 3, 32, 'D', 0, 0},
};
inline constexpr BitCode KLamountCode[] = {
    {3, 3, 12, 'b', 12, 0},
    {1, 2, 16, 'b', 16, 2048},
    {0, 1, 24, 'b', 24, 34816},
    {7, 3, 32, 'D', 0, 0},
};

// Bit reader.
void InitialBitStream(BitStream* stream, const uint8_t* data, int32_t byteLength);
int32_t GetNoMove(BitStream* stream, int32_t n, uint32_t* value);
// Reads exactly n bits; a stream that ends sooner is a failure, not a shorter value.
uint32_t Get(BitStream* stream, int32_t n);
int32_t GetCurPos(const BitStream* stream);
int32_t MoveTo(BitStream* stream, int32_t position);
int32_t Move(BitStream* stream, int32_t n);
void SetBitCode(BitStream* stream, const BitCode* table, int32_t entryCount);
template <size_t N> void SetBitCode(BitStream* stream, const BitCode (&table)[N])
{
    SetBitCode(stream, table, static_cast<int32_t>(N));
}
int32_t GetStatus(const BitStream* stream);
void SetStatus(BitStream* stream, int32_t status);
const char* GetStatusDesc(int32_t status);
bool IsOriginalData(const BitCode* entry);

// Decoder.
const BitCode* DecodeFindMatch(BitStream* stream, int32_t* value);
int32_t DecodeData(BitStream* stream, int32_t reference, bool subtract);

// Times and dates. `sessionTable` is the session table of a minute answer (count at offset 2,
// then start and end per session); `sessionEnds` the end offsets computed from it.
int32_t GetZsTime(int32_t minuteIndex, const uint8_t* sessionTable, const int32_t* sessionEnds);
int32_t ExpandMinKLDate(BitStream* stream, int32_t previousDate, int32_t step);
int32_t ExpandDayKLDate(BitStream* stream, int32_t previousDate, int32_t step);

// Expansions. Each takes the whole received packet (7-byte header, then the compressed body) and
// the number of bytes it holds, writes a packet with the expanded body into `output` and returns
// the number of records written, 0 on failure. `capacity` holds the room of `output` and receives
// the size needed when that room is too small. `pointCount` receives the number of minute points
// the sessions hold. `status` (may be null) receives kStatusOk, or why nothing usable was written:
// a failed answer and one without records both return 0, and only a kStatusOk output is a packet.
uint16_t ExpandMinData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, uint16_t* pointCount, int32_t* status);
uint16_t NewExpandMinData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, uint16_t* pointCount, int32_t* status);
uint16_t NewExpandKLineData(const uint8_t* packet, size_t packetLength, uint8_t* output,
    uint16_t* capacity, int32_t* status);
