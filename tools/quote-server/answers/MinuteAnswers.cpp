/*
 * Answers minute-trend requests from the shared plausible market. The handler looks up the
 * requested security, then sends the whole day as a compressed bit stream or, for an incremental
 * request, plain rows from the client's last held point on. Both forms begin with the same head,
 * whose point count must equal the number of points that follow. Nothing is remembered between
 * requests: the count the client sends decides where an incremental answer starts.
 */
#include "quote-server/answers/MinuteAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/BitStreamEncoder.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>

namespace {

constexpr int kIncremental = 1;

AnswerBody head(const PlausibleMarket::Security& security, int pointCount)
{
    AnswerBody body;
    // Minute volumes are running totals, so the last point's volume is that of the day so far.
    body.i32(security.lastclose).i32(security.latest().volume).i32(security.amount);
    body.i8(0).i8(0).i32(0).i16(int16_t(pointCount));
    return body;
}

QuoteReply wholeDay(const QuoteRequest& request, const PlausibleMarket::Security& security)
{
    BitStreamEncoder::MinuteSeries series;
    series.head = head(security, int(security.day.size())).bytes();
    series.sessions = {{930, 1130}, {1300, 1500}};
    for (const PlausibleMarket::Minute& minute : security.day)
        series.coded.push_back({minute.price, minute.volume, minute.average, 0});
    return QuoteReply::compressedAnswer(request, BitStreamEncoder::minuteBody(series));
}

// The last point the client holds comes again with its latest values, then the new ones.
QuoteReply sinceHeld(
    const QuoteRequest& request, const PlausibleMarket::Security& security, int32_t held)
{
    const auto total = int32_t(security.day.size());
    // With 10 points and 6 held, first is 5 and five points go out. A held count of 0 gives the
    // whole day, and one past the day's end gives a head with no points.
    const int32_t first = std::clamp(held - 1, 0, total);
    AnswerBody body = head(security, total - first);
    for (int32_t i = first; i < total; ++i) {
        const PlausibleMarket::Minute& minute = security.day[size_t(i)];
        body.i32(minute.time).i32(minute.price).i32(minute.volume).i32(minute.average);
    }
    return QuoteReply::answer(request, body.bytes());
}

}  // namespace

void installMinuteAnswers(QuoteServer& server, bool alwaysCompressed)
{
    server.setHandler(MessageType::kMinute,
        [alwaysCompressed](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const RequestFields fields(request.body);
            const PlausibleMarket::Security* security =
                PlausibleMarket::shared().find(fields.code());
            if (!security)
                return {QuoteReply::answer(request, {})};
            // The bits above the tag's low six tell the form of the request: 64 >> 6 is 1, an
            // incremental one.
            if (request.tag >> 6 == kIncremental && !alwaysCompressed)
                return {sinceHeld(request, *security, fields.valueAfterCode())};
            return {wholeDay(request, *security)};
        });
}
