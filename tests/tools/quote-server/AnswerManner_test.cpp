#include "quote-server/PlausibleAnswers.h"

#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "quote-server/QuoteServer.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kWholeRequest = 0x01;
constexpr uint8_t kIncrementalRequest = 0x41;  // kind 1 in the tag's top bits

// A body that starts with the code as a wire string, then a 32-bit value.
std::vector<uint8_t> codeBody(const std::string& code, uint32_t value = 0)
{
    std::vector<uint8_t> body(2 + code.size());
    body[0] = uint8_t(code.size());
    std::copy(code.begin(), code.end(), body.begin() + 2);
    for (int i = 0; i < 4; ++i)
        body.push_back(uint8_t(value >> (8 * i)));
    return body;
}

struct Answered {
    uint16_t attributes = 0;
    std::size_t bodyLength = 0;
};

// Sends one request to a server of the manner and reads its answer's header and body.
Answered answerOf(
    const AnswerManner& manner, uint8_t tag, uint16_t type, const std::vector<uint8_t>& body)
{
    QuoteServer server;
    installPlausibleAnswers(server, manner);
    RawSocketClient client;
    if (!server.start() || !client.connectTo(server.port()) ||
        !client.send(RawSocketClient::request(tag, type, 0, body)))
        return {};
    const std::vector<uint8_t> header = client.receive(WireFormat::kHeaderSize);
    if (header.size() != WireFormat::kHeaderSize)
        return {};
    const Answered answered{
        uint16_t(header[3] | header[4] << 8), std::size_t(header[5] | header[6] << 8)};
    client.receive(answered.bodyLength);
    return answered;
}

}  // namespace

// A server that serves no extras answers large orders, Level-2, the commentary, registration
// and the own-stock synchronisation with empty bodies, and the rest as ever.
TEST(AnswerManner, WithoutExtrasTheirAnswersAreEmptyAndTheRestAsEver)
{
    struct Case {
        uint16_t type;
        std::vector<uint8_t> body;
        bool extra;
    };
    const std::vector<Case> cases = {
        {MessageType::kIndexBigInfo, codeBody("SH000001"), true},
        {MessageType::kLevel2BuySellInfo, codeBody("SH600000"), true},
        {MessageType::kStockRelInfoList, codeBody("SH600000"), true},
        {MessageType::kUserReg, codeBody("13912345678"), true},
        {MessageType::kSelStockByName, codeBody("hytest"), true},
        {MessageType::kMinute, codeBody("SH600000"), false},
        {MessageType::kKeyQuery, codeBody("60"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_NE(answerOf({}, kWholeRequest, c.type, c.body).bodyLength, 0u);
        EXPECT_EQ(answerOf({.extrasEmpty = true}, kWholeRequest, c.type, c.body).bodyLength == 0,
            c.extra);
    }
}

// With every trend compressed, an incremental minute-trend request is answered as the first one
// is: the whole day, compressed.
TEST(AnswerManner, CompressedTrendsAnswerAnIncrementalRequestWithTheWholeDay)
{
    const std::vector<uint8_t> sinceTenPoints = codeBody("SH600000", 10);
    const Answered plain = answerOf({}, kIncrementalRequest, MessageType::kMinute, sinceTenPoints);
    const Answered compressed = answerOf(
        {.trendsCompressed = true}, kIncrementalRequest, MessageType::kMinute, sinceTenPoints);
    const Answered whole = answerOf({}, kWholeRequest, MessageType::kMinute, sinceTenPoints);
    EXPECT_EQ(plain.attributes & WireFormat::kAttrCompressed, 0);
    EXPECT_NE(compressed.attributes & WireFormat::kAttrCompressed, 0);
    EXPECT_EQ(compressed.bodyLength, whole.bodyLength);
}
