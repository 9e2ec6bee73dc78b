#include "Socket/AnswerWatch.h"

#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "quote-server/QuoteReply.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace MessageType;
using Stall = AnswerWatch::Stall;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kTag = 0x41;
const std::chrono::seconds kLimit(40);

Bytes requestOf(std::initializer_list<uint16_t> types)
{
    Bytes block;
    for (const uint16_t type : types) {
        const Bytes packet = RawSocketClient::request(kTag, type, 0, {});
        block.insert(block.end(), packet.begin(), packet.end());
    }
    return block;
}

Bytes answerOf(uint16_t type, size_t bodyLength, uint16_t attributes = 0)
{
    return QuoteReply::packet(kTag, type, attributes, Bytes(bodyLength, 0x5A)).bytes();
}

Bytes slice(const Bytes& bytes, size_t from, size_t to)
{
    return Bytes(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(to));
}

Bytes joined(const Bytes& first, const Bytes& second)
{
    Bytes all = first;
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

struct Step {
    double at;  // seconds after the connection was made
    enum { Sent, Received } kind;
    Bytes bytes;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    double checkedAt;
    Stall expected;
};

}  // namespace

TEST(AnswerWatch, TellsAConnectionThatServesFromOneThatOnlyTrickles)
{
    const Bytes dynamic = answerOf(kDynamic, 100);
    const Bytes longKLine = answerOf(kKLine, 100, WireFormat::kAttrLongLength);
    const Bytes serverTime = answerOf(kServerTime, 8);
    const Bytes steady = answerOf(kDynamic, 3);  // header and three body bytes
    const Case cases[] = {
        {"a body trickled one byte at a time past the limit",
            {{0, Step::Sent, requestOf({kDynamic})}, {1, Step::Received, slice(dynamic, 0, 8)},
                {16, Step::Received, slice(dynamic, 8, 9)},
                {31, Step::Received, slice(dynamic, 9, 10)}},
            41, Stall::UnfinishedAnswer},
        {"the same, just before the limit since its first byte",
            {{0, Step::Sent, requestOf({kDynamic})}, {1, Step::Received, slice(dynamic, 0, 8)},
                {16, Step::Received, slice(dynamic, 8, 9)},
                {31, Step::Received, slice(dynamic, 9, 10)}},
            40.9, Stall::None},
        {"a long header that came in parts, its body unfinished",
            {{0, Step::Received, slice(longKLine, 0, 4)},
                {10, Step::Received, slice(longKLine, 4, 20)}},
            40, Stall::UnfinishedAnswer},
        {"unrequested server times while the request goes unanswered",
            {{0, Step::Sent, requestOf({kDynamic})}, {10, Step::Received, serverTime},
                {20, Step::Received, serverTime}, {30, Step::Received, serverTime}},
            40, Stall::UnansweredRequests},
        {"the heartbeat's answer does not answer the request sent with it",
            {{0, Step::Sent, requestOf({kKeepAlive, kServerTime, kIndexBar})},
                {5, Step::Received, serverTime}},
            40, Stall::UnansweredRequests},
        {"a heartbeat alone awaits nothing",
            {{0, Step::Sent, requestOf({kKeepAlive, kServerTime})}}, 100, Stall::None},
        {"a slow but steady answer that ends within the limit of its first byte",
            {{0, Step::Sent, requestOf({kDynamic})}, {20, Step::Received, slice(steady, 0, 7)},
                {30, Step::Received, slice(steady, 7, 8)},
                {40, Step::Received, slice(steady, 8, 9)},
                {55, Step::Received, slice(steady, 9, 10)}},
            70, Stall::None},
        {"requests answered one after another",
            {{0, Step::Sent, requestOf({kDynamic})}, {30, Step::Received, answerOf(kDynamic, 4)},
                {35, Step::Sent, requestOf({kMinute})}},
            70, Stall::None},
        {"a later request unanswered counts from its own sending",
            {{0, Step::Sent, requestOf({kDynamic})}, {30, Step::Received, answerOf(kDynamic, 4)},
                {35, Step::Sent, requestOf({kMinute})}},
            75, Stall::UnansweredRequests},
        {"a static-data request answered with the list of the securities its code matches",
            {{0, Step::Sent, requestOf({kSecurityStatic})},
                {5, Step::Received, answerOf(kSecurityQuery, 20)}},
            100, Stall::None},
        {"an answer to any request of a group answers the group",
            {{0, Step::Sent, requestOf({kDynamic, kMinute, kOrderBook})},
                {5, Step::Received, joined(serverTime, answerOf(kOrderBook, 0))}},
            100, Stall::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerWatch::Clock::time_point start{};
        const auto at = [&](double seconds) {
            return start +
                std::chrono::duration_cast<AnswerWatch::Clock::duration>(
                    std::chrono::duration<double>(seconds));
        };
        AnswerWatch watch(kLimit);
        for (const Step& step : c.steps) {
            if (step.kind == Step::Sent)
                watch.requestsSent(step.bytes, at(step.at));
            else
                watch.received(step.bytes, at(step.at));
        }
        EXPECT_EQ(watch.stall(at(c.checkedAt)), c.expected);
    }
}
