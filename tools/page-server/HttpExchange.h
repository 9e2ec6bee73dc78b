#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The little of HTTP/1.1 the page server speaks: one GET a connection, answered whole and
// closed.
struct HttpRequestHead {
    std::string method;
    std::string path;                            // without the query
    std::string query;                           // after '?', without it
    std::map<std::string, std::string> headers;  // names in lowercase

    std::string header(const std::string& lowercaseName) const;
    // The value of a name=value pair of the query, not unescaped.
    std::string queryValue(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::map<std::string, std::string> headers;
    std::string body;

    static HttpReply page(std::string html);
    static HttpReply notFound();
    static HttpReply redirect(const std::string& location);
    // The reply as bytes, the body gzipped when the client takes gzip and it is text.
    std::string serialize(bool gzip) const;
};

// Reads "GET /path?query HTTP/1.1" and the headers; nullopt when malformed.
std::optional<HttpRequestHead> parseRequestHead(std::string_view head);
