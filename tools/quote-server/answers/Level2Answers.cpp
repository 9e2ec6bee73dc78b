#include "quote-server/answers/Level2Answers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/KLineHistory.h"
#include "quote-server/answers/Level2Figures.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

using Security = PlausibleMarket::Security;
using Bar = KLineHistory::Bar;
using Bytes = std::vector<uint8_t>;

constexpr int kDayCycle = 7;
constexpr int kOuterLevels = 5;
constexpr int32_t kTick = 1;

int32_t lastPrice(const Security& security)
{
    return security.latest().price;
}

// The little-endian value of `width` bytes at `at`; bytes the body lacks read as 0.
int bytesAt(const std::vector<uint8_t>& body, std::size_t at, int width)
{
    int value = 0;
    for (int i = 0; i < width && at + std::size_t(i) < body.size(); ++i)
        value |= body[at + std::size_t(i)] << (8 * i);
    return value;
}

// The day bars a span request asks for: those up to its date (0: the newest), the last `count`.
std::vector<Bar> daysAskedFor(const Security& security, const QuoteRequest& request)
{
    const std::size_t at = 2 + RequestFields(request.body).code().size();
    const int32_t date = RequestFields(request.body).valueAfterCode();
    const int count = bytesAt(request.body, at + 4, 2);
    std::vector<Bar> bars = KLineHistory::bars(security, kDayCycle);
    if (date != 0)
        bars.erase(std::upper_bound(bars.begin(), bars.end(), date,
                       [](int32_t d, const Bar& bar) { return d < bar.date; }),
            bars.end());
    bars.erase(
        bars.begin(), bars.end() - std::min<std::ptrdiff_t>(std::ptrdiff_t(bars.size()), count));
    return bars;
}

int32_t clamp16(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The day's values of a bar, from its move; the trading day's DDX is that of its minutes.
struct DayValues {
    int32_t ddx, ddy, ddz, capital;
};

std::vector<DayValues> dayValues(const Security& security, const std::vector<Bar>& all)
{
    std::vector<DayValues> values;
    int64_t flow = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Bar& bar = all[i];
        const int32_t previous = i == 0 ? bar.open : all[i - 1].close;
        int32_t ddx = clamp16(int64_t(bar.close - bar.open) * 20000 / std::max(1, bar.open));
        if (bar.date == KLineHistory::kTradingDay)
            ddx = Level2Figures::dayDDX(security);
        const int32_t ddy = clamp16(int64_t(bar.close - previous) * 10000 / std::max(1, previous));
        flow = std::clamp<int64_t>(flow + ddx / 4, -5000, 5000);
        values.push_back({ddx, ddy, ddx * 37 + ddy, int32_t(flow)});
    }
    return values;
}

// Where the days asked for start among all day bars.
std::size_t firstAsked(const std::vector<Bar>& all, const std::vector<Bar>& asked)
{
    if (asked.empty())
        return all.size();
    const int32_t date = asked.front().date;
    return std::size_t(std::lower_bound(all.begin(), all.end(), date, [](const Bar& b, int32_t d) {
        return b.date < d;
    }) - all.begin());
}

// One day series: the count, then the date and value of each day asked for.
Bytes daySeries(
    const Security& security, const QuoteRequest& request, int32_t DayValues::*field, bool wide)
{
    const std::vector<Bar> all = KLineHistory::bars(security, kDayCycle);
    const std::vector<DayValues> values = dayValues(security, all);
    const std::vector<Bar> asked = daysAskedFor(security, request);
    AnswerBody body;
    body.i16(int16_t(asked.size()));
    for (std::size_t i = firstAsked(all, asked); i < firstAsked(all, asked) + asked.size(); ++i) {
        body.i32(all[i].date);
        if (wide)
            body.i32(values[i].*field);
        else
            body.i16(int16_t(values[i].*field));
    }
    return body.bytes();
}

// A trading system over the day bars: a bar holds while it closes at or above the average of the
// last five closes, and a point falls where that changes.
Bytes buySellPoints(const Security& security, const QuoteRequest& request)
{
    const std::vector<Bar> all = KLineHistory::bars(security, kDayCycle);
    const std::vector<Bar> asked = daysAskedFor(security, request);
    const auto average = [&all](std::size_t i) {
        const std::size_t from = i >= 4 ? i - 4 : 0;
        int64_t sum = 0;
        for (std::size_t k = from; k <= i; ++k)
            sum += all[k].close;
        return int32_t(sum / int64_t(i - from + 1));
    };
    const auto holding = [&](std::size_t i) { return all[i].close >= average(i); };
    AnswerBody body;
    body.i16(int16_t(asked.size()));
    for (std::size_t i = firstAsked(all, asked); i < firstAsked(all, asked) + asked.size(); ++i) {
        const int32_t line = average(i);
        const bool point = i > 0 && holding(i) != holding(i - 1);
        const bool rising = i > 0 && all[i].close > all[i - 1].close;
        body.i8(int8_t(int(holding(i)) | int(rising) << 1 | int(point) << 2));
        body.i32(line).i32(line).i32(all[i].close * 98 / 100).i32(all[i].close * 102 / 100);
        body.i16(int16_t(std::min<int64_t>(
            9999, std::llabs(int64_t(all[i].close - line)) * 10000 / std::max(1, line))));
    }
    return body.bytes();
}

