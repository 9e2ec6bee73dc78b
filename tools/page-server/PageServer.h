#pragma once

#include "quote-server/LoopbackServer.h"

#include <cstdint>
#include <string>

struct HttpReply;
struct HttpRequestHead;

// Serves the client's web pages over HTTP on 127.0.0.1: the files below a folder (our own pages
// with Chinese text, pictures and link commands; a folder "_any_" stands for every folder of its
// parent that is not there, a security's code), and a few addresses that exist for tests of
// the page view: a redirect, an endless redirect, an answer that never comes, a cookie set and
// shown, and an answer larger than the view accepts.
class PageServer {
public:
    static constexpr uint16_t kDefaultPort = 12380;
    // The size of the oversized answer.
    static constexpr size_t kBigBytes = 9 * 1024 * 1024;

    explicit PageServer(std::string root = HONGYUE_PAGES_DIR);

    bool start(uint16_t port);
    void stop() { server_.stop(); }
    uint16_t port() const { return server_.port(); }
    std::string urlFor(const std::string& path) const;

private:
    void serve(int fd, const Waker& stop) const;
    HttpReply reply(const HttpRequestHead& request, const Waker& stop) const;
    HttpReply file(const std::string& path) const;

    std::string root_;
    LoopbackServer server_;
};
