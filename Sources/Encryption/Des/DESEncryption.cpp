/*
 * Runs the DES block cipher in place over byte buffers and builds the enciphering and checked
 * reading of stored passwords on it. The password functions go through des and Ddes to
 * cryptBuffer, which turns the key text into sixteen round keys and passes the data to cryptBlock
 * in 8-byte blocks, independent of one another. desBlock reaches the same core directly, but with
 * a full 8-byte key and big-endian byte order, so its results are not interchangeable with those
 * of des. The tables are constant and no state is kept between calls; data deciphers correctly
 * only with the key and the substitution boxes that enciphered it.
 */
#include "Encryption/Des/DESEncryption.h"

#include "Foundation/TextCoding.h"

#include <algorithm>
#include <array>

namespace {

// Permutation tables: each entry is a 1-based input bit, bit 1 being the most significant.
// clang-format off
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};
// The inverse of kInitialPermutation: that table moves input bit 1 to place 40, and the first
// entry here fetches bit 40 back. Deciphering relies on the two cancelling out.
constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,
};
// Widens 32 bits to eight groups of six. Neighbouring groups share two bits, and the ends wrap
// round: the first group is bits 32, 1, 2, 3, 4, 5.
constexpr uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};
constexpr uint8_t kRoundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};
// Picks 56 of the 64 key bits; bits 8, 16 and so on to 64, the lowest bit of each key byte, do not
// appear and have no effect on the result.
constexpr uint8_t kKeySelection1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};
// The first 24 entries draw on the first 28-bit half, the last 24 on the second.
constexpr uint8_t kKeySelection2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
// Left turns per round; they add up to 28, so both key halves are back at their start after the
// last round.
constexpr uint8_t kRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

using Boxes = std::array<std::array<uint8_t, 64>, 8>;

// The eight substitution boxes of the standard, four rows of sixteen each.
constexpr Boxes kSubstitution = {{
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
     0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
     15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
     13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
     3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
     13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
     6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11},
}};
// clang-format on

// The program's own boxes: the standard ones with one entry of the second box (row 1, column 6:
// 8 becomes 11) and one of the fourth (row 2, column 9: 1 becomes 6) of its own.
constexpr Boxes kOwnSubstitution = [] {
    // The changed entries are reached by the six-bit groups 001101 in the second box and 110010 in
    // the fourth, so blocks that never produce these groups come out the same with either set.
    // Deciphering needs no inverse of a box, which is why the entries may differ as long as both
    // directions use the same set.
    Boxes boxes = kSubstitution;
    boxes[1][1 * 16 + 6] = 11;
    boxes[3][2 * 16 + 9] = 6;
    return boxes;
}();

const Boxes& boxesOf(SubstitutionBoxes choice)
{
    return choice == SubstitutionBoxes::Own ? kOwnSubstitution : kSubstitution;
}

using KeySchedule = std::array<uint64_t, 16>;

// Picks the bits of `in`, a value `inBits` wide, in the order the table gives.
template <size_t N> uint64_t permute(uint64_t in, int inBits, const uint8_t (&table)[N])
{
    // Table entries must lie between 1 and inBits. The first entry ends up as the highest bit of
    // the result, whose width is N.
    uint64_t out = 0;
    for (const uint8_t position : table)
        out = (out << 1) | ((in >> (inBits - position)) & 1);
    return out;
}

// Expects a half below 2^28 and a count from 1 to 27. The mask drops what was shifted beyond bit
// 27: 0x8000001 turned by 1 gives 0x0000003.
uint32_t rotate28(uint32_t half, int count)
{
    return ((half << count) | (half >> (28 - count))) & 0x0FFFFFFF;
}

KeySchedule makeKeySchedule(uint64_t key)
{
    const uint64_t selected = permute(key, 64, kKeySelection1);
    uint32_t c = uint32_t(selected >> 28);
    uint32_t d = uint32_t(selected & 0x0FFFFFFF);
    KeySchedule roundKeys{};
    for (size_t round = 0; round < roundKeys.size(); ++round) {
        // The turns accumulate from round to round, so the round keys have to be made in this
        // order.
        c = rotate28(c, kRotations[round]);
        d = rotate28(d, kRotations[round]);
        roundKeys[round] = permute((uint64_t(c) << 28) | d, 56, kKeySelection2);
    }
    return roundKeys;
}

