/*
 * Serves pages from a folder over HTTP, along with a few fixed addresses that play special cases
 * such as redirects, cookies and an answer that never comes. For each connection serve() reads the
 * request head, parses it, lets reply() choose a fixed address or a file, and sends the serialized
 * result. The stop waker is handed to each step that may block, so stopping the server can end a
 * wait in reading, pausing or sending.
 */
#include "page-server/PageServer.h"

#include "page-server/HttpExchange.h"
#include "quote-server/SocketIO.h"

#include <poll.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Checked before each read, so a head of exactly 16384 bytes still gets one more read of up to
// 2048.
constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr int kReadTimeoutMs = 5000;

struct ContentType {
    const char* suffix;
    const char* type;
};

// Longest suffixes first: a GBK page says so in its header.
constexpr ContentType kContentTypes[] = {
    {".gbk.html", "text/html; charset=GBK"},
    {".html", "text/html"},  // the page's own <meta> names its set
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".gif", "image/gif"},
    {".txt", "text/plain; charset=utf-8"},
};

// Reads until the blank line that ends the head, which may arrive in several pieces. Gives nullopt
// when the head grows too long, the wait ends without data, the client closes first or recv fails.
std::optional<std::string> readHead(int fd, const Waker& stop)
{
    std::string head;
    char buffer[2048];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHeadBytes ||
            SocketIO::waitFor(fd, POLLIN, stop, kReadTimeoutMs) != SocketIO::Wait::Ready)
            return std::nullopt;
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return std::nullopt;
        head.append(buffer, size_t(got));
    }
    return head;
}

// A path that stays inside the folder: no "..", no backslashes; a folder means its index.
std::optional<std::string> safeRelativePath(const std::string& path)
{
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    return path.back() == '/' ? path + "index.html" : path;
}

// Where a path's file lies below the root: a folder the path names that is not there is taken
// as its parent's "_any_" folder where there is one, so that one page answers the address of
// every security (whose code is a folder of the path).
std::string fileBelow(const std::string& root, const std::string& relative)
{
    // With "/news/SH600000/list.html", where "news" has no SH600000 folder but has "_any_", the
    // result is root/news/_any_/list.html. The last name never falls back, so a missing file stays
    // missing.
    std::string at = root;
    std::size_t from = 0;
    while (from < relative.size()) {
        const std::size_t slash = relative.find('/', from);
        const bool folder = slash != std::string::npos;
        const std::string name = relative.substr(from, folder ? slash - from : std::string::npos);
        from = folder ? slash + 1 : relative.size();
        // The path's leading slash gives an empty first name, which adds nothing.
        if (name.empty())
            continue;
        // With an error code, is_directory answers false on failure instead of throwing.
        std::error_code error;
        const bool fallsBack = folder && !std::filesystem::is_directory(at + "/" + name, error) &&
            std::filesystem::is_directory(at + "/_any_", error);
        at += "/" + (fallsBack ? std::string("_any_") : name);
    }
    return at;
}

}  // namespace

PageServer::PageServer(std::string root)
    : root_(std::move(root))
    , server_([this](int fd, const Waker& stop) { serve(fd, stop); })
{
}

bool PageServer::start(uint16_t port)
{
    return server_.start(port);
}

std::string PageServer::urlFor(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void PageServer::serve(int fd, const Waker& stop) const
{
    // Without a complete, well-formed head there is no reply at all, not even an error page.
    const std::optional<std::string> head = readHead(fd, stop);
    if (!head)
        return;
    const std::optional<HttpRequestHead> request = parseRequestHead(*head);
    if (!request)
        return;
    // The header name is in lowercase because parseRequestHead stores names that way, however the
    // client wrote them.
    const std::string bytes =
        reply(*request, stop)
            .serialize(request->header("accept-encoding").find("gzip") != std::string::npos);
    SocketIO::sendAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), stop);
}

// The fixed addresses are matched before the folder is looked at, so a file of the same name
// directly under the root is never served.
HttpReply PageServer::reply(const HttpRequestHead& request, const Waker& stop) const
{
    if (request.path == "/redirect")
        return HttpReply::redirect(request.queryValue("to"));
    if (request.path == "/redirect-loop")
        return HttpReply::redirect("/redirect-loop");
    if (request.path == "/slow") {
        // Never answers: the client's time-out or the server's stop ends it.
        SocketIO::pause(stop, 60 * 60 * 1000);
        // Reached only once the pause returns; its limit is 3,600,000 ms, one hour.
        return HttpReply::notFound();
    }
    if (request.path == "/cookie/set") {
        HttpReply reply = HttpReply::page("<html><body><p>cookie set</p></body></html>");
        reply.headers["Set-Cookie"] = "visit=" + request.queryValue("value") + "; Path=/";
        return reply;
    }
    // Shows the Cookie header as the client sent it, so a visit after /cookie/set tells whether
    // the client kept the cookie.
    if (request.path == "/cookie/show")
        return HttpReply::page(
            "<html><body><p id=\"cookie\">" + request.header("cookie") + "</p></body></html>");
    if (request.path == "/big")
        return HttpReply::page(std::string(kBigBytes, 'x'));
    return file(request.path);
}

HttpReply PageServer::file(const std::string& path) const
{
    // The path is never empty here, since parseRequestHead refuses a target that does not start
    // with '/'; safeRelativePath needs that to look at the last character.
    const std::optional<std::string> relative = safeRelativePath(path);
    if (!relative)
        return HttpReply::notFound();
    std::ifstream in(fileBelow(root_, *relative), std::ios::binary);
    if (!in)
        return HttpReply::notFound();
    std::ostringstream bytes;
    // An empty file sets the stream's failbit here, but str() still returns an empty body.
    bytes << in.rdbuf();
    HttpReply reply = HttpReply::page(bytes.str());
    // The first match must end the search: "a.gbk.html" also ends with ".html", which would
    // replace its charset. A suffix not in the table keeps the type page() gave, UTF-8 HTML.
    for (const ContentType& type : kContentTypes) {
        if (relative->ends_with(type.suffix)) {
            reply.contentType = type.type;
            break;
        }
    }
    return reply;
}