// The minute series answer from the point the client holds last (it gets that one again), or
// from the first minute; before the open there is none.
template <typename Value>
Bytes minuteSeries(const std::vector<Value>& values, int32_t held,
    const std::function<void(AnswerBody&, const Value&)>& write)
{
    const std::size_t last = std::max<std::size_t>(values.size(), 1) - 1;
    const std::size_t from = held <= 0 ? 0 : std::min(std::size_t(held - 1), last);
    AnswerBody body;
    body.i16(int16_t(values.size() - from));
    for (std::size_t i = from; i < values.size(); ++i)
        write(body, values[i]);
    return body.bytes();
}

Bytes runningDDX(const Security& security, const QuoteRequest& request)
{
    return minuteSeries<int16_t>(Level2Figures::runningDDX(security),
        RequestFields(request.body).valueAfterCode(),
        [](AnswerBody& body, const int16_t& value) { body.i16(value); });
}

// Each difference is followed by a byte the client does not use.
Bytes orderDifference(const Security& security, const QuoteRequest& request)
{
    return minuteSeries<int16_t>(Level2Figures::orderDifference(security),
        RequestFields(request.body).valueAfterCode(),
        [](AnswerBody& body, const int16_t& value) { body.i16(value).i8(0); });
}

Bytes buySellVolumes(const Security& security, const QuoteRequest& request)
{
    using Level2Figures::BuySell;
    return minuteSeries<BuySell>(Level2Figures::buySellVolumes(security),
        RequestFields(request.body).valueAfterCode(),
        [](AnswerBody& body, const BuySell& total) { body.i32(total.buy).i32(total.sell); });
}

// The book beyond the order book's five levels a side: the tenth to the sixth sell level, then
// the sixth to the tenth buy level; an index has none. Before the open every price and volume is 0.
Bytes tenLevelBook(const Security& security, const QuoteRequest&)
{
    const int32_t price = lastPrice(security);
    const PlausibleMarket::Minute& latest = security.latest();
    const auto ifTraded = [&security](int32_t value) { return security.traded() ? value : 0; };
    AnswerBody body;
    body.i32(ifTraded(latest.average - 3 * kTick)).i32(latest.volume / 5);
    body.i32(ifTraded(latest.average + 4 * kTick)).i32(latest.volume / 6);
    if (security.type == 0)
        return body.i16(0).bytes();
    body.i16(2 * kOuterLevels);
    for (int level = 10; level > kOuterLevels; --level)
        body.i32(ifTraded(price + level * kTick)).i32(ifTraded(20 * level + 7));
    for (int level = kOuterLevels + 1; level <= 10; ++level)
        body.i32(ifTraded(price - (level - 1) * kTick)).i32(ifTraded(30 * (level - 1) + 11));
    return body.bytes();
}

// The orders waiting at the best sell and the best buy price of the order book; an index has
// none, nor has anything before the open.
Bytes orderQueues(const Security& security, const QuoteRequest& request)
{
    AnswerBody body;
    body.i32(RequestFields(request.body).valueAfterCode() + 1);
    if (security.type == 0 || !security.traded())
        return body.i8(0).bytes();
    body.i8(2);
    const auto queue = [&body](int8_t side, int32_t price, int orders) {
        body.i8(side).i32(price).i32(orders).i16(int16_t(orders));
        // Whole lots of 100 shares, now and then an odd lot.
        for (int i = 0; i < orders; ++i)
            body.i32(i % 5 == 3 ? 20 + 10 * i : 100 * (1 + (i * 7 + orders) % 23));
    };
    queue(1, lastPrice(security) + kTick, 12);
    queue(0, lastPrice(security), 9);
    return body.bytes();
}

