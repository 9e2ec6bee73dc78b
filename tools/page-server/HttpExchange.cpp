/*
 * Turns the text of a request head into an HttpRequestHead and an HttpReply into the bytes to
 * send, without touching a socket. Parsing splits the request line into method, path and query and
 * stores header names in lowercase, which is what header() relies on for its lookup. Replies are
 * built by the static makers, adjusted through their fields, and then serialized with a length
 * that matches the body as sent.
 */
#include "page-server/HttpExchange.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// Returns a view into the caller's text, valid only as long as that text is.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

std::string gzipped(const std::string& bytes)
{
    // Zeroed allocator fields make zlib use its own malloc and free.
    z_stream stream{};
    // 16 + 15 window bits: a gzip wrapper around deflate.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room for
    // everything; total_out then cuts the buffer to what was written.
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string HttpRequestHead::header(const std::string& lowercaseName) const
{
    const auto found = headers.find(lowercaseName);
    return found != headers.end() ? found->second : std::string();
}

// The first pair with the name wins. For "a=1&b&c=x=y", "a" gives "1", "c" gives "x=y" because
// only the first '=' splits, and "b" gives an empty string, the same as a name that is absent.
std::string HttpRequestHead::queryValue(std::string_view name) const
{
    std::string_view rest(query);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name)
            return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
    return {};
}

HttpReply HttpReply::page(std::string html)
{
    HttpReply reply;
    reply.body = std::move(html);
    return reply;
}

HttpReply HttpReply::notFound()
{
    HttpReply reply = page("<html><body><h1>404</h1><p>页面不存在</p></body></html>");
    reply.status = 404;
    return reply;
}

HttpReply HttpReply::redirect(const std::string& location)
{
    HttpReply reply = page({});
    reply.status = 302;
    reply.headers["Location"] = location;
    return reply;
}

std::string HttpReply::serialize(bool gzip) const
{
    // An empty body stays uncompressed, since gzip would add a header and trailer to nothing.
    const bool compress = gzip && contentType.starts_with("text/") && !body.empty();
    const std::string payload = compress ? gzipped(body) : body;
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    // Counts the payload after compression, because that is what follows the blank line.
    out += "Content-Length: " + std::to_string(payload.size()) + "\r\n";
    out += "Connection: close\r\n";
    if (compress)
        out += "Content-Encoding: gzip\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    return out + payload;
}

std::optional<HttpRequestHead> parseRequestHead(std::string_view head)
{
    const size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t firstSpace = line.find(' ');
    // If there was no first space, npos + 1 wraps to 0 and this search fails too, so the check
    // below covers both.
    const size_t secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos)
        return std::nullopt;
    HttpRequestHead request;
    request.method = std::string(line.substr(0, firstSpace));
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?b=1", giving path "/a" and query "b=1".
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    // A line without a colon, such as the blank one ending the head, is passed over. A repeated
    // name keeps its last value.
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view headerLine = rest.substr(0, end);
        const size_t colon = headerLine.find(':');
        if (colon != std::string_view::npos)
            request.headers[lowercase(trimmed(headerLine.substr(0, colon)))] =
                std::string(trimmed(headerLine.substr(colon + 1)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
    return request;
}
