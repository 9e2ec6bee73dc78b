/*
 * Checks DES at three levels, each resting on the one before: single blocks against known answers
 * and OpenSSL, the buffer functions des and Ddes against single blocks with their byte order
 * changed, and the password functions by getting passwords back. Two sets of substitution boxes
 * run through it: the standard ones, which OpenSSL can confirm, and the program's own, held by one
 * vector and by round trips. Random data comes from fixed seeds, so a failure repeats.
 */
#include "Encryption/Des/DESEncryption.h"

// OpenSSL's low-level DES serves only as an independent oracle here; it is deprecated in
// OpenSSL 3 but needs no legacy provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Block = std::array<uint8_t, 8>;

// Longer than the four characters keyOf takes, so the buffer test also shows that the rest of a
// key text has no effect.
const std::string kKeyText = "hy#Pwd2k10";

Block fromHex(const std::string& hex)
{
    Block block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return block;
}

Block opensslBlock(const Block& key, const Block& in, bool decipher)
{
    DES_cblock keyBlock;
    std::copy(key.begin(), key.end(), keyBlock);
    DES_key_schedule schedule;
    // The unchecked call accepts keys whatever their parity bits, which the random keys need.
    DES_set_key_unchecked(&keyBlock, &schedule);
    DES_cblock input;
    DES_cblock output;
    std::copy(in.begin(), in.end(), input);
    DES_ecb_encrypt(&input, &output, &schedule, decipher ? DES_DECRYPT : DES_ENCRYPT);
    Block out;
    std::copy(output, output + 8, out.begin());
    return out;
}

// Takes the block by value because desBlock changes it in place. The standard boxes are the
// default, as OpenSSL and the known answers can judge only those.
Block blockCrypt(const Block& key, Block block, bool decipher,
    SubstitutionBoxes boxes = SubstitutionBoxes::Standard)
{
    desBlock(key, block, decipher, boxes);
    return block;
}

// The buffer functions see each 4-byte half reversed, and the key as the first four bytes of the
// key text reversed followed by zeros.
Block swapHalves(const Block& in)
{
    // Reversing twice restores the block, so this serves before and after the cipher: 01 02 03 04
    // 05 06 07 08 becomes 04 03 02 01 08 07 06 05.
    return {in[3], in[2], in[1], in[0], in[7], in[6], in[5], in[4]};
}

Block keyOf(const std::string& text)
{
    // Zeros fill in for the characters a short text lacks: "ab" gives the key bytes 0, 0, 'b', 'a'
    // and four zeros.
    Block bytes{};
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 4), bytes.begin());
    return {bytes[3], bytes[2], bytes[1], bytes[0], 0, 0, 0, 0};
}

std::vector<uint8_t> randomBytes(std::mt19937& random, size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::generate(bytes.begin(), bytes.end(), [&] { return uint8_t(random()); });
    return bytes;
}

}  // namespace

TEST(DESEncryption, BlockMatchesKnownAnswers)
{
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    // DES ignores the lowest bit of each key byte, so the key starting with 80 sets a single
    // effective key bit; the row before it sets a single data bit.
    const Case cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
        {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(blockCrypt(fromHex(c.key), fromHex(c.plain), false), fromHex(c.cipher));
        EXPECT_EQ(blockCrypt(fromHex(c.key), fromHex(c.cipher), true), fromHex(c.plain));
    }
}

TEST(DESEncryption, BlockAgreesWithOpenSSL)
{
    std::mt19937 random(46);
    for (int i = 0; i < 500; ++i) {
        Block key;
        Block block;
        std::generate(key.begin(), key.end(), [&] { return uint8_t(random()); });
        std::generate(block.begin(), block.end(), [&] { return uint8_t(random()); });
        // Both directions start from the same random block instead of one undoing the other, so
        // errors that would cancel out in a round trip are caught.
        for (const bool decipher : {false, true})
            ASSERT_EQ(blockCrypt(key, block, decipher), opensslBlock(key, block, decipher)) << i;
    }
}

TEST(DESEncryption, BufferFunctionsUseTheirByteOrderAndKeyBytes)
{
    std::mt19937 random(115);
    for (const std::string& keyText : {kKeyText, std::string("ab"), std::string()}) {
        SCOPED_TRACE(keyText);
        const std::vector<uint8_t> plain = randomBytes(random, 64);
        std::vector<uint8_t> buffer = plain;
        ASSERT_EQ(des(buffer, keyText, 64, SubstitutionBoxes::Standard), 0);
        for (size_t offset = 0; offset < plain.size(); offset += 8) {
            Block in;
            std::copy_n(plain.begin() + offset, 8, in.begin());
            // Each block is compared with a lone OpenSSL block, which holds only if des carries
            // nothing over from one block to the next.
            const Block expected = swapHalves(opensslBlock(keyOf(keyText), swapHalves(in), false));
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin() + offset))
                << offset;
        }
        ASSERT_EQ(Ddes(buffer, keyText, 64, SubstitutionBoxes::Standard), 0);
        EXPECT_EQ(buffer, plain);
    }
}

