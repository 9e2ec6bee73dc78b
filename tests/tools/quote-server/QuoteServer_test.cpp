/*
 * Runs a real QuoteServer on a local port and talks to it through a raw socket, comparing whole
 * answers byte by byte. The fixture installs two handlers, starts the server and connects one
 * client; tests then replace handlers or script skips and delays before sending. Where a test
 * expects silence, it first waits until the server has recorded the request, so that the silence
 * cannot merely mean the request was still on its way.
 */
#include "quote-server/QuoteServer.h"

#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Takes the first vector by value, so it can grow its own copy and leave the shared constants as
// they are.
std::vector<uint8_t> concat(std::vector<uint8_t> first, const std::vector<uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// 2201 answers with a 7-byte header, 2944 with a 9-byte one; both echo the tag.
class QuoteServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        server.setHandler(2201, [](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, {0xAA})};
        });
        server.setHandler(2944, [](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, {0xBB, 0xCC}, QuoteReply::Header::Long)};
        });
        // The server starts before its port is read, because the client connects to the port it
        // reports.
        ASSERT_TRUE(server.start());
        ASSERT_NE(server.port(), 0);
        ASSERT_TRUE(client.connectTo(server.port()));
    }

    QuoteServer server;
    RawSocketClient client;
};

// Tag 0x41, then type 2201 (0x0899) low byte first, two attribute bytes, a two-byte length of 1
// and the body. The long answer has flag 0x08 and a four-byte length instead.
const std::vector<uint8_t> kShortAnswer = {0x41, 0x99, 0x08, 0x00, 0x00, 0x01, 0x00, 0xAA};
const std::vector<uint8_t> kLongAnswer = {
    0x82, 0x80, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0xBB, 0xCC};

}  // namespace

TEST_F(QuoteServerTest, AnswersRequestsSentTogetherAndSplitAcrossWrites)
{
    const auto minute = RawSocketClient::request(0x41, 2201, 0x02, {'6', '0', '0'});
    const auto kline = RawSocketClient::request(0x82, 2944, 0, {});
    ASSERT_TRUE(client.send(concat(minute, kline)));
    EXPECT_EQ(client.receive(kShortAnswer.size() + kLongAnswer.size()),
        concat(kShortAnswer, kLongAnswer));

    // Four bytes end inside the seven-byte header, so the server must keep them until the rest
    // arrives in a second write.
    ASSERT_TRUE(client.send(std::vector<uint8_t>(minute.begin(), minute.begin() + 4)));
    ASSERT_TRUE(server.waitForRequests(2, 2s));
    ASSERT_TRUE(client.send(std::vector<uint8_t>(minute.begin() + 4, minute.end())));
    EXPECT_EQ(client.receive(kShortAnswer.size()), kShortAnswer);

    const std::vector<QuoteRequest> received = server.received();
    // Three, not four: the request sent in two pieces counts once.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].tag, 0x41);
    EXPECT_EQ(received[0].type, 2201);
    EXPECT_EQ(received[0].attributes, 0x02);
    EXPECT_EQ(received[0].body, (std::vector<uint8_t>{'6', '0', '0'}));
    EXPECT_EQ(received[1].type, 2944);
    EXPECT_EQ(received[2].type, 2201);
}

TEST_F(QuoteServerTest, SendsAnAnswerInTwoHalves)
{
    server.setHandler(2201, [](const QuoteRequest& request) {
        // Cut after three bytes, the first half holds just the tag and type. The client must still
        // end up with the same eight bytes.
        return std::vector{QuoteReply::answer(request, {0xAA}).inTwoHalves(3)};
    });
    ASSERT_TRUE(client.send(RawSocketClient::request(0x41, 2201, 0, {})));
    EXPECT_EQ(client.receive(kShortAnswer.size()), kShortAnswer);
}

TEST_F(QuoteServerTest, ClosesTheConnectionWhenScriptedTo)
{
    server.setHandler(2201, [](const QuoteRequest& request) {
        // The steps run in list order, so the answer has to reach the client before the connection
        // closes.
        return std::vector{QuoteReply::answer(request, {0xAA}), QuoteReply::closeConnection()};
    });
    ASSERT_TRUE(client.send(RawSocketClient::request(0x41, 2201, 0, {})));
    EXPECT_EQ(client.receive(kShortAnswer.size()), kShortAnswer);
    EXPECT_TRUE(client.closedByPeer());
}