Bytes moneyFlow(const Security& security, const QuoteRequest&)
{
    using Level2Figures::Trade;
    const Level2Figures::BuySell total = Level2Figures::dayTotals(security);
    const std::vector<int16_t> differences = Level2Figures::orderDifference(security);
    const std::vector<Trade> trades = Level2Figures::largeTrades(security);
    const auto tradesOf = [&trades](int8_t kind) {
        return int32_t(std::count_if(
            trades.begin(), trades.end(), [kind](const Trade& t) { return t.kind == kind; }));
    };
    int32_t rising = 0, falling = 0, difference = 0;
    for (std::size_t m = 0; m < security.day.size(); ++m) {
        const int32_t before = m == 0 ? security.lastclose : security.day[m - 1].price;
        rising += security.day[m].price > before;
        falling += security.day[m].price < before;
        difference += differences[m];
    }
    // Before the open nothing traded, at no price.
    const int32_t average = security.latest().average;
    const int32_t spread = security.traded() ? kTick : 0;
    AnswerBody body;
    body.i32(total.sell).i32(average + spread).i32(total.buy).i32(average - spread);
    body.i16(Level2Figures::dayDDX(security)).i32(difference);
    body.i32(tradesOf(2))
        .i32(tradesOf(3))
        .i32(tradesOf(0))
        .i32(tradesOf(1))
        .i32(rising)
        .i32(falling);
    return body.bytes();
}

Bytes orderShares(const Security& security, const QuoteRequest&)
{
    AnswerBody body;
    for (int16_t share : Level2Figures::shares(security))
        body.i16(share);
    return body.bytes();
}

// The shares with the large trades of the window asked for, oldest first; position 0 is the
// latest trade.
Bytes tradeDistribution(const Security& security, const QuoteRequest& request)
{
    const std::size_t at = 2 + RequestFields(request.body).code().size();
    const std::size_t pos = std::size_t(bytesAt(request.body, at, 2));
    const std::size_t count = std::size_t(bytesAt(request.body, at + 2, 2));
    const std::vector<Level2Figures::Trade> trades = Level2Figures::largeTrades(security);
    const std::size_t newest = trades.size() - std::min(pos, trades.size());
    const std::size_t oldest = newest - std::min(count, newest);
    const Level2Figures::BuySell total = Level2Figures::dayTotals(security);
    AnswerBody body;
    for (int16_t share : Level2Figures::shares(security))
        body.i16(share);
    body.i16(int16_t(std::min(total.buy / 100, 32767)))
        .i16(int16_t(std::min(total.sell / 100, 32767)));
    body.i16(int16_t(
        std::count_if(trades.begin(), trades.end(), [](const auto& t) { return t.kind == 2; })));
    body.i16(int16_t(
        std::count_if(trades.begin(), trades.end(), [](const auto& t) { return t.kind == 3; })));
    body.i16(int16_t(pos)).i16(int16_t(newest - oldest));
    for (std::size_t i = oldest; i < newest; ++i)
        body.i8(trades[i].kind).i16(trades[i].time).i32(trades[i].volume);
    return body.bytes();
}

using Make = Bytes (*)(const Security&, const QuoteRequest&);

QuoteServer::Handler answerWith(Make make)
{
    return [make](const QuoteRequest& request) -> std::vector<QuoteReply> {
        const Security* security =
            PlausibleMarket::shared().find(RequestFields(request.body).code());
        return {QuoteReply::answer(request, security ? make(*security, request) : Bytes())};
    };
}

template <int32_t DayValues::*Field, bool Wide>
Bytes series(const Security& security, const QuoteRequest& request)
{
    return daySeries(security, request, Field, Wide);
}

}  // namespace

void installLevel2Answers(QuoteServer& server)
{
    server.setHandler(MessageType::kLevel2BuySellInfo, answerWith(tenLevelBook));
    server.setHandler(MessageType::kDelegateQueue, answerWith(orderQueues));
    server.setHandler(MessageType::kLevel2DDX, answerWith(series<&DayValues::ddx, false>));
    server.setHandler(MessageType::kLevel2DDY, answerWith(series<&DayValues::ddy, false>));
    server.setHandler(MessageType::kLevel2DDZ, answerWith(series<&DayValues::ddz, true>));
    server.setHandler(MessageType::kLevel2MinDDX, answerWith(runningDDX));
    server.setHandler(MessageType::kLevel2MinDiffer, answerWith(orderDifference));
    server.setHandler(MessageType::kLevel2BuySellVol, answerWith(buySellVolumes));
    server.setHandler(MessageType::kStockScatter, answerWith(orderShares));
    server.setHandler(MessageType::kCapitalLine, answerWith(series<&DayValues::capital, false>));
    server.setHandler(MessageType::kCapitalInfo, answerWith(moneyFlow));
    server.setHandler(MessageType::kLevel2Scatter, answerWith(tradeDistribution));
    server.setHandler(MessageType::kBSPoint, answerWith(buySellPoints));
}
