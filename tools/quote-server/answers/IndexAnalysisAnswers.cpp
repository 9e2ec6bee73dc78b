/*
 * Breaks a market's movement down to its shares, in two independent answers built on the same
 * share list. One splits the index's change among the shares, sorts the result and cuts a page
 * from the front; the other merges the shares' large trades by time and cuts a window counted from
 * the end. Both compute all their rows anew for each request before cutting, and both clamp
 * position and count to the rows there are.
 */
#include "quote-server/answers/IndexAnalysisAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/Level2Figures.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <string>

namespace {

using Security = PlausibleMarket::Security;

// Type 0 marks an index, so indexes and futures are left out. The pointers refer to entries of the
// shared market, not to copies.
std::vector<const Security*> sharesOf(const std::string& market)
{
    std::vector<const Security*> shares;
    for (const Security& security : PlausibleMarket::shared().securities()) {
        if (security.type != 0 && !security.futures() && security.code.starts_with(market))
            shares.push_back(&security);
    }
    return shares;
}

// Anything other than SZ falls back to the Shanghai index, so the result is never null.
const Security* indexOf(const std::string& market)
{
    const PlausibleMarket& plausible = PlausibleMarket::shared();
    return market == "SZ" ? &plausible.shenzhenIndex() : &plausible.shanghaiIndex();
}

struct Contribution {
    const Security* share;
    int32_t points;  // hundredths of an index point
    int16_t rate;    // change rate in hundredths of a percent
};

// Each share moves the index by its change weighted by its turnover; the contributions add up
// to the index's own change.
std::vector<Contribution> contributions(const std::string& market)
{
    const std::vector<const Security*> shares = sharesOf(market);
    const Security& index = *indexOf(market);
    const double indexChange = index.change();
    // The sum of turnover times relative change is the divisor that makes the parts add up to 1,
    // so it must be complete before the first row is built.
    double weighted = 0;
    for (const Security* share : shares)
        weighted += double(share->amount) * share->change() / share->lastclose;
    std::vector<Contribution> rows;
    for (const Security* share : shares) {
        const double change = double(share->change()) / share->lastclose;
        // With turnovers of 300 and 100 and changes of +1% and -1%, the sum is 2 and the parts are
        // 1.5 and -0.5; an index change of 40 then splits into 60 and -20. A sum of 0 gives every
        // share 0 points.
        const double part = weighted != 0 ? double(share->amount) * change / weighted : 0;
        // Points and rate are truncated toward zero, so the rounded points may miss the index's
        // change by a little. A change of 0.0123 becomes a rate of 123.
        rows.push_back({share, int32_t(indexChange * part), int16_t(change * 10000)});
    }
    return rows;
}

// The body: the market's two letters, the sort flag (1: the largest contribution first), the
// first row and the number of rows.
std::vector<uint8_t> contributionPage(const std::vector<uint8_t>& request)
{
    // Two letters, one flag byte and two 16-bit words make 7 bytes; the check must come before the
    // market is read from the body.
    if (request.size() < 7)
        return {};
    const std::string market(request.begin(), request.begin() + 2);
    std::vector<Contribution> rows = contributions(market);
    const bool largestFirst = request[2] == 1;
    std::sort(
        rows.begin(), rows.end(), [largestFirst](const Contribution& a, const Contribution& b) {
            // Any flag but 1 sorts ascending, which puts the strongest negative contributions
            // first.
            return largestFirst ? a.points > b.points : a.points < b.points;
        });
    const RequestFields fields(request);
    const std::size_t pos = std::min(rows.size(), std::size_t(fields.u16At(3)));
    const std::size_t count = std::min(rows.size() - pos, std::size_t(fields.u16At(5)));
    AnswerBody body;
    body.i16(int16_t(count));
    for (std::size_t i = pos; i < pos + count; ++i)
        body.text(rows[i].share->code)
            .text(rows[i].share->name)
            .i32(rows[i].points)
            .i16(rows[i].rate);
    return body.bytes();
}

// The large trades of the market's shares, oldest first, from the window counted back from the
// latest (position 0); the leading word is the number of trades there are.
std::vector<uint8_t> largeOrders(const std::vector<uint8_t>& request)
{
    const RequestFields fields(request);
    const std::string market = fields.code();
    // Keeps the share beside its trade, because the merged list no longer shows whose trade it is.
    struct Row {
        const Security* share;
        Level2Figures::Trade trade;
    };
    std::vector<Row> rows;
    for (const Security* share : sharesOf(market)) {
        for (const Level2Figures::Trade& trade : Level2Figures::largeTrades(*share))
            rows.push_back({share, trade});
    }
    // The stable sort keeps trades of the same time in the order they were gathered, so windows
    // fetched one after another line up.
    std::stable_sort(rows.begin(), rows.end(),
        [](const Row& a, const Row& b) { return a.trade.time < b.trade.time; });
    // The window's two words start after the code and the two bytes that precede it.
    const std::size_t at = 2 + market.size();
    const std::size_t pos = std::min(rows.size(), std::size_t(fields.u16At(at)));
    const std::size_t newest = rows.size() - pos;
    // With 50 trades, position 10 and count 20, newest is 40 and oldest 20, so rows 20 to 39 go
    // out. Limiting the count to newest keeps the unsigned subtraction from wrapping at the start
    // of the list.
    const std::size_t oldest = newest - std::min(newest, std::size_t(fields.u16At(at + 2)));
    AnswerBody body;
    // The total is capped at 32767, the largest value a signed 16-bit word holds; the second word
    // counts the trades actually sent.
    body.i16(int16_t(std::min<std::size_t>(rows.size(), 32767))).i16(int16_t(newest - oldest));
    for (std::size_t i = oldest; i < newest; ++i) {
        const Row& row = rows[i];
        body.text(row.share->code)
            .text(row.share->name)
            .i8(row.trade.kind)
            .i16(row.trade.time)
            .i32(row.trade.volume);
    }
    return body.bytes();
}

}  // namespace

void installIndexAnalysisAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kIndexContribution,
        [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, contributionPage(request.body))};
        });
    server.setHandler(
        MessageType::kIndexBigInfo, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, largeOrders(request.body))};
        });
}
