/*
 * Sums up the two main indexes, either as the breadth of one exchange or as a short bar showing
 * both. Breadth mixes two sources: fixed exchange totals, split into rising and falling by the
 * index's own change, and average prices taken from the shares the simulated market lists. The bar
 * copies its figures straight from the indexes. Both answers read the shared market and change
 * nothing.
 */
#include "quote-server/answers/IndexAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using Security = PlausibleMarket::Security;

// What the small market does not list: how many shares each exchange has and what they are worth.
struct Exchange {
    std::string_view prefix;
    int listed;
    int32_t tradableValue;
    int32_t totalValue;
};

// The order matters: the breadth handler pairs entry 0 with the Shanghai index and entry 1 with
// the Shenzhen index.
constexpr Exchange kExchanges[] = {
    {"SH", 950, 1562300, 1985400},
    {"SZ", 1450, 523100, 781200},
};

// Removes the security's own decimal scaling, so 1234 with two digits becomes 12.34 and prices of
// different precision can be added.
double lastPrice(const Security& security)
{
    return security.latest().price / std::pow(10.0, security.digits);
}

// The shares of the exchange rise and fall with its index; their average prices come from the
// shares the market lists there. Before the open none has moved.
std::vector<uint8_t> breadth(const Security& index, const Exchange& exchange)
{
    const double change = double(index.change()) / index.lastclose;
    // An unchanged index splits the movers evenly; each percent shifts the split by 25 points, up
    // to 95 to 5 at 1.8%.
    const double risingShare = std::clamp(0.5 + change * 25.0, 0.05, 0.95);
    // One share in 25 stands still on a traded day. For 950 listed that leaves 912 movers, of
    // which about 684 rise when the index gains 1%.
    const int unchanged = index.traded() ? exchange.listed / 25 : exchange.listed;
    const int rising = int((exchange.listed - unchanged) * risingShare);
    double sum = 0, weighted = 0, volume = 0;
    int shares = 0;
    for (const Security& security : PlausibleMarket::shared().securities()) {
        if (security.type == 0 || !security.code.starts_with(exchange.prefix))
            continue;
        ++shares;
        sum += lastPrice(security);
        weighted += lastPrice(security) * security.latest().volume;
        volume += security.latest().volume;
    }
    AnswerBody body;
    // Falling is what remains after the other two, so the three counts add up to the number listed
    // despite the truncation.
    body.i16(int16_t(rising))
        .i16(int16_t(unchanged))
        .i16(int16_t(exchange.listed - unchanged - rising));
    // The plain mean, then the mean weighted by volume, both in hundredths; each is 0 when it has
    // nothing to divide by.
    body.i32(shares ? int32_t(std::lround(sum / shares * 100)) : 0);
    body.i32(volume > 0 ? int32_t(std::lround(weighted / volume * 100)) : 0);
    body.i32(exchange.tradableValue).i32(exchange.totalValue);
    return body.bytes();
}

std::vector<uint8_t> indexBar()
{
    const PlausibleMarket& market = PlausibleMarket::shared();
    AnswerBody body;
    // The count written first must match the number of indexes in the loop below.
    body.i16(2);
    for (const Security* index : {&market.shanghaiIndex(), &market.shenzhenIndex()}) {
        body.text(index->name).i8(index->digits).i32(index->latest().price).i32(index->lastclose);
        body.i32(index->amount);
    }
    return body.bytes();
}

}  // namespace

void installIndexAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kUpDown, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const PlausibleMarket& market = PlausibleMarket::shared();
            const std::string code = RequestFields(request.body).code();
            for (size_t i = 0; i < std::size(kExchanges); ++i) {
                const Security& index = i == 0 ? market.shanghaiIndex() : market.shenzhenIndex();
                if (code == index.code)
                    return {QuoteReply::answer(request, breadth(index, kExchanges[i]))};
            }
            // A code that is neither main index still gets a reply, with an empty body.
            return {QuoteReply::answer(request, {})};
        });
    server.setHandler(
        MessageType::kIndexBar, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, indexBar())};
        });
}
