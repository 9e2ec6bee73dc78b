/*
 * Answers two trend requests from day bars fetched anew for each request. The handlers find the
 * share by the request's code, newestDays() cuts its history to the count asked for, and
 * stockTrend() or plateTrend() writes one row per day. Both measure attention with attentionOf(),
 * so share rows, ranks and sector sums are on one scale. A failed lookup ends in an empty body.
 */
#include "quote-server/answers/AttentionAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/KLineHistory.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Security = PlausibleMarket::Security;
using Bar = KLineHistory::Bar;
using Bytes = std::vector<uint8_t>;
constexpr int kDayCycle = 7;
constexpr int32_t kHandsPerAttention = 100;
// Goes with kSectorPar: 100000 read with two decimals is 1000.00, so the two must change together.
constexpr int8_t kSectorDigits = 2;
constexpr double kSectorPar = 100000;  // 1000.00

int32_t attentionOf(const Bar& bar)
{
    // The added 1 keeps a day without volume at an attention of 1; a volume of 12345 gives 123 + 1
    // = 124.
    return bar.volume / kHandsPerAttention + 1;
}

// The newest `count` day bars of the share.
std::vector<Bar> newestDays(const Security& share, uint16_t count)
{
    std::vector<Bar> bars = KLineHistory::bars(share, kDayCycle);
    // Capping the count keeps the erase within the vector: a count beyond the history returns all
    // of it, a count of 0 nothing.
    const size_t kept = std::min<size_t>(count, bars.size());
    bars.erase(bars.begin(), bars.end() - std::ptrdiff_t(kept));
    return bars;
}

int16_t rankOf(const Security& share)
{
    // back() is the newest bar, so each share needs at least one.
    const int32_t attention = attentionOf(KLineHistory::bars(share, kDayCycle).back());
    int16_t rank = 1;
    for (const Security& other : PlausibleMarket::shared().securities()) {
        // Only strictly higher attention pushes the rank down, so equal shares tie and the share
        // never counts against itself: attentions 9, 7, 7, 3 rank 1, 2, 2, 4.
        if (other.share() && attentionOf(KLineHistory::bars(other, kDayCycle).back()) > attention)
            ++rank;
    }
    return rank;
}

Bytes stockTrend(const Security& share, uint16_t count)
{
    const std::vector<Bar> days = newestDays(share, count);
    AnswerBody body;
    body.i8(share.digits).i16(rankOf(share)).i16(int16_t(days.size()));
    for (const Bar& bar : days)
        body.i32(bar.date).i32(attentionOf(bar)).i32(bar.close);
    return body.bytes();
}

// The members' days line up: every share trades on the same days.
Bytes plateTrend(const PlausibleMarket::Sector& sector, uint16_t count)
{
    std::vector<const Security*> members;
    for (const std::string& code : sector.members)
        members.push_back(PlausibleMarket::shared().find(code));
    // Held per member in the order of `members`, because the loops below pair days[m] with
    // members[m]. The first member's series sets the number of rows and their dates, so the sector
    // needs at least one member.
    std::vector<std::vector<Bar>> days;
    for (const Security* member : members)
        days.push_back(newestDays(*member, count));
    AnswerBody body;
    body.text(sector.code).text(sector.name).i8(kSectorDigits).i16(int16_t(days.front().size()));
    for (size_t d = 0; d < days.front().size(); ++d) {
        int32_t attention = 0;
        double relative = 0;
        for (size_t m = 0; m < members.size(); ++m) {
            attention += attentionOf(days[m][d]);
            // Every day is divided by the same lastclose, not by the close of the day before it,
            // so the rows form one continuous curve.
            relative += double(days[m][d].close) / members[m]->lastclose;
        }
        // Two members at 1.10 and 0.95 of their lastclose sum to 2.05, and 100000 * 2.05 / 2 =
        // 102500, read as 1025.00.
        body.i32(days.front()[d].date)
            .i32(attention)
            .i32(int32_t(std::lround(kSectorPar * relative / double(members.size()))));
    }
    return body.bytes();
}

}  // namespace

void installAttentionAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kAttentionTrendStock,
        [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const Security* share =
                PlausibleMarket::shared().findShare(RequestFields(request.body).code());
            const uint16_t count = RequestFields(request.body).shortAfterCode();
            return {QuoteReply::answer(request, share ? stockTrend(*share, count) : Bytes())};
        });
    server.setHandler(MessageType::kAttentionTrendPlate,
        [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const Security* share =
                PlausibleMarket::shared().findShare(RequestFields(request.body).code());
            // Stays null both for an unknown share and for one without a sector, so a single check
            // below covers both.
            const PlausibleMarket::Sector* sector =
                share ? PlausibleMarket::shared().sectorOf(share->code) : nullptr;
            const uint16_t count = RequestFields(request.body).shortAfterCode();
            return {QuoteReply::answer(request, sector ? plateTrend(*sector, count) : Bytes())};
        });
}