// A type without a handler, or a handler with no steps, is recorded and left unanswered, and the
// connection carries on.
TEST_F(QuoteServerTest, StaysSilentWithoutAnAnswer)
{
    server.setHandler(2207, [](const QuoteRequest&) { return std::vector<QuoteReply>{}; });
    ASSERT_TRUE(client.send(RawSocketClient::request(0x7B, 2963, 0, {})));
    ASSERT_TRUE(client.send(RawSocketClient::request(0x7B, 2207, 0, {})));
    ASSERT_TRUE(server.waitForRequests(2, 2s));
    EXPECT_TRUE(client.staysQuiet(50));

    // The same client asks again, which shows that the two unanswered requests did not cost it its
    // connection.
    ASSERT_TRUE(client.send(RawSocketClient::request(0x41, 2201, 0, {})));
    EXPECT_EQ(client.receive(kShortAnswer.size()), kShortAnswer);
}

// Stopping closes open connections at once; the server starts again on the same port.
TEST_F(QuoteServerTest, StopsWithAnOpenConnectionAndRestarts)
{
    // A TCP connect can succeed before the server has accepted the connection, so wait until it is
    // counted; otherwise stop() might run with nothing open.
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    const uint16_t port = server.port();
    server.stop();
    EXPECT_TRUE(client.closedByPeer());

    ASSERT_TRUE(server.start(port));
    // The first client's connection is gone, so a new client is needed.
    RawSocketClient again;
    ASSERT_TRUE(again.connectTo(port));
    ASSERT_TRUE(again.send(RawSocketClient::request(0x41, 2201, 0, {})));
    EXPECT_EQ(again.receive(kShortAnswer.size()), kShortAnswer);
    // The count starts over with the restart: the fixture's connection came before it and is not
    // included.
    EXPECT_EQ(server.acceptedConnections(), 1u);
}

// The second answer of the type is never sent; the first and the third are, and other types'.
TEST_F(QuoteServerTest, SkipsTheNthAnswerOfAType)
{
    server.skipAnswer(2201, 2);
    const auto minute = RawSocketClient::request(0x41, 2201, 0, {});
    ASSERT_TRUE(client.send(minute));
    EXPECT_EQ(client.receive(kShortAnswer.size()), kShortAnswer);
    ASSERT_TRUE(client.send(minute));
    ASSERT_TRUE(server.waitForRequests(2, 2s));
    EXPECT_TRUE(client.staysQuiet(50));
    // The 2944 request does not advance the count for 2201, so the last request is the third of
    // its type and is answered.
    ASSERT_TRUE(client.send(concat(RawSocketClient::request(0x82, 2944, 0, {}), minute)));
    EXPECT_EQ(client.receive(kLongAnswer.size() + kShortAnswer.size()),
        concat(kLongAnswer, kShortAnswer));
}

// The first answer of the type waits for the server's clock to pass its delay, and the answers
// asked for after it follow it, in order.
TEST_F(QuoteServerTest, SendsTheNthAnswerOfATypeAfterItsDelay)
{
    // Atomic because the test changes the time while the server may be reading it.
    std::atomic<int64_t> now{0};
    server.setClock([&now] { return std::chrono::milliseconds(now.load()); });
    server.delayAnswer(2201, 1, 20s);
    ASSERT_TRUE(client.send(concat(
        RawSocketClient::request(0x41, 2201, 0, {}), RawSocketClient::request(0x82, 2944, 0, {}))));
    // Keeps the clock at 0 until the first request is recorded. Only one is waited for, so the
    // test does not depend on the second being read while the first answer is held.
    ASSERT_TRUE(server.waitForRequests(1, 2s));
    // One millisecond short of the 20 s delay: neither answer may come yet, the undelayed 2944 one
    // included.
    now = 19999;
    EXPECT_TRUE(client.staysQuiet(50));
    now = 20000;
    EXPECT_EQ(client.receive(kShortAnswer.size() + kLongAnswer.size()),
        concat(kShortAnswer, kLongAnswer));
}
