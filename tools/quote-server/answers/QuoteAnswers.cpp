/*
 * Answers requests for one security's quote, order book, static data and dynamic data. A handler
 * reads the code from the request body, looks it up in the shared PlausibleMarket and has a
 * builder function write the reply fields in wire order through AnswerBody. Prices and volumes
 * come from the security's minute points, so before the open the same builders run on zeros. A
 * static data request first passes through the code search, which may answer it with a list of
 * matches instead.
 */
#include "quote-server/answers/QuoteAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/LookupAnswers.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

namespace {

using Security = PlausibleMarket::Security;
constexpr int kBookLevels = 5;
constexpr int32_t kTick = 1;  // one price unit between levels
// Open interest the day added so far, over the previous day's.
constexpr int32_t kAddedPosition = 8600;

// latest() gives a point of zeros before the open, so no test for an empty day is needed here.
int32_t lastPrice(const Security& security)
{
    return security.latest().price;
}

int32_t totalVolume(const Security& security)
{
    return security.latest().volume;
}

// Minute volumes are cumulative, so the last trade is the difference of the last two points: 5200
// after 5000 gives 200. With a single point its whole volume counts, and with none the result is
// 0.
int32_t lastTrade(const Security& security)
{
    const size_t n = security.day.size();
    return n < 2 ? totalVolume(security) : security.day[n - 1].volume - security.day[n - 2].volume;
}

std::vector<uint8_t> dynamicQuote(const Security& security)
{
    const PlausibleMarket& market = PlausibleMarket::shared();
    const bool index = security.type == 0;
    AnswerBody body;
    body.i32(lastPrice(security)).i32(totalVolume(security)).i32(security.amount);
    body.i32(security.high()).i32(security.low()).i32(security.open()).i32(security.lastclose);
    // Share capital, order ratio and volume ratio: before the open no book and no volume yet.
    const bool traded = security.traded();
    body.i32(index ? 0 : 12000000).i32(index || !traded ? 0 : 1834).i32(traded ? 11500 : 0);
    for (const Security* mainIndex : {&market.shanghaiIndex(), &market.shenzhenIndex()})
        body.i32(lastPrice(*mainIndex)).i32(mainIndex->lastclose);
    // Dividing first keeps the product small but drops the last two digits: 12345 hands give 123 *
    // 48 = 5904, and fewer than 100 hands give 0.
    body.i32(totalVolume(security) / 100 * 48).i32(lastTrade(security));
    return body.bytes();
}

std::vector<uint8_t> staticData(const Security& security)
{
    AnswerBody body;
    body.text(security.code).text(security.name);
    body.i8(security.type).i8(security.digits).i16(security.unit);
    // The previous close, then ten percent above and below it in integer arithmetic that drops the
    // fraction: 1234 gives 1357 and 1110.
    body.i32(security.lastclose).i32(security.lastclose * 11 / 10).i32(security.lastclose * 9 / 10);
    body.i32(security.position).i32(security.settlement);
    return body.bytes();
}

// The order book: the sell levels from the highest down, then the buy levels from the best down,
// around the last price; before the open every level is empty (price and volume 0).
void appendBook(AnswerBody& body, const Security& security)
{
    const int32_t price = lastPrice(security);
    // Before the open the price is 0, and without this guard the levels would run from 5 down to
    // -4.
    const auto ifTraded = [&security](int32_t value) { return security.traded() ? value : 0; };
    // Counts the rows of both sides. It is 10 before the open too, so the layout stays the same
    // while the rows hold zeros.
    body.i16(2 * kBookLevels);
    for (int level = kBookLevels; level >= 1; --level)
        body.i32(ifTraded(price + level * kTick)).i32(ifTraded(20 * level + 7));
    // Starts at level 0, so the best buy stands at the last price and the best sell one tick above
    // it: at 1000 the sells run from 1005 to 1001 and the buys from 1000 to 996.
    for (int level = 0; level < kBookLevels; ++level)
        body.i32(ifTraded(price - level * kTick)).i32(ifTraded(30 * level + 11));
}

std::vector<uint8_t> securityDynamic(const Security& security)
{
    const int32_t average = security.latest().average;
    const int32_t added = security.traded() ? kAddedPosition : 0;
    AnswerBody body;
    body.i8(security.futures() ? 1 : 0);
    body.i32(lastPrice(security)).i32(security.open()).i32(security.high()).i32(security.low());
    body.i32(totalVolume(security)).i32(security.amount).i32(totalVolume(security) / 100 * 48);
    body.i32(lastTrade(security)).i32(average);
    // These three fields are present for futures alone; the flag byte at the front of the body
    // tells the reader whether to expect them.
    if (security.futures())
        body.i32(average).i32(security.position + added).i32(added);
    body.i16(115);
    appendBook(body, security);
    return body.bytes();
}

// The order book alone, after the previous close; an index has none.
std::vector<uint8_t> orderBook(const Security& security)
{
    AnswerBody body;
    body.i32(security.lastclose);
    if (security.type == 0)
        body.i16(0);
    else
        appendBook(body, security);
    return body.bytes();
}

// The builder is a template argument, so the lambda captures nothing. A code that finds no
// security still gets a reply, with an empty body.
template <std::vector<uint8_t> (*Make)(const Security&)> QuoteServer::Handler answerWith()
{
    return [](const QuoteRequest& request) -> std::vector<QuoteReply> {
        const Security* security =
            PlausibleMarket::shared().find(RequestFields(request.body).code());
        return {QuoteReply::answer(request, security ? Make(*security) : std::vector<uint8_t>())};
    };
}

}  // namespace

void installQuoteAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kDynamic, answerWith<dynamicQuote>());
    server.setHandler(MessageType::kOrderBook, answerWith<orderBook>());
    server.setHandler(
        MessageType::kSecurityStatic, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            // The search goes first. If it returns matches, they go out as a kSecurityQuery packet
            // under the request's tag; otherwise the request is handled as plain static data for
            // the code.
            const std::string code = RequestFields(request.body).code();
            if (const std::optional<std::vector<uint8_t>> matches = searchMatches(code))
                return {QuoteReply::packet(request.tag, MessageType::kSecurityQuery, 0, *matches)};
            return answerWith<staticData>()(request);
        });
    server.setHandler(MessageType::kSecurityDynamic, answerWith<securityDynamic>());
}
