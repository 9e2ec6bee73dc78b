#pragma once

#include "Protocol/Frame.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "quote-server/LoopbackServer.h"
#include "quote-server/QuoteReply.h"
#include "quote-server/SocketIO.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <vector>

// Serving behaviours for a LoopbackServer that keep a client on a connection with bytes that
// never make an answer, and one that answers slowly but steadily. Each connection is served the
// same way until the server stops.
namespace StallingServers {

using Milliseconds = std::chrono::milliseconds;

// The first request the client sends on the connection (its header is enough here).
inline std::optional<Frame> firstRequest(int fd, const Waker& stop)
{
    if (SocketIO::waitFor(fd, POLLIN, stop, -1) != SocketIO::Wait::Ready)
        return std::nullopt;
    uint8_t bytes[4096];
    const ssize_t count = recv(fd, bytes, sizeof bytes, 0);
    if (count < ssize_t(WireFormat::kHeaderSize))
        return std::nullopt;
    Frame request;
    request.tag = bytes[0];
    request.type = WireFormat::loadLE<uint16_t>(bytes + WireFormat::kTypeOffset);
    return request;
}

// Sends the bytes one at a time, a tick apart; false when stopped or the client has gone.
inline bool trickle(int fd, const std::vector<uint8_t>& bytes, Milliseconds tick, const Waker& stop)
{
    for (const uint8_t byte : bytes) {
        if (!SocketIO::pause(stop, int(tick.count())) || !SocketIO::sendAll(fd, &byte, 1, stop))
            return false;
    }
    return true;
}

// Answers the first request with a header that declares a large body, then one byte of it a
// tick, never reaching its end.
inline LoopbackServer::Serve trickledBody(Milliseconds tick)
{
    return [tick](int fd, const Waker& stop) {
        const std::optional<Frame> request = firstRequest(fd, stop);
        if (!request)
            return;
        const std::vector<uint8_t> answer =
            QuoteReply::answer(*request, std::vector<uint8_t>(60000, 0x5A)).bytes();
        if (!SocketIO::sendAll(fd, answer.data(), WireFormat::kHeaderSize, stop))
            return;
        trickle(fd, {answer.begin() + WireFormat::kHeaderSize, answer.end()}, tick, stop);
    };
}

// Never reads; sends a whole server-time answer every tick.
inline LoopbackServer::Serve serverTimesOnly(Milliseconds tick)
{
    return [tick](int fd, const Waker& stop) {
        const std::vector<uint8_t> serverTime = QuoteReply::packet(
            WireFormat::kUntaggedByte, MessageType::kServerTime, 0, std::vector<uint8_t>(8, 0x01))
                                                    .bytes();
        while (SocketIO::pause(stop, int(tick.count())) &&
            SocketIO::sendAll(fd, serverTime.data(), serverTime.size(), stop)) {}
    };
}

// Answers the first request with `body` after `delay`: the header at once, then the body one
// byte a tick; then waits for the stop.
inline LoopbackServer::Serve slowAnswer(
    std::vector<uint8_t> body, Milliseconds delay, Milliseconds tick)
{
    return [body = std::move(body), delay, tick](int fd, const Waker& stop) {
        const std::optional<Frame> request = firstRequest(fd, stop);
        if (!request || !SocketIO::pause(stop, int(delay.count())))
            return;
        const std::vector<uint8_t> answer = QuoteReply::answer(*request, body).bytes();
        if (!SocketIO::sendAll(fd, answer.data(), WireFormat::kHeaderSize, stop) ||
            !trickle(fd, {answer.begin() + WireFormat::kHeaderSize, answer.end()}, tick, stop))
            return;
        SocketIO::waitFor(fd, 0, stop, -1);
    };
}

}  // namespace StallingServers
