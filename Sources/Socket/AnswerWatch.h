#pragma once

#include "Protocol/WireFormat.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Watches one connection for answers that do not come, which a trickle of bytes hides from the
// idle close: an answer still unfinished the limit after its first byte, and requests that no
// answer has followed within the limit. It follows the packet boundaries of the received bytes
// with the protocol's header layout, keeping nothing of them but the header being read.
//
// An answer answers the requests when its type is one of theirs (a request and its answer share
// one type; the security query's list also answers a static-data request). The session's
// heartbeat is no request: the server may send its answers on its own.
class AnswerWatch {
public:
    using Clock = std::chrono::steady_clock;
    enum class Stall { None, UnfinishedAnswer, UnansweredRequests };

    explicit AnswerWatch(Clock::duration limit)
        : limit_(limit)
    {
    }

    // A block of request packets has begun to go out.
    void requestsSent(std::span<const uint8_t> block, Clock::time_point now);
    // Bytes received on the connection, in order.
    void received(std::span<const uint8_t> bytes, Clock::time_point now);
    // While an answer is being received its own limit counts, not the requests'.
    Stall stall(Clock::time_point now) const;

private:
    void answerEnded();

    Clock::duration limit_;
    std::array<uint8_t, WireFormat::kLongHeaderSize> header_{};
    std::size_t headerRead_ = 0;
    bool inBody_ = false;
    uint32_t bodyLeft_ = 0;
    std::optional<Clock::time_point> answerBegan_;
    // The types of the requests sent since the last answer to one of them.
    std::vector<uint16_t> awaited_;
    std::optional<Clock::time_point> awaitedSince_;
};
