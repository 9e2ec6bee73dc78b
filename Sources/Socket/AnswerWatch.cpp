/*
 * Tells a stalled connection by matching the types of the packets sent with those of the answers
 * received. Sent blocks add their types to a list and start its clock. Received bytes pass through
 * a header-then-body state machine that may stop and resume at any byte, and a finished answer of
 * a listed type empties the list. The stall check only compares the two start times with the
 * limit.
 */
#include "Socket/AnswerWatch.h"

#include "Protocol/MessageType.h"

#include <algorithm>

using namespace WireFormat;

namespace {

bool isHeartbeat(uint16_t type)
{
    return type == MessageType::kKeepAlive || type == MessageType::kServerTime;
}

void addAwaited(std::vector<uint16_t>& awaited, uint16_t type)
{
    if (std::find(awaited.begin(), awaited.end(), type) == awaited.end())
        awaited.push_back(type);
}

}  // namespace

void AnswerWatch::requestsSent(std::span<const uint8_t> block, Clock::time_point now)
{
    for (std::size_t length; (length = packetLengthWithin(block)) > 0;
         block = block.subspan(length)) {
        const uint16_t type = loadLE<uint16_t>(block.data() + kTypeOffset);
        if (!isHeartbeat(type))
            addAwaited(awaited_, type);
        // A code that matches several securities is answered with the list of them.
        if (type == MessageType::kSecurityStatic)
            addAwaited(awaited_, MessageType::kSecurityQuery);
    }
    // The clock keeps the time of the oldest unanswered request; restarting it here would let
    // steady sending hide a stall.
    if (!awaited_.empty() && !awaitedSince_)
        awaitedSince_ = now;
}

void AnswerWatch::received(std::span<const uint8_t> bytes, Clock::time_point now)
{
    while (!bytes.empty()) {
        if (!answerBegan_)
            answerBegan_ = now;
        if (!inBody_) {
            // The attributes that decide the header size lie in the first 7 bytes, so those come
            // first; a long header then takes a second turn for its last 2.
            const std::size_t wanted =
                headerRead_ < kHeaderSize ? kHeaderSize : headerSize(header_.data());
            const std::size_t taken = std::min(wanted - headerRead_, bytes.size());
            std::copy_n(bytes.begin(), taken, header_.begin() + std::ptrdiff_t(headerRead_));
            headerRead_ += taken;
            bytes = bytes.subspan(taken);
            if (headerRead_ < kHeaderSize || headerRead_ < headerSize(header_.data()))
                continue;
            inBody_ = true;
            bodyLeft_ = declaredBodyLength(header_.data());
        }
        const std::size_t taken = std::min<std::size_t>(bodyLeft_, bytes.size());
        bodyLeft_ -= uint32_t(taken);
        bytes = bytes.subspan(taken);
        // Runs in the same turn as the header when the body length is 0, so an empty answer ends
        // without waiting for further bytes.
        if (bodyLeft_ == 0)
            answerEnded();
    }
}

void AnswerWatch::answerEnded()
{
    const uint16_t type = loadLE<uint16_t>(header_.data() + kTypeOffset);
    if (std::find(awaited_.begin(), awaited_.end(), type) != awaited_.end()) {
        awaited_.clear();
        awaitedSince_.reset();
    }
    headerRead_ = 0;
    inBody_ = false;
    answerBegan_.reset();
}

AnswerWatch::Stall AnswerWatch::stall(Clock::time_point now) const
{
    if (answerBegan_)
        return now - *answerBegan_ >= limit_ ? Stall::UnfinishedAnswer : Stall::None;
    if (awaitedSince_ && now - *awaitedSince_ >= limit_)
        return Stall::UnansweredRequests;
    return Stall::None;
}
