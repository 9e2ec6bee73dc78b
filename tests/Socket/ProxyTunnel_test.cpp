#include "Socket/ProxyTunnel.h"

#include "support/ScopedProxyEnvironment.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A connected pair of sockets: the test writes the proxy's side, the code reads the other.
class SocketPair {
public:
    SocketPair() { socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_); }
    ~SocketPair()
    {
        for (const int fd : fds_) {
            if (fd >= 0)
                close(fd);
        }
    }
    int reader() const { return fds_[0]; }
    void write(const std::string& text) const { ::send(fds_[1], text.data(), text.size(), 0); }
    void closeWriter()
    {
        close(fds_[1]);
        fds_[1] = -1;
    }
    std::string rest() const
    {
        char buffer[64];
        const ssize_t count = recv(fds_[0], buffer, sizeof buffer, MSG_DONTWAIT);
        return count > 0 ? std::string(buffer, size_t(count)) : std::string();
    }

private:
    int fds_[2] = {-1, -1};
};

}  // namespace

TEST(ProxyTunnelTest, EncodesBase64WithPadding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {":", "Og=="},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(Curl_base64_encode(text), encoded) << text;
}

TEST(ProxyTunnelTest, ReadsTheReplyHeadAndLeavesWhatFollowsInTheSocket)
{
    SocketPair pair;
    pair.write("HTTP/1.1 200 Connection established\r\nVia: x\r\n\r\n{\x01\x02");
    EXPECT_EQ(RecvProxyReply(pair.reader(), 1000, {}),
        "HTTP/1.1 200 Connection established\r\nVia: x\r\n\r\n");
    EXPECT_EQ(pair.rest(), "{\x01\x02");
}

TEST(ProxyTunnelTest, RefusesAReplyHeadThatNeverEnds)
{
    SocketPair late;
    late.write("HTTP/1.1 200 OK\r\n");
    EXPECT_FALSE(RecvProxyReply(late.reader(), 20, {}));

    SocketPair closed;
    closed.write("HTTP/1.1 200 OK\r\n");
    closed.closeWriter();
    EXPECT_FALSE(RecvProxyReply(closed.reader(), 1000, {}));

    SocketPair endless;
    endless.write("HTTP/1.1 200 OK\r\nX: " + std::string(5000, 'a') + "\r\n\r\n");
    EXPECT_FALSE(RecvProxyReply(endless.reader(), 1000, {}));
}

TEST(ProxyTunnelTest, TakesTheProxyFromTheSystemSettings)
{
    struct Case {
        const char* url;
        bool exists;
        const char* host;
        int port;
        bool authenticated;
    };
    const Case cases[] = {
        {nullptr, false, "", 0, false},
        {"http://proxy.local:3128", true, "proxy.local", 3128, false},
        {"http://ann:secret@10.1.2.3:8080/", true, "10.1.2.3", 8080, true},
        {"http://a-proxy-host-name-too-long.example:80", false, "", 0, false},
    };
    for (const Case& c : cases) {
        ScopedProxyEnvironment environment(c.url);
        std::optional<ProxyInfo> record;
        setProxyInfo(record);
        ASSERT_EQ(record.has_value(), c.exists) << (c.url ? c.url : "none");
        if (!record)
            continue;
        EXPECT_EQ(fixedTextView(record->host), c.host);
        EXPECT_EQ(record->port, c.port);
        EXPECT_EQ(record->authenticated, c.authenticated);
    }
}

TEST(ProxyTunnelTest, AddsARecordOnlyWhenNoneExists)
{
    std::optional<ProxyInfo> record;
    EXPECT_EQ(AddProxyInfo(record, "first", 1, false, "", ""), 1);
    EXPECT_EQ(AddProxyInfo(record, "second", 2, false, "", ""), 0);
    EXPECT_EQ(fixedTextView(record->host), "first");
    std::optional<ProxyInfo> tooLong;
    EXPECT_EQ(AddProxyInfo(tooLong, "h", 1, true, std::string(64, 'u'), ""), 0);
    EXPECT_FALSE(tooLong);
}
