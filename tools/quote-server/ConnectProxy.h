#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "quote-server/LoopbackServer.h"

// An HTTP CONNECT proxy for tests. It reads a request head ("CONNECT host:port HTTP/1.0" or
// "HTTP/1.1" and its header lines up to the blank line), checks Basic credentials when some are
// set, connects to the target and answers 200 (or 407, 400, 502), then relays bytes both ways
// until either side closes. Targets are meant to be loopback servers.
class ConnectProxy {
public:
    ConnectProxy();
    ~ConnectProxy();

    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return server_.port(); }

    // With credentials set, a request without the matching "Proxy-Authorization: Basic" line is
    // answered 407.
    void setCredentials(const std::string& user, const std::string& password);
    // Sends the reply to CONNECT in two writes a short pause apart.
    void setSplitReply(bool split);
    // Holds the answer to the n-th CONNECT request (counted from 0 since the start) back for the
    // n-th delay, as a proxy slow to reach the target; requests past the list are answered at once.
    void setReplyDelays(std::vector<std::chrono::milliseconds> delays);

    // Each request head received, up to and including its blank line, in arrival order.
    std::vector<std::string> receivedRequests() const;

private:
    struct Settings {
        std::optional<std::string> authorization;  // the expected "Basic ..." value
        bool splitReply = false;
        std::vector<std::chrono::milliseconds> replyDelays;
    };

    void serve(int clientFd, const Waker& stop);
    // Answers the request head; the connected target on success, else -1.
    int openTunnel(int clientFd, const std::string& head, const Waker& stop) const;
    Settings settings() const;

    mutable std::mutex mutex_;
    Settings settings_;
    std::vector<std::string> requests_;
    LoopbackServer server_;  // last: its threads stop before the fields above go
};