TEST(DESEncryption, TheProgramsOwnBoxesDifferFromTheStandardAndRoundTrip)
{
    // A vector of the program's own boxes; the standard gives 5A3DB304D64924FD here.
    const Block key = fromHex("133457799BBCDFF1"), plain = fromHex("FFFFFFFFFFFFFFFF");
    const Block own = blockCrypt(key, plain, false, SubstitutionBoxes::Own);
    EXPECT_EQ(own, fromHex("3E03BE8A1D34FAAD"));
    EXPECT_EQ(blockCrypt(key, own, true, SubstitutionBoxes::Own), plain);

    // Round trips alone would pass with the standard boxes too, so the loop also counts the blocks
    // that differ from the standard cipher.
    std::mt19937 random(2);
    int differing = 0;
    for (int i = 0; i < 200; ++i) {
        Block k, block;
        std::generate(k.begin(), k.end(), [&] { return uint8_t(random()); });
        std::generate(block.begin(), block.end(), [&] { return uint8_t(random()); });
        const Block sealed = blockCrypt(k, block, false, SubstitutionBoxes::Own);
        ASSERT_EQ(blockCrypt(k, sealed, true, SubstitutionBoxes::Own), block) << i;
        differing += sealed != blockCrypt(k, block, false) ? 1 : 0;
    }
    // An entry changes a block only when a round looks it up: well over a fifth of them.
    EXPECT_GT(differing, 40);
}

TEST(DESEncryption, TheBufferEdgeCases)
{
    std::vector<uint8_t> buffer(kPasswordBufferSize, 0);
    std::copy_n("abcde", 5, buffer.begin());
    const std::vector<uint8_t> plain = buffer;
    // A length of 5 enciphers the whole first block, zeros included, and leaves byte 8 onwards
    // alone.
    ASSERT_EQ(des(buffer, kKeyText, 5), 0);
    EXPECT_FALSE(std::equal(buffer.begin(), buffer.begin() + 8, plain.begin()));
    EXPECT_TRUE(std::equal(buffer.begin() + 8, buffer.end(), plain.begin() + 8));
    ASSERT_EQ(Ddes(buffer, kKeyText, 8), 0);
    EXPECT_EQ(buffer, plain);  // the five bytes and the three zeros after them

    ASSERT_EQ(des(buffer, kKeyText, 0), 0);
    EXPECT_EQ(buffer, plain);

    // An exact multiple of 8 gets no extra block.
    std::vector<uint8_t> eight(kPasswordBufferSize, 0x33);
    const std::vector<uint8_t> before = eight;
    ASSERT_EQ(des(eight, kKeyText, 8), 0);
    EXPECT_FALSE(std::equal(eight.begin(), eight.begin() + 8, before.begin()));
    EXPECT_TRUE(std::equal(eight.begin() + 8, eight.end(), before.begin() + 8));
}

TEST(DESEncryption, APasswordWrittenWithTheStandardBoxesStillReadsBack)
{
    int rewritten = 0;
    for (const std::string& password : {std::string("secret"), std::string("exactly8"),
             std::string("密码Pw"), std::string("a longer password of 33 letters..")}) {
        SCOPED_TRACE(password);
        std::vector<uint8_t> standard(kPasswordBufferSize, 0);
        std::copy(password.begin(), password.end(), standard.begin());
        ASSERT_EQ(des(standard, kKeyText, int(password.size()), SubstitutionBoxes::Standard), 0);
        // Cuts the buffer to its enciphered blocks, 6 bytes to 8 and 33 to 40, the size
        // encipherPassword gives; otherwise differs below could be true for the size alone.
        standard.resize((password.size() + 7) / 8 * 8);
        const std::optional<StoredPassword> old = readStoredPassword(standard, kKeyText);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->text, password);
        // Blocks whose rounds never look up a changed entry are the same under both boxes.
        const bool differs = standard != *encipherPassword(password, kKeyText);
        EXPECT_EQ(old->writtenWithStandardBoxes, differs);
        rewritten += differs ? 1 : 0;

        const std::optional<StoredPassword> current =
            readStoredPassword(*encipherPassword(password, kKeyText), kKeyText);
        ASSERT_TRUE(current);
        EXPECT_EQ(current->text, password);
        EXPECT_FALSE(current->writtenWithStandardBoxes);
    }
    // Without one differing password the flag would never have been seen true.
    EXPECT_GT(rewritten, 0);
    EXPECT_EQ(readStoredPassword({}, kKeyText)->text, "");
}

