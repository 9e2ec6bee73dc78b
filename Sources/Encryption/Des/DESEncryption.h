#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The account password is kept in the settings file enciphered with DES in electronic-codebook
// mode under a key text from the configuration. Only this program reads what it writes.
//
// Byte order: `des` and `Ddes` read each 8-byte block as two little-endian 32-bit words, the
// first word's most significant bit being DES bit 1, so the standard algorithm sees the bytes
// 3 2 1 0 7 6 5 4 and its result goes back the same way. The key is the first four bytes of the
// key text read the same way (DES key bits 1 to 32); key bits 33 to 64 are zero.
//
// The substitution boxes are the program's own: the standard ones with one entry of the second
// and one of the fourth box changed. The standard boxes remain for values written before.
//
// Each call builds its own key schedule, so calls may run on any thread.

enum class SubstitutionBoxes { Own, Standard };

// The cipher buffer that holds a password: its text, a terminating zero and the block padding.
constexpr size_t kPasswordBufferSize = 64;
constexpr size_t kMaxPasswordLength = kPasswordBufferSize - 1;

// One DES block in the standard byte order (bit 1 is the most significant bit of byte 0).
void desBlock(std::span<const uint8_t, 8> key, std::span<uint8_t, 8> block, bool decipher,
    SubstitutionBoxes boxes = SubstitutionBoxes::Own);

// Enciphers in place the 8-byte blocks of `data` that begin below `length`, so the last block
// may reach up to 7 bytes past `length`. Returns 0; returns -1 and changes nothing when that
// last block would run past the end of `data`.
int des(std::span<uint8_t> data, std::string_view key, int length,
    SubstitutionBoxes boxes = SubstitutionBoxes::Own);
// Deciphers in place the same way.
int Ddes(std::span<uint8_t> data, std::string_view key, int length,
    SubstitutionBoxes boxes = SubstitutionBoxes::Own);

// The enciphered form of a password for storage: its blocks whole, zero bytes included, so the
// caller keeps them as binary data. nullopt when the password is longer than
// kMaxPasswordLength or holds a zero byte, since it could not come back whole.
std::optional<std::vector<uint8_t>> encipherPassword(
    std::string_view password, std::string_view key);
// The password back from its stored bytes: they are deciphered in a zero-filled buffer and the
// text runs to the first zero. nullopt when the bytes do not fit the buffer, leave no room for
// the terminating zero, or give no valid text (bytes other than zero after the text, control
// characters, not UTF-8): a damaged value, or one enciphered with other boxes.
std::optional<std::string> decipherPassword(std::span<const uint8_t> cipher, std::string_view key,
    SubstitutionBoxes boxes = SubstitutionBoxes::Own);

// A stored password, read with the program's own boxes or, when they give no valid text, with
// the standard ones (a value written before); such a value is to be written again.
struct StoredPassword {
    std::string text;
    bool writtenWithStandardBoxes = false;
};
std::optional<StoredPassword> readStoredPassword(
    std::span<const uint8_t> cipher, std::string_view key);