// The f function of DES: expand to 48 bits, mix in the round key, replace each six bits by four,
// then spread the 32 resulting bits so that the next round feeds them to different boxes.
uint32_t roundFunction(uint32_t right, uint64_t roundKey, const Boxes& boxes)
{
    const uint64_t mixed = permute(right, 32, kExpansion) ^ roundKey;
    uint64_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const unsigned six = unsigned(mixed >> (42 - 6 * box)) & 0x3F;
        // The outer two bits choose the row and the inner four the column. For 011011 in the first
        // box that is row 1, column 13, which yields 5.
        const unsigned row = ((six >> 4) & 2) | (six & 1);
        const unsigned column = (six >> 1) & 0xF;
        substituted = (substituted << 4) | boxes[size_t(box)][row * 16 + column];
    }
    return uint32_t(permute(substituted, 32, kRoundPermutation));
}

uint64_t cryptBlock(const KeySchedule& roundKeys, uint64_t block, bool decipher, const Boxes& boxes)
{
    const uint64_t permuted = permute(block, 64, kInitialPermutation);
    uint32_t left = uint32_t(permuted >> 32);
    uint32_t right = uint32_t(permuted);
    for (int round = 0; round < 16; ++round) {
        // Deciphering is the same sixteen rounds with the round keys taken from last to first.
        const uint64_t roundKey = roundKeys[decipher ? 15 - round : round];
        const uint32_t next = left ^ roundFunction(right, roundKey, boxes);
        left = right;
        right = next;
    }
    // The halves are joined in swapped order, right first. Without this swap, running the rounds
    // with reversed keys would not undo them.
    return permute((uint64_t(right) << 32) | left, 64, kFinalPermutation);
}

uint32_t loadLittleEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
        uint32_t(bytes[3]) << 24;
}

void storeLittleEndian(uint32_t word, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(word >> (8 * i));
}

// Only the first four bytes of the key text enter the key; a shorter text counts as zero-padded.
uint64_t keyFromText(std::string_view text)
{
    // The first character lands in the lowest byte, the order loadLittleEndian uses for data: "ab"
    // gives the word 0x6261 and the key 0x0000626100000000. The cast to uint8_t keeps a character
    // above 0x7F from sign-extending over the other bytes.
    uint32_t word = 0;
    for (size_t i = 0; i < std::min<size_t>(text.size(), 4); ++i)
        word |= uint32_t(uint8_t(text[i])) << (8 * i);
    return uint64_t(word) << 32;
}

// The end of the 8-byte blocks that begin below `length`.
size_t blocksEnd(size_t length)
{
    // 0 stays 0, 1 to 8 give 8, and 9 gives 16.
    return (length + 7) / 8 * 8;
}

// Returns 0 when done and -1 when the rounded-up length does not fit into data, in which case
// nothing has been changed. A length of zero or less succeeds without touching data.
int cryptBuffer(std::span<uint8_t> data, std::string_view key, int length, bool decipher,
    SubstitutionBoxes boxes)
{
    if (length <= 0)
        return 0;
    // Whole blocks are processed, so with a length of 9 the bytes up to 16 are read and
    // overwritten too; the caller must have set them.
    const size_t end = blocksEnd(size_t(length));
    if (end > data.size())
        return -1;
    const KeySchedule roundKeys = makeKeySchedule(keyFromText(key));
    for (size_t offset = 0; offset < end; offset += 8) {
        uint8_t* const block = data.data() + offset;
        // The first four bytes form the high half, each half little-endian: bytes 01 02 03 04
        // become 0x04030201. The result is stored the same way.
        const uint64_t in = uint64_t(loadLittleEndian(block)) << 32 | loadLittleEndian(block + 4);
        const uint64_t out = cryptBlock(roundKeys, in, decipher, boxesOf(boxes));
        storeLittleEndian(uint32_t(out >> 32), block);
        storeLittleEndian(uint32_t(out), block + 4);
    }
    return 0;
}

}  // namespace

