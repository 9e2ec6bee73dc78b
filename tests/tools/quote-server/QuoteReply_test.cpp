/*
 * Checks the bytes a QuoteReply serializes to, header and body, against packets written out by
 * hand. No server or socket is involved.
 */
#include "quote-server/QuoteReply.h"

#include <gtest/gtest.h>

TEST(QuoteReply, AnswersEchoTheRequestWithTheChosenHeader)
{
    // The request's attributes 0x02 do not come back in the plain answer, which expects 0x00
    // there. The flags follow the reply chosen: 0x08 for the long header, 0x02 for compression,
    // 0x0A for both.
    const QuoteRequest request{0x82, 2944, 0x02, {}};
    const std::vector<uint8_t> body = {1, 2, 3};
    struct Case {
        QuoteReply reply;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {QuoteReply::answer(request, body), {0x82, 0x80, 0x0B, 0x00, 0x00, 0x03, 0x00, 1, 2, 3}},
        {QuoteReply::answer(request, body, QuoteReply::Header::Long),
            {0x82, 0x80, 0x0B, 0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 1, 2, 3}},
        {QuoteReply::compressedAnswer(request, body),
            {0x82, 0x80, 0x0B, 0x02, 0x00, 0x03, 0x00, 1, 2, 3}},
        {QuoteReply::compressedAnswer(request, body, QuoteReply::Header::Long),
            {0x82, 0x80, 0x0B, 0x0A, 0x00, 0x03, 0x00, 0x00, 0x00, 1, 2, 3}},
        {QuoteReply::packet(0x05, 1000, 0x08, {}), {0x05, 0xE8, 0x03, 0x08, 0x00, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.bytes(), c.bytes);
        EXPECT_FALSE(c.reply.closesConnection());
    }
}

TEST(QuoteReply, LongBodiesNeedTheNineByteHeader)
{
    // 0x10000 is one more than two length bytes can hold, so without flag 0x08 the packet
    // serializes to nothing.
    const std::vector<uint8_t> body(0x10000, 7);
    EXPECT_TRUE(QuoteReply::packet(1, 2201, 0, body).bytes().empty());
    const std::vector<uint8_t> bytes = QuoteReply::packet(1, 2201, 0x08, body).bytes();
    ASSERT_EQ(bytes.size(), 9 + body.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 9),
        (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00}));
}
