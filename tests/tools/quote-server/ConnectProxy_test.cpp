/*
 * Runs a chain on loopback: a raw client, the proxy, and a quote server the proxy is asked to
 * reach. A test sets the proxy's options first, starts it, sends a CONNECT head and reads the
 * reply up to its blank line; only then do quote packets travel over the same connection. Tests
 * that go through a table of requests open a new client for each row, as a refused connection is
 * closed.
 */
#include "quote-server/ConnectProxy.h"

#include "quote-server/QuoteServer.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A quote server behind the proxy that answers 2201 with one byte, echoing the tag.
class ConnectProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        quotes.setHandler(2201, [](const QuoteRequest& request) {
            return std::vector{QuoteReply::answer(request, {0xAA})};
        });
        ASSERT_TRUE(quotes.start());
    }

    // Kept out of SetUp so that a test can set options on the proxy before it starts.
    void startProxy()
    {
        ASSERT_TRUE(proxy.start());
        ASSERT_TRUE(client.connectTo(proxy.port()));
    }

    std::string target() const { return "127.0.0.1:" + std::to_string(quotes.port()); }

    // Through an open tunnel a request reaches the quote server and its answer comes back.
    void expectRelay()
    {
        ASSERT_TRUE(client.send(RawSocketClient::request(0x41, 2201, 0, {})));
        // Eight bytes are the 7-byte header and one of body: tag 0x41, type 2201 (0x0899, low byte
        // first), attributes 0, length 1, then 0xAA.
        EXPECT_EQ(client.receive(8), (std::vector<uint8_t>{0x41, 0x99, 0x08, 0, 0, 1, 0, 0xAA}));
    }

    QuoteServer quotes;
    ConnectProxy proxy;
    RawSocketClient client;
};

}  // namespace

TEST_F(ConnectProxyTest, OpensATunnelWithoutCredentials)
{
    startProxy();
    const std::string request =
        "CONNECT " + target() + " HTTP/1.1\r\nHost: " + target() + "\r\n\r\n";
    ASSERT_TRUE(client.send(request));
    EXPECT_EQ(client.receiveUntil("\r\n\r\n"), "HTTP/1.1 200 Connection established\r\n\r\n");
    expectRelay();
    // Checked after the relay, so it also shows that the tunnelled packet is not recorded as a
    // request.
    EXPECT_EQ(proxy.receivedRequests(), std::vector<std::string>{request});
}

TEST_F(ConnectProxyTest, ChecksBasicCredentials)
{
    struct Case {
        std::optional<std::string> authorization;
        std::string status;
    };
    // The second row varies the case of the header name and the spaces around the value. The third
    // extends the right token by four characters, so matching only its beginning would not do.
    const Case cases[] = {
        {"Proxy-Authorization: Basic dXNlcjpwYXNz", "HTTP/1.0 200"},  // user:pass
        {"proxy-authorization:   Basic dXNlcjpwYXNz  ", "HTTP/1.0 200"},
        {"Proxy-Authorization: Basic dXNlcjpwYXNzeA==", "HTTP/1.0 407"},
        {std::nullopt, "HTTP/1.0 407"},
    };
    proxy.setCredentials("user", "pass");
    ASSERT_TRUE(proxy.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authorization.value_or("(none)"));
        RawSocketClient connection;
        ASSERT_TRUE(connection.connectTo(proxy.port()));
        const std::string line = c.authorization ? *c.authorization + "\r\n" : "";
        ASSERT_TRUE(connection.send("CONNECT " + target() + " HTTP/1.0\r\n" + line + "\r\n"));
        // Twelve characters hold the version and the status code, as in "HTTP/1.0 200", and leave
        // out the reason phrase.
        EXPECT_EQ(connection.receiveUntil("\r\n\r\n").substr(0, 12), c.status);
        // Only a refusal ends the connection; after a 200 the tunnel stays open.
        if (c.status.ends_with("407")) {
            EXPECT_TRUE(connection.closedByPeer());
        }
    }
}

TEST_F(ConnectProxyTest, RefusesWhatItCannotTunnel)
{
    // The first two cannot name a tunnel, having another method or no port. The third is well
    // formed but its connection fails, hence 502.
    const std::pair<std::string, std::string> cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"CONNECT 127.0.0.1 HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"CONNECT 127.0.0.1:1 HTTP/1.1\r\n\r\n", "HTTP/1.1 502"},  // nothing listens there
    };
    ASSERT_TRUE(proxy.start());
    for (const auto& [request, status] : cases) {
        SCOPED_TRACE(request);
        RawSocketClient connection;
        ASSERT_TRUE(connection.connectTo(proxy.port()));
        ASSERT_TRUE(connection.send(request));
        EXPECT_EQ(connection.receiveUntil("\r\n\r\n").substr(0, 12), status);
        EXPECT_TRUE(connection.closedByPeer());
    }
}

TEST_F(ConnectProxyTest, SendsItsReplyInTwoWritesWhenAsked)
{
    proxy.setSplitReply(true);
    startProxy();
    ASSERT_TRUE(client.send("CONNECT " + target() + " HTTP/1.0\r\n\r\n"));
    // receiveUntil gathers both parts, so the text is the same as for a single write.
    EXPECT_EQ(client.receiveUntil("\r\n\r\n"), "HTTP/1.0 200 Connection established\r\n\r\n");
    expectRelay();
}

TEST_F(ConnectProxyTest, ClosesTheTunnelWhenTheServerCloses)
{
    // Replaces the answering handler from SetUp before the client sends its packet.
    quotes.setHandler(
        2201, [](const QuoteRequest&) { return std::vector{QuoteReply::closeConnection()}; });
    startProxy();
    ASSERT_TRUE(client.send("CONNECT " + target() + " HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(client.receiveUntil("\r\n\r\n").substr(0, 12), "HTTP/1.1 200");
    ASSERT_TRUE(client.send(RawSocketClient::request(0x41, 2201, 0, {})));
    EXPECT_TRUE(client.closedByPeer());
}
