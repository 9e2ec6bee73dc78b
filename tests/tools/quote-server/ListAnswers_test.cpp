/*
 * Asks a quote server for one list sorted by price, in both directions, and checks the order of
 * the rows that come back. Each call of sharesByPrice runs its own server, sends one request and
 * walks the answer's body with AnswerReader, whose position moves on with each field read. Prices
 * are turned from scaled integers into values before they are compared.
 */
#include "quote-server/answers/ListAnswers.h"

#include "Protocol/MessageType.h"
#include "Protocol/QuoteList.h"
#include "quote-server/QuoteServer.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 7;
constexpr uint8_t kPriceSort = 4;
constexpr uint8_t kLargestFirst = 0;
constexpr uint8_t kSmallestFirst = 1;

// The head of an answer row: what every list carries before its column groups.
struct PricedRow {
    std::string code;
    int digits = 0;
    double price = 0;
};

class AnswerReader {
public:
    explicit AnswerReader(const std::vector<uint8_t>& bytes)
        : bytes_(bytes)
    {
    }
    // Reads a little-endian signed integer of 1 to 8 bytes; bytes past the end count as 0.
    // Shifting the value to the top of 64 bits and back extends its sign: FE FF with width 2 gives
    // 0xFFFE, then -2.
    int64_t integer(int width)
    {
        uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= uint64_t(at_ < bytes_.size() ? bytes_[at_++] : 0) << (8 * i);
        const int bits = 8 * width;
        return int64_t(value << (64 - bits)) >> (64 - bits);
    }
    std::string text()
    {
        const size_t length = size_t(integer(2));
        std::string value(bytes_.begin() + std::ptrdiff_t(at_),
            bytes_.begin() + std::ptrdiff_t(std::min(at_ + length, bytes_.size())));
        at_ += length;
        return value;
    }

private:
    // Not owned: the vector must outlive the reader.
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

// The rows of the market's share list (no column groups), sorted by price in the direction.
std::vector<PricedRow> sharesByPrice(uint8_t direction)
{
    QuoteServer server;
    installListAnswers(server);
    RawSocketClient client;
    if (!server.start() || !client.connectTo(server.port()))
        return {};
    const uint16_t list = QuoteList::kShares;
    // Sent as its low byte and a fixed 0, so it must stay below 256.
    const uint16_t rowsAsked = 100;
    client.send(RawSocketClient::request(1, MessageType::kQuoteList, 0,
        {uint8_t(list), uint8_t(list >> 8), 0, 0, kPriceSort, direction, 0, 0, uint8_t(rowsAsked),
            0}));
    const std::vector<uint8_t> header = client.receive(kHeaderSize);
    if (header.size() != kHeaderSize)
        return {};
    // The length is in header bytes 5 and 6, low byte first: 23 01 means 0x0123, or 291.
    const std::vector<uint8_t> body = client.receive(size_t(header[5] | header[6] << 8));
    AnswerReader answer(body);
    // Fields that are not needed are still read, since skipping one would shift all that follow.
    answer.integer(2);  // list
    answer.integer(2);  // mask
    answer.integer(2);  // total
    std::vector<PricedRow> rows(size_t(answer.integer(2)));
    for (PricedRow& row : rows) {
        row.code = answer.text();
        answer.text();  // name
        row.digits = int(answer.integer(1));
        answer.integer(1);  // kind
        answer.integer(4);  // last close
        answer.integer(4);  // open
        // With 3 digits 32596 becomes 32.596, with 2 digits 15215 becomes 152.15; as raw integers
        // the two would sort the other way round.
        row.price = double(answer.integer(4)) / std::pow(10.0, row.digits);
        for (int rest = 0; rest < 3; ++rest)  // high, low, amount
            answer.integer(4);
    }
    return rows;
}

}  // namespace

// Prices are compared by value, whatever number of decimals each security's scaled integer
// carries: a three-decimal 32.596 sorts below a two-decimal 152.15.
TEST(ListAnswers, SortsPricesByValueAcrossDecimalDigits)
{
    for (const uint8_t direction : {kLargestFirst, kSmallestFirst}) {
        const std::vector<PricedRow> rows = sharesByPrice(direction);
        // A failed connection gives no rows, and the loop over neighbours would then pass without
        // comparing anything.
        ASSERT_GT(rows.size(), 2u) << int(direction);
        std::set<int> digits;
        for (const PricedRow& row : rows)
            digits.insert(row.digits);
        // If all rows had the same decimals, sorting the raw integers would give the same order
        // and the test would prove nothing.
        EXPECT_GT(digits.size(), 1u) << "the list mixes securities of different decimals";
        for (size_t i = 1; i < rows.size(); ++i) {
            const PricedRow& before = rows[i - 1];
            const PricedRow& after = rows[i];
            if (direction == kLargestFirst)
                EXPECT_GE(before.price, after.price) << before.code << " before " << after.code;
            else
                EXPECT_LE(before.price, after.price) << before.code << " before " << after.code;
        }
    }
}
