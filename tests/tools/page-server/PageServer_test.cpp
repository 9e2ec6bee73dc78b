/*
 * Starts a real page server for each fixture test and talks to it over a raw socket, so status
 * lines and headers are checked as they are sent. The fixture's get builds a small GET request,
 * with room for extra header lines, and returns head and body as one string to search. Tables of
 * targets cover pages, a redirect, missing files and paths that climb out of the folder. The last
 * test needs no server and hands request heads straight to the parser.
 */
#include "page-server/PageServer.h"

#include "page-server/HttpExchange.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

namespace {

class PageServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so tests running side by side do not collide; get
    // asks the server for the port it received.
    void SetUp() override { ASSERT_TRUE(server.start(0)); }
    void TearDown() override { server.stop(); }

    // The whole answer to a request with the given head lines.
    std::string get(const std::string& target, const std::string& headers = {})
    {
        RawSocketClient client;
        if (!client.connectTo(server.port()) ||
            !client.send("GET " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n"))
            return {};
        // The count is only an upper bound of 1 MiB: a shorter answer ends the read when the
        // server closes or the default time-out passes.
        const std::vector<uint8_t> bytes = client.receive(1 << 20);
        return std::string(bytes.begin(), bytes.end());
    }

    PageServer server;
};

TEST_F(PageServerTest, ServesItsPagesAndNothingOutsideTheirFolder)
{
    const struct {
        const char* target;
        const char* statusLine;
        const char* contentType;
    } cases[] = {
        {"/staticize/index_qh.html", "HTTP/1.1 200 OK", "Content-Type: text/html\r\n"},
        {"/market/index/?u=-1&m=-1&p=0", "HTTP/1.1 200 OK", "Content-Type: text/html\r\n"},
        {"/images/teal.png", "HTTP/1.1 200 OK", "Content-Type: image/png"},
        {"/test/header.gbk.html", "HTTP/1.1 200 OK", "Content-Type: text/html; charset=GBK"},
        {"/../../../etc/passwd", "HTTP/1.1 404", "Content-Type: text/html"},
        {"/images/..%2f..%2fCMakeLists.txt", "HTTP/1.1 404", "Content-Type: text/html"},
        {"/no/such/page.html", "HTTP/1.1 404", "Content-Type: text/html"},
        {"/redirect?to=/test/picture.html", "HTTP/1.1 302", "Location: /test/picture.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string answer = get(c.target);
        EXPECT_TRUE(answer.starts_with(c.statusLine)) << answer.substr(0, 40);
        // The text is searched for in the whole answer, which lets the redirect's row put a
        // Location header in this column.
        EXPECT_NE(answer.find(c.contentType), std::string::npos);
    }
}

// Every address the client's shortcut codes, link commands and chart pages open is answered,
// those of a security by one page whatever its code; only a file its folder lacks is not.
TEST_F(PageServerTest, AnswersEveryAddressTheClientOpens)
{
    const struct {
        const char* target;
        bool answered;
    } cases[] = {
        {"/wap/html/1/f/dde.html", true},
        {"/wap/html/1/f/hjnc.html", true},
        {"/wap/news/ztjk/index.html", true},
        {"/wap/news/ztjk/ztjk.html", true},
        {"/wap/html/1/market/zbxw/1.html", true},
        {"/market/changepwd", true},
        {"/wap/html/1/spsc/SCRB2410/1.html", true},
        {"/wap/html/1/spsc/DCM2505/1.html", true},
        {"/wap/news/stock/SZ/000002/index_gaoduan.html", true},
        {"/wap/news/stock/SH/603518/index_gaoduan.html", true},
        {"/wap/html/1/spsc/DCM2505/2.html", false},
        {"/wap/news/stock/SZ/000002/../../../../../CMakeLists.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(get(c.target).starts_with("HTTP/1.1 200 OK"), c.answered);
    }
}

TEST_F(PageServerTest, GzipsTextForClientsThatTakeIt)
{
    const std::string plain = get("/staticize/index_qh.html");
    const std::string zipped =
        get("/staticize/index_qh.html", "Accept-Encoding: gzip, deflate\r\n");
    EXPECT_EQ(plain.find("Content-Encoding"), std::string::npos);
    EXPECT_NE(zipped.find("Content-Encoding: gzip\r\n"), std::string::npos);
    // Whole answers are compared, heads included, so compression must save more than the extra
    // header costs.
    EXPECT_LT(zipped.size(), plain.size());
    const std::string picture = get("/images/teal.png", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(picture.find("Content-Encoding"), std::string::npos);
}

TEST(HttpExchange, ParsesTheRequestLineHeadersAndQuery)
{
    // Header names are sent in mixed case and looked up in lower case, and the spaces around gzip
    // must be gone from the value.
    const auto request = parseRequestHead(
        "GET /a/b.html?x=1&to=/c HTTP/1.1\r\nAccept-Encoding:  gzip \r\nCookie: v=1\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/a/b.html");
    EXPECT_EQ(request->queryValue("to"), "/c");
    EXPECT_EQ(request->queryValue("y"), "");
    EXPECT_EQ(request->header("accept-encoding"), "gzip");
    EXPECT_EQ(request->header("cookie"), "v=1");
    // In turn: nothing, a method without a target, a target without a leading slash, and a line
    // without a version.
    for (const char* bad : {"", "GET", "GET relative HTTP/1.1\r\n", "GET /x\r\n"})
        EXPECT_FALSE(parseRequestHead(bad)) << bad;
}

}  // namespace