void desBlock(std::span<const uint8_t, 8> key, std::span<uint8_t, 8> block, bool decipher,
    SubstitutionBoxes boxes)
{
    const auto load = [](const uint8_t* bytes) {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | bytes[i];
        return value;
    };
    // Key and block are both loaded before the block is written, first byte highest. The loop
    // below stores from the last byte backwards, taking the lowest byte of out each time.
    uint64_t out =
        cryptBlock(makeKeySchedule(load(key.data())), load(block.data()), decipher, boxesOf(boxes));
    for (int i = 7; i >= 0; --i, out >>= 8)
        block[i] = uint8_t(out);
}

int des(std::span<uint8_t> data, std::string_view key, int length, SubstitutionBoxes boxes)
{
    return cryptBuffer(data, key, length, false, boxes);
}

int Ddes(std::span<uint8_t> data, std::string_view key, int length, SubstitutionBoxes boxes)
{
    return cryptBuffer(data, key, length, true, boxes);
}

// Returns the cipher bytes, a multiple of 8 and none for an empty password. A zero inside the
// password is refused because decipherPassword takes the first zero as the end of the text.
std::optional<std::vector<uint8_t>> encipherPassword(
    std::string_view password, std::string_view key)
{
    if (password.size() > kMaxPasswordLength || password.find('\0') != std::string_view::npos)
        return std::nullopt;
    // The zeros fill up the last block and are enciphered with the text. kMaxPasswordLength
    // rounded up to 8 has to fit into this buffer.
    uint8_t buffer[kPasswordBufferSize] = {};
    std::copy(password.begin(), password.end(), buffer);
    des(buffer, key, int(password.size()));
    return std::vector<uint8_t>(buffer, buffer + blocksEnd(password.size()));
}

std::optional<std::string> decipherPassword(
    std::span<const uint8_t> cipher, std::string_view key, SubstitutionBoxes boxes)
{
    if (cipher.size() > kPasswordBufferSize)
        return std::nullopt;
    // Zeros behind the cipher end a text that fills its last block: eight characters give eight
    // cipher bytes with no zero among them.
    uint8_t buffer[kPasswordBufferSize] = {};
    std::copy(cipher.begin(), cipher.end(), buffer);
    Ddes(buffer, key, int(cipher.size()), boxes);
    const uint8_t* const terminator = std::find(buffer, buffer + kPasswordBufferSize, uint8_t(0));
    if (terminator == buffer + kPasswordBufferSize)
        return std::nullopt;
    // What was enciphered was the text and zeros; any other byte after the text, or a text that
    // is no typed text, means the bytes were not enciphered this way.
    const uint8_t* const blocksEnd = buffer + cipher.size();
    // For "abc" the bytes 3 to 7 of the block must be zero. When the cipher length is no multiple
    // of 8, the terminator can lie beyond blocksEnd; std::max then makes the range empty instead
    // of reversed.
    if (std::any_of(
            terminator, std::max(terminator, blocksEnd), [](uint8_t byte) { return byte != 0; }))
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(buffer), size_t(terminator - buffer));
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    const bool control = std::any_of(
        text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; });
    if (control || !TextCoding::isValidUtf8(text))
        return std::nullopt;
    return text;
}

// Tells the box set by trial, relying on the checks in decipherPassword to reject a wrong one. The
// program's own boxes go first and win if both would pass; the flag is true when the standard
// boxes were needed.
std::optional<StoredPassword> readStoredPassword(
    std::span<const uint8_t> cipher, std::string_view key)
{
    if (std::optional<std::string> text = decipherPassword(cipher, key, SubstitutionBoxes::Own))
        return StoredPassword{*std::move(text), false};
    if (std::optional<std::string> text =
            decipherPassword(cipher, key, SubstitutionBoxes::Standard))
        return StoredPassword{*std::move(text), true};
    return std::nullopt;
}
