/*
 * Serves two kinds of chart marks for a share: the minute of its newest information item, picked
 * from the day's price moves, and its ex-rights records. For the latter, exRights() looks the
 * share up in a fixed payout table, cumulative() chains the single adjustments of its events, and
 * the results are sent as scaled integers. The chaining relies on the events being listed oldest
 * first.
 */
#include "quote-server/answers/ChartMarkAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using Security = PlausibleMarket::Security;
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kBackward = 1;

// A dividend (cash per share, in yuan) and bonus shares (per share) paid on a day within the
// history of the day bars.
struct Event {
    int32_t date;
    double cash;
    double bonus;
};

struct Payouts {
    std::string_view code;
    std::vector<Event> events;  // oldest first
};

const std::vector<Payouts>& payouts()
{
    static const std::vector<Payouts> kPayouts = {
        {"SH600000", {{20100715, 0.15, 0.3}, {20110603, 0.16, 0.0}}},
        {"SH600519", {{20100726, 1.185, 0.0}, {20110701, 2.3, 0.1}}},
        {"SH601318", {{20100812, 0.30, 0.0}, {20110726, 0.25, 0.0}}},
        {"SZ000001", {{20110805, 0.03, 0.0}}},
        {"SZ000858", {{20110525, 0.30, 0.0}}},
    };
    return kPayouts;
}

// price * factor + addend, in the security's price units.
struct Adjustment {
    double factor = 1;
    double addend = 0;

    // This adjustment applied after `first`.
    Adjustment after(const Adjustment& first) const
    {
        // Expands factor * (first.factor * p + first.addend) + addend. The order matters, since
        // the addend of `first` is scaled too.
        return {factor * first.factor, factor * first.addend + addend};
    }
};

// Forward adjustment takes a price before the event down to the basis after it; backward
// adjustment the reverse.
Adjustment adjustmentOf(const Event& event, double scale, bool backward)
{
    // The exact inverse of the forward case below. With cash 2.3, bonus 0.1 and a scale of 100,
    // backward is p * 1.1 + 230 and forward is (p - 230) / 1.1, that is a factor of 0.9091 and an
    // addend of -209.09.
    if (backward)
        return {1 + event.bonus, event.cash * scale};
    return {1 / (1 + event.bonus), -event.cash * scale / (1 + event.bonus)};
}

std::vector<Adjustment> cumulative(const std::vector<Event>& events, double scale, bool backward)
{
    std::vector<Adjustment> records(events.size());
    if (backward) {
        // Record i undoes event i first and then the older ones, so it builds on the record before
        // it.
        for (size_t i = 0; i < events.size(); ++i)
            records[i] = i == 0 ? adjustmentOf(events[i], scale, true)
                                : records[i - 1].after(adjustmentOf(events[i], scale, true));
        return records;
    }
    // Runs from the newest event down, because record i applies event i and then all later ones,
    // already combined in record i + 1. The decrement inside the condition lets the unsigned index
    // stop after 0 without wrapping.
    for (size_t i = events.size(); i-- > 0;)
        records[i] = i + 1 == events.size()
            ? adjustmentOf(events[i], scale, false)
            : records[i + 1].after(adjustmentOf(events[i], scale, false));
    return records;
}

Bytes exRights(const Security& security, bool backward)
{
    const std::vector<Event>* events = nullptr;
    for (const Payouts& share : payouts()) {
        if (share.code == security.code)
            events = &share.events;
    }
    AnswerBody body;
    // A share without payouts gets a count of 0, unlike the empty body sent when no share is
    // found.
    if (!events)
        return body.i16(0).bytes();
    // The scale turns yuan into the security's price units: with two digits, 0.15 yuan becomes 15.
    const std::vector<Adjustment> records =
        cumulative(*events, std::pow(10.0, security.digits), backward);
    body.i16(int16_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        body.i32((*events)[i].date);
        // The factor goes out in ten-thousandths and the addend in hundredths of a price unit:
        // 0.90909 is sent as 9091, -209.09 as -20909.
        body.i32(int32_t(std::lround(records[i].factor * 10000)));
        body.i32(int32_t(std::lround(records[i].addend * 100)));
    }
    return body.bytes();
}

// The newest item is dated at the minute the share moved most, as news would move it; before
// the open the day has none (0).
int32_t newestInformation(const Security& security)
{
    int32_t time = security.latest().time;
    // Starting below zero lets even a flat minute replace the initial time, so that time stands
    // only when the day has fewer than two minutes. On equal moves the earliest minute wins:
    // prices 100, 103, 99, 103 move by 3, 4, 4 and give the third minute.
    int32_t largest = -1;
    for (size_t i = 1; i < security.day.size(); ++i) {
        const int32_t move = std::abs(security.day[i].price - security.day[i - 1].price);
        if (move > largest) {
            largest = move;
            time = security.day[i].time;
        }
    }
    return time;
}

}  // namespace

void installChartMarkAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kInfoMineTime, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const Security* share =
                PlausibleMarket::shared().findShare(RequestFields(request.body).code());
            return {QuoteReply::answer(
                request, share ? AnswerBody().i32(newestInformation(*share)).bytes() : Bytes())};
        });
    server.setHandler(
        MessageType::kExRights, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const Security* share =
                PlausibleMarket::shared().findShare(RequestFields(request.body).code());
            // Any direction other than kBackward is answered with forward records.
            const bool backward = RequestFields(request.body).byteAfterCode() == kBackward;
            return {QuoteReply::answer(request, share ? exRights(*share, backward) : Bytes())};
        });
}
