/*
 * Answers two requests about the Shanghai and Shenzhen indexes from the shared simulated market.
 * The table request condenses each index into one row of figures, takes both rows' market value as
 * the base for the weights, and only then cuts out the page asked for. The count request turns the
 * index's minute prices into one signed byte each. Nothing is kept between requests, so an
 * incremental request has to say how many minutes the client holds.
 */
#include "quote-server/answers/ImportantIndexAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using Security = PlausibleMarket::Security;
// Compared with the request's tag shifted right by six bits; with another value there the whole
// day is sent.
constexpr int kIncremental = 1;

// What a trading day does not tell of a share: its capital and its yearly profit, both in
// hundredths of 100 million (shares and yuan).
struct Fundamentals {
    std::string_view code;
    int64_t capital;
    int64_t profit;
};

// Only shares with a row here count as samples, so adding a row changes the sample count, means,
// market value and weights of its index.
constexpr Fundamentals kFundamentals[] = {
    {"SH600000", 18653, 27200},
    {"SH600519", 1038, 8760},
    {"SH601318", 7916, 20000},
    {"SZ000001", 5123, 10300},
    {"SZ000858", 3796, 6200},
};

const Fundamentals* fundamentalsOf(const Security& share)
{
    for (const Fundamentals& f : kFundamentals) {
        if (f.code == share.code)
            return &f;
    }
    // A null result makes figuresOf skip the security, which also keeps the indexes themselves out
    // of their own samples.
    return nullptr;
}

struct IndexFigures {
    const Security* index;
    int16_t samples = 0;
    int64_t samplePrice = 0;  // mean latest price of the samples
    int64_t meanCapital = 0;  // hundredths of 100 million shares
    int64_t marketValue = 0;  // hundredths of 100 million yuan
    int64_t profit = 0;
};

// The samples of an index are the shares of its market.
IndexFigures figuresOf(const Security& index)
{
    IndexFigures figures{&index};
    // The two-letter exchange prefix, such as SH, ties a share to its index.
    const std::string market = index.code.substr(0, 2);
    int64_t prices = 0, capital = 0;
    for (const Security& share : PlausibleMarket::shared().securities()) {
        const Fundamentals* f = fundamentalsOf(share);
        if (!f || !share.code.starts_with(market))
            continue;
        ++figures.samples;
        prices += share.latest().price;
        capital += f->capital;
        // Capital in hundredths times a price in hundredths carries a factor of 10,000, and
        // dividing by 100 brings it back to hundredths: 1038 * 150000 / 100 = 1557000, or
        // 15,570.00 of the 100 million yuan units.
        figures.marketValue += f->capital * share.latest().price / 100;
        figures.profit += f->profit;
    }
    // Without samples the means stay 0 instead of dividing by zero.
    if (figures.samples > 0) {
        figures.samplePrice = prices / figures.samples;
        figures.meanCapital = capital / figures.samples;
    }
    return figures;
}

// The weight of each index is its share of the market value of both.
std::vector<uint8_t> importantIndexes(const std::vector<uint8_t>& request)
{
    const PlausibleMarket& market = PlausibleMarket::shared();
    const IndexFigures rows[] = {
        figuresOf(market.shanghaiIndex()), figuresOf(market.shenzhenIndex())};
    // Summed over both rows before paging, so a weight does not depend on the page requested.
    int64_t allValue = 0;
    for (const IndexFigures& row : rows)
        allValue += row.marketValue;
    const std::size_t total = std::size(rows);
    const RequestFields fields(request);
    // Both limits are clamped to the two rows: position 1 with count 5 gives one row, position 7
    // gives none.
    const std::size_t pos = std::min(total, std::size_t(fields.u16At(0)));
    const std::size_t count = std::min(total - pos, std::size_t(fields.u16At(2)));
    AnswerBody body;
    body.i16(int16_t(total)).i16(int16_t(count));
    for (std::size_t i = pos; i < pos + count; ++i) {
        const IndexFigures& row = rows[i];
        const Security& index = *row.index;
        body.text(index.code)
            .i16(row.samples)
            .i32(index.latest().price)
            .i32(int32_t(row.samplePrice));
        body.i32(int32_t(row.meanCapital))
            .i32(index.latest().average)
            .i32(int32_t(row.marketValue));
        // The weight in hundredths of a percent, multiplied before the integer division so that
        // the fraction survives. Truncation can leave the two weights adding up to 9999.
        body.i32(int32_t(allValue > 0 ? row.marketValue * 10000 / allValue : 0));
        // Market value and profit share a unit, so their quotient is a plain whole ratio, 0
        // without profit. The closing number is the row's place in the full table, not on the
        // page.
        body.i32(int32_t(row.profit > 0 ? row.marketValue / row.profit : 0)).i16(int16_t(i + 1));
    }
    return body.bytes();
}

// Rising stocks outweigh falling ones as far as the index has risen since the close.
int8_t upDownCount(const Security& index, const PlausibleMarket::Minute& minute)
{
    const double change = double(minute.price - index.lastclose) / index.lastclose;
    // A change of 1% gives 60, and from 2% either way the value stays at 120, which keeps it
    // within a signed byte.
    return int8_t(std::clamp<long>(std::lround(change * 6000), -120, 120));
}

std::vector<uint8_t> upDownCounts(const QuoteRequest& request)
{
    const RequestFields fields(request.body);
    const std::string code = fields.code();
    const PlausibleMarket& market = PlausibleMarket::shared();
    const Security* index = code == market.shanghaiIndex().code ? &market.shanghaiIndex()
        : code == market.shenzhenIndex().code                   ? &market.shenzhenIndex()
                                                                : nullptr;
    if (!index)
        return {};
    const auto minutes = int32_t(index->day.size());
    int32_t first = 0;
    if (request.tag >> 6 == kIncremental) {
        // The count of minutes held follows the code, which takes two bytes more than its
        // characters. A client holding 100 starts at offset 99 and so gets its last value again; 0
        // held is clamped to the start of the day, and a count beyond the day yields no values.
        const auto held = int16_t(fields.u16At(2 + code.size()));
        first = std::clamp<int32_t>(held - 1, 0, minutes);
    }
    AnswerBody body;
    body.i16(int16_t(minutes - first));
    for (int32_t i = first; i < minutes; ++i)
        body.i8(upDownCount(*index, index->day[std::size_t(i)]));
    return body.bytes();
}

}  // namespace

void installImportantIndexAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kImportantIndex, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, importantIndexes(request.body))};
        });
    // The whole request is passed on here, since the tag decides between the full and the
    // incremental answer.
    server.setHandler(
        MessageType::kUpDownCounts, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, upDownCounts(request))};
        });
}