TEST(DESEncryption, BuffersRoundTripOverTheBlocksBelowTheLength)
{
    std::mt19937 random(8);
    for (int length = 0; length <= 64; ++length) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> plain = randomBytes(random, 72);
        std::vector<uint8_t> buffer = plain;
        ASSERT_EQ(des(buffer, kKeyText, length), 0);
        // Rounds up to whole blocks: 9 gives (9 + 7) / 8 * 8 = 16. It is 64 at most in a buffer of
        // 72, so 8 bytes always remain to show an overrun.
        const size_t end = (size_t(length) + 7) / 8 * 8;
        EXPECT_TRUE(std::equal(buffer.begin() + end, buffer.end(), plain.begin() + end));
        for (size_t offset = 0; offset < end; offset += 8)
            EXPECT_FALSE(std::equal(
                buffer.begin() + offset, buffer.begin() + offset + 8, plain.begin() + offset))
                << offset;
        ASSERT_EQ(Ddes(buffer, kKeyText, length), 0);
        EXPECT_EQ(buffer, plain);
    }
}

TEST(DESEncryption, BufferRefusesABlockPastItsEnd)
{
    std::vector<uint8_t> buffer(12, 0x5A);
    // Both lengths round up to 16 bytes in a buffer of 12. The refusal comes before any work: even
    // the first block, which would fit, stays as it was.
    for (const int length : {9, 12}) {
        EXPECT_EQ(des(buffer, kKeyText, length), -1);
        EXPECT_EQ(Ddes(buffer, kKeyText, length), -1);
        EXPECT_EQ(buffer, std::vector<uint8_t>(12, 0x5A));
    }
    // A negative length means nothing to do and is no error.
    EXPECT_EQ(des(buffer, kKeyText, -3), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(12, 0x5A));
}

TEST(DESEncryption, PasswordsComeBackWhole)
{
    for (size_t length = 0; length <= kMaxPasswordLength; ++length) {
        std::string password;
        // The characters count up from '!', so none is zero and a lost or swapped block shows.
        for (size_t i = 0; i < length; ++i)
            password += char('!' + i);
        const auto cipher = encipherPassword(password, kKeyText);
        ASSERT_TRUE(cipher) << length;
        // A length of 8 gives 8 and not 16: no block is added for a terminating zero, and
        // decipherPassword must still return the whole text.
        EXPECT_EQ(cipher->size(), (length + 7) / 8 * 8);
        EXPECT_EQ(decipherPassword(*cipher, kKeyText), password);
    }
    const std::string chinese = "密码Pw";
    EXPECT_EQ(decipherPassword(*encipherPassword(chinese, kKeyText), kKeyText), chinese);
}

TEST(DESEncryption, PasswordWhoseCipherHoldsAZeroByteComesBackWhole)
{
    for (int i = 0; i < 10000; ++i) {
        const std::string password = "pw" + std::to_string(i);
        const std::vector<uint8_t> cipher = *encipherPassword(password, kKeyText);
        // A zero byte would cut the cipher text short if it were handled as a C string. Only about
        // 3 blocks in 100 hold one, hence the search; FAIL keeps the test from passing without
        // having found any.
        if (std::find(cipher.begin(), cipher.end(), 0) == cipher.end())
            continue;
        EXPECT_EQ(decipherPassword(cipher, kKeyText), password);
        return;
    }
    FAIL() << "no cipher text with a zero byte found";
}

TEST(DESEncryption, PasswordsThatCannotComeBackAreRefused)
{
    EXPECT_FALSE(encipherPassword(std::string(kMaxPasswordLength + 1, 'x'), kKeyText));
    // The explicit length keeps the zero and what follows; without it the string would be just
    // "ab" and acceptable.
    EXPECT_FALSE(encipherPassword(std::string("ab\0cd", 5), kKeyText));

    EXPECT_FALSE(decipherPassword(std::vector<uint8_t>(kPasswordBufferSize + 8, 1), kKeyText));
    // A damaged value whose deciphered bytes leave no terminating zero.
    std::vector<uint8_t> noTerminator(kPasswordBufferSize, 'x');
    des(noTerminator, kKeyText, int(noTerminator.size()));
    EXPECT_FALSE(decipherPassword(noTerminator, kKeyText));
}
