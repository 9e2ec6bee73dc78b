/*
 * Answers quote list requests with rows of securities, built in full as ListRow and then written
 * only in the columns the request's mask names. A request either carries codes, answered in its
 * own order by codeListAnswer, or names a list, which pageAnswer gathers, sorts and cuts to the
 * page asked for. Rows come from the market's trading day, from a few fixed global indexes, or
 * from numbers derived from the code alone. Both ways end in listAnswer, which writes the counts
 * and the rows.
 */
#include "quote-server/answers/ListAnswers.h"

#include "Protocol/MessageType.h"
#include "Protocol/QuoteList.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Security = PlausibleMarket::Security;
using namespace QuoteList;

constexpr uint16_t kShanghaiAShares = 11;
// The market's Shenzhen shares alone: a list shorter than a page.
constexpr uint16_t kShenzhenAShares = 21;
// Compared with the request tag shifted right by 6; a match means the body carries codes instead
// of a page.
constexpr int kNameListKind = 2;

// Everything a list row can carry, whichever columns a request asks for.
struct ListRow {
    // The defaults matter: a column its maker leaves alone is still sent when the mask asks for
    // it, as 0 or as the value given here. Type 0 is an index, which the global indexes rely on.
    std::string code, name;
    int8_t digits = 2, type = 0;
    int32_t lastclose = 0, open = 0, price = 0, high = 0, low = 0, amount = 0;
    int16_t unit = 100;
    int32_t vol = 0, sellvol = 0, lastTrade = 0;
    int16_t volumeRatio = 0, turnover = 0, riseSpeed = 0, orderRatio = 0;
    int8_t bulletins = 0;
    int32_t pe = 0, pb = 0, sellOne = 0, buyOne = 0;
    int32_t change7 = 0, turnover7 = 0, change30 = 0, turnover30 = 0;
    int16_t ddx = 0, ddy = 0;
    int32_t ddz = 0, ddx60 = 0, ddy60 = 0;
    int8_t redDays = 0, redRun = 0;
    int16_t sectorId = 0;  // rows of the sector index list only
};

// What a list of the small market cannot derive from a trading day comes from its code, so the
// same security always tells the same story.
int codeSeed(std::string_view code)
{
    // The sum is unsigned so that it may wrap, and each character goes in as an unsigned byte so
    // that the result does not depend on the sign of char. The mask keeps the seed in 0 to 32767,
    // so its remainders below are never negative.
    uint32_t seed = 0;
    for (const char c : code)
        seed = seed * 31 + uint8_t(c);
    return int(seed & 0x7FFF);
}

int32_t changeOf(int32_t price, int32_t reference)
{
    // In hundredths of a percent: 1050 against 1000 gives 500, which is 5 percent. The product is
    // taken in 64 bits because index prices times 10000 pass 32 bits. Without a reference price
    // the change is 0.
    return reference > 0 ? int32_t(int64_t(price - reference) * 10000 / reference) : 0;
}

// Before the open a row tells only what earlier days did: the day's prices, volumes and book,
// and the figures made from them, are 0.
ListRow beforeTheOpen(ListRow row)
{
    // The last close, the valuation, the 7 and 30 columns and the DDX group stay as they were
    // built.
    row.open = row.price = row.high = row.low = row.amount = 0;
    row.vol = row.sellvol = row.lastTrade = 0;
    row.volumeRatio = row.turnover = row.riseSpeed = row.orderRatio = 0;
    row.sellOne = row.buyOne = 0;
    return row;
}

ListRow tradedRowOf(const Security& security)
{
    const bool index = security.type == 0;
    const int seed = codeSeed(security.code);
    const std::vector<PlausibleMarket::Minute>& day = security.day;
    const size_t n = day.size();
    ListRow row;
    row.code = security.code;
    row.name = security.name;
    row.digits = security.digits;
    row.type = security.type;
    row.lastclose = security.lastclose;
    row.open = security.open();
    row.price = security.latest().price;
    row.high = security.high();
    row.low = security.low();
    row.amount = security.amount;
    row.unit = security.unit;
    row.vol = security.latest().volume;
    row.sellvol = row.vol / 100 * 48;  // the dynamic quote's inner volume
    // The points hold running volumes, so the last trade is the last total less the one before it;
    // with a single point the whole volume is that trade.
    row.lastTrade = n < 2 ? row.vol : day[n - 1].volume - day[n - 2].volume;
    row.volumeRatio = int16_t(70 + seed % 90);
    int32_t change = 0;
    if (n > 0) {
        // Compares the last point with the one five before it: of 10 points, index 9 with index 4.
        // A day of five points or fewer is measured from its first.
        row.riseSpeed = int16_t(changeOf(day.back().price, day[n > 5 ? n - 6 : 0].price));
        change = changeOf(row.price, row.lastclose);
    }
    // The day's change is multiplied up and then shifted by the seed, here by -150 to 149, so
    // securities with equal changes still differ. With no points the change is 0 and the shift
    // alone remains.
    row.change7 = change * 3 + seed % 300 - 150;
    row.change30 = change * 7 + seed % 900 - 450;
    // An index ends here, so its turnover, order ratio, valuation, best orders and DDX columns
    // stay 0.
    if (index)
        return row;
    row.turnover = int16_t(40 + seed % 400);
    row.orderRatio = 1834;  // as the dynamic quote and its book tell
    row.bulletins = int8_t(seed % 3);
    row.pe = 600 + seed % 4000 * 9;
    row.pb = 80 + seed % 500;
    row.sellOne = 27;  // the book's best levels
    row.buyOne = 11;
    row.turnover7 = row.turnover * 6;
    row.turnover30 = row.turnover * 24;
    // From -1000 to 1000; the other DDX and DDY columns are multiples or halves of this one, so
    // they agree in sign.
    row.ddx = int16_t(seed % 2001 - 1000);
    row.ddy = int16_t(row.ddx / 2);
    row.ddz = row.ddx * 12;
    row.ddx60 = row.ddx * 3;
    row.ddy60 = row.ddy * 3;
    row.redDays = int8_t(seed % 11);
    // A run of red days cannot be longer than the number of red days, hence the smaller of the
    // two.
    row.redRun = int8_t(std::min(row.redDays, int8_t(seed % 5)));
    return row;
}

ListRow rowOf(const Security& security)
{
    // The row is built first and cleared afterwards, so tradedRowOf also runs for a security
    // without trades and must cope with an empty day.
    const ListRow row = tradedRowOf(security);
    return security.traded() ? row : beforeTheOpen(row);
}

ListRow globalIndex(
    const char* code, const char* name, int32_t lastclose, int32_t price, int32_t amount)
{
    ListRow row;
    row.code = code;
    row.name = name;
    row.lastclose = lastclose;
    // The open lies a quarter of the way from the last close to the price, and the high and low
    // are pushed outside both. For 2031852 and 2045617 the open is 2035293, the high 2055776 and
    // the low 2023725. These rows are not cleared before the open.
    row.open = lastclose + (price - lastclose) / 4;
    row.price = price;
    row.high = std::max(price, lastclose) + lastclose / 200;
    row.low = std::min(price, lastclose) - lastclose / 250;
    row.amount = amount;
    row.change7 = changeOf(price, lastclose) * 2;
    row.change30 = changeOf(price, lastclose) * 5;
    return row;
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything. The rows
// keep the market's order.
std::vector<ListRow> rowsWhere(bool (*keep)(const Security&))
{
    std::vector<ListRow> rows;
    for (const Security& security : PlausibleMarket::shared().securities()) {
        if (keep(security))
            rows.push_back(rowOf(security));
    }
    return rows;
}

std::vector<ListRow> globalIndexes()
{
    return {globalIndex("IXDJI", "道琼斯", 1282430, 1291075, 0),
        globalIndex("IXIXIC", "纳斯达克", 294630, 292818, 0),
        globalIndex("IXHSI", "恒生指数", 2031852, 2045617, 4856000)};
}

// Declared ahead because growthBoardRow calls it.
ListRow boardRow(std::string code, std::string name);

// The growth board: shares the small market does not trade, listed only by code (SZ300000 to
// SZ300199), enough to fill own-stock lists longer than a page of the client's window.
std::optional<ListRow> growthBoardRow(std::string_view code)
{
    constexpr std::string_view kPrefix = "SZ300";
    constexpr int kListed = 200;
    // Eight characters less the prefix of five leave three digits, so the number stays below 1000.
    // SZ300015 gives 15 and is listed; SZ300200 gives 200 and is refused.
    if (code.size() != 8 || code.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    int number = 0;
    for (const char digit : code.substr(kPrefix.size())) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number >= kListed)
        return std::nullopt;
    return boardRow(std::string(code), "创业" + std::to_string(number));
}

std::optional<ListRow> rowByCode(std::string_view code)
{
    // The traded securities come first, so a code the market trades gets its real row even if it
    // would also fit the growth board. A code that none of the three sources knows gives no row.
    for (const Security& security : PlausibleMarket::shared().securities()) {
        if (security.code == code)
            return rowOf(security);
    }
    for (const ListRow& row : globalIndexes()) {
        if (row.code == code)
            return row;
    }
    return growthBoardRow(code);
}

// A listed share the small market does not trade: its quote told by its code alone.
ListRow boardRow(std::string code, std::string name)
{
    // The seed must be taken before the code is moved into the row.
    const int seed = codeSeed(code);
    ListRow row;
    row.code = std::move(code);
    row.name = std::move(name);
    row.type = 3;
    row.lastclose = 500 + seed % 3000;
    // At most 60 away from a last close of at least 500, so the price stays positive.
    row.price = row.lastclose + seed % 121 - 60;
    row.open = row.lastclose + seed % 41 - 20;
    // The last close counts towards the high and the low too, so both enclose it as well as the
    // open and the price.
    row.high = std::max({row.price, row.open, row.lastclose}) + seed % 17;
    row.low = std::min({row.price, row.open, row.lastclose}) - seed % 13;
    row.vol = 20000 + seed * 37;
    // Dividing by 100 before multiplying keeps the product within 32 bits: the largest volume here
    // is about 1.2 million and the highest price 3559.
    row.amount = row.vol / 100 * row.price / 10;
    row.sellvol = row.vol / 100 * 51;
    row.volumeRatio = int16_t(60 + seed % 120);
    row.turnover = int16_t(30 + seed % 500);
    row.riseSpeed = int16_t(seed % 81 - 40);
    row.orderRatio = int16_t(seed % 4001 - 2000);
    row.pe = 800 + seed % 3000 * 7;
    row.pb = 90 + seed % 400;
    // There is no trading day of its own to ask, so the opening of the whole market decides
    // whether the row is cleared.
    return PlausibleMarket::shared().hasOpened() ? row : beforeTheOpen(row);
}

// The market's Shanghai shares, then listed shares of names made from two short tables.
std::vector<ListRow> shanghaiAShares()
{
    static constexpr const char* kPlaces[] = {
        "华东", "南方", "中原", "北海", "西部", "东方", "长江", "黄河", "金陵"};
    static constexpr const char* kTrades[] = {"实业", "科技", "电力", "化工", "钢铁"};
    std::vector<ListRow> rows = rowsWhere([](const Security& s) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        return s.type != 0 && !s.futures() && s.code.rfind("SH", 0) == 0;
    });
    // Fills the list up to the length the market sets and adds nothing if its own shares reach it.
    // The places change fastest: i = 10 takes place 1 and trade 1, with the code SH601120. Nine
    // places and five trades give 45 names, so no more than 45 rows may be added.
    for (size_t i = 0; rows.size() < PlausibleMarket::shared().shanghaiListRows(); ++i) {
        const std::string name =
            std::string(kPlaces[i % std::size(kPlaces)]) + kTrades[i / std::size(kPlaces)];
        rows.push_back(boardRow("SH6011" + std::to_string(10 + i), name));
    }
    return rows;
}

// One row a sector, priced as a board of its own, naming the list of its members.
std::vector<ListRow> sectorIndexes()
{
    std::vector<ListRow> rows;
    for (const PlausibleMarket::Sector& sector : PlausibleMarket::shared().sectors()) {
        rows.push_back(boardRow(sector.code, sector.name));
        // This is the number marketRows compares with the list asked for, so a client can send it
        // back to get the members.
        rows.back().sectorId = int16_t(sector.id);
    }
    return rows;
}

// No value means the list is unknown, which pageAnswer answers with an empty body; a known list
// without rows still gets its counts.
std::optional<std::vector<ListRow>> marketRows(uint16_t list)
{
    if (list == kShanghaiAShares)
        return shanghaiAShares();
    if (list == kShenzhenAShares)
        return rowsWhere([](const Security& s) { return s.share() && s.code.rfind("SZ", 0) == 0; });
    if (list == kShares)
        return rowsWhere([](const Security& s) { return s.type != 0 && !s.futures(); });
    if (list == kNationalIndexes)
        return rowsWhere([](const Security& s) { return s.type == 0; });
    if (list == kGlobalIndexes)
        return globalIndexes();
    if (list == kSectorIndexes)
        return sectorIndexes();
    // Any other number is looked up among the sector ids, after the fixed lists, which therefore
    // win if a number is in both.
    for (const PlausibleMarket::Sector& sector : PlausibleMarket::shared().sectors()) {
        if (sector.id != list)
            continue;
        std::vector<ListRow> rows;
        // Every member must be a code rowByCode knows, because its row is taken without a test.
        for (const std::string& code : sector.members)
            rows.push_back(*rowByCode(code));
        return rows;
    }
    return std::nullopt;
}

// The key of a sort column; none for a column the server does not sort by.
std::optional<double> sortKey(const ListRow& row, int sortId)
{
    switch (sortId) {
    case 1: return row.lastclose > 0 ? double(row.price - row.lastclose) / row.lastclose : 0.0;
    case 2: return row.vol;
    case 3: return row.amount;
    // Prices are whole numbers with differing decimals, so 2045617 with 2 digits sorts as 20456.17
    // and 1234 with 3 digits as 1.234.
    case 4: return row.price / std::pow(10.0, row.digits);  // scaled by the row's own decimals
    case 5: return row.change7;
    case 6: return row.turnover7;
    case 7: return row.change30;
    case 8: return row.turnover30;
    case 10: return row.ddx;
    case 11: return row.ddy;
    case 12: return row.ddz;
    case 13: return row.ddx60;
    case 14: return row.ddy60;
    case 15: return row.redDays;
    case 16: return row.redRun;
    case 25: return row.riseSpeed;  // the five-minute rise
    default: return std::nullopt;
    }
}

// Direction 0 puts the largest value first, but the codes in ascending order.
void sortRows(std::vector<ListRow>& rows, int sortId, int direction)
{
    const bool largestFirst = direction == 0;
    // Codes are text and have no numeric key, so they are compared here and sortKey knows no
    // column 9.
    if (sortId == 9) {
        std::stable_sort(
            rows.begin(), rows.end(), [largestFirst](const ListRow& a, const ListRow& b) {
                return largestFirst ? a.code < b.code : b.code < a.code;
            });
        return;
    }
    // Whether a key exists depends on the column alone, so one try with an empty row settles it
    // for all rows and the comparisons below can use the keys unchecked. An unknown column leaves
    // the list in its own order.
    if (!sortKey(ListRow{}, sortId))
        return;
    // A stable sort keeps equal rows in list order, so pages fetched one after another fit
    // together while the values stay the same.
    std::stable_sort(
        rows.begin(), rows.end(), [sortId, largestFirst](const ListRow& a, const ListRow& b) {
            return largestFirst ? *sortKey(a, sortId) > *sortKey(b, sortId)
                                : *sortKey(a, sortId) < *sortKey(b, sortId);
        });
}

void writeHead(AnswerBody& body, const ListRow& row)
{
    body.text(row.code).text(row.name).i8(row.digits).i8(row.type);
    body.i32(row.lastclose).i32(row.open).i32(row.price).i32(row.high).i32(row.low).i32(row.amount);
}

void writeMarketRow(AnswerBody& body, uint16_t list, const ListRow& row, uint16_t mask)
{
    writeHead(body, row);
    // The sector id follows the head whatever the mask says. The groups after it carry no marks of
    // their own, so their order here is part of the format and a reader needs the mask to tell
    // them apart.
    if (list == kSectorIndexes)
        body.i16(row.sectorId);
    if (mask & kVolume)
        body.i16(row.unit).i32(row.vol);
    if (mask & kSellVolume)
        body.i32(row.sellvol);
    if (mask & kLastTrade)
        body.i32(row.lastTrade);
    if (mask & kVolumeRatio)
        body.i16(row.volumeRatio);
    if (mask & kTurnover)
        body.i16(row.turnover);
    if (mask & kRiseSpeed)
        body.i16(row.riseSpeed);
    if (mask & kOrderRatio)
        body.i16(row.orderRatio);
    if (mask & kBulletins)
        body.i8(row.bulletins);
    if (mask & kValuation)
        body.i32(row.pe).i32(row.pb);
    if (mask & kBestOrders)
        body.i32(row.sellOne).i32(row.buyOne);
    if (mask & kStage)
        body.i32(row.change7).i32(row.turnover7).i32(row.change30).i32(row.turnover30);
    if (mask & kDDE)
        body.i16(row.ddx)
            .i16(row.ddy)
            .i32(row.ddz)
            .i32(row.ddx60)
            .i32(row.ddy60)
            .i8(row.redDays)
            .i8(row.redRun);
}

// Sector members carry only the volume and bulletin groups.
void writeSectorRow(AnswerBody& body, const ListRow& row, uint16_t mask)
{
    writeHead(body, row);
    if (mask & kVolume)
        body.i16(row.unit).i32(row.vol);
    if (mask & kBulletins)
        body.i8(row.bulletins);
}

std::vector<uint8_t> listAnswer(
    uint16_t list, uint16_t mask, size_t total, const std::vector<ListRow>& rows)
{
    AnswerBody body;
    // The total is the length of the whole list and the last count that of the rows sent, so a
    // client can tell how much lies beyond its page.
    body.i16(int16_t(list)).i16(int16_t(mask)).i16(int16_t(total)).i16(int16_t(rows.size()));
    for (const ListRow& row : rows) {
        if (list > kLastMarketList)
            writeSectorRow(body, row, mask);
        else
            writeMarketRow(body, list, row, mask);
    }
    return body.bytes();
}

// Reads the little-endian fields of a list request; a field past the end reads as 0 or empty.
class ListRequest {
public:
    // Only a reference to the body is kept, so the body must outlive the reader.
    explicit ListRequest(const std::vector<uint8_t>& body)
        : body_(body)
    {
    }

    uint8_t u8()
    {
        const uint8_t value = at_ < body_.size() ? body_[at_] : 0;
        // The position moves on even past the end, so that done() turns true on a body that is cut
        // short.
        ++at_;
        return value;
    }
    uint16_t u16()
    {
        // The low byte is read in a statement of its own because the order in which the two sides
        // of | are evaluated is not fixed. The bytes 0B 00 give 11.
        const uint8_t low = u8();
        return uint16_t(low | u8() << 8);
    }
    bool done() const { return at_ >= body_.size(); }
    std::string text()
    {
        const size_t length = u16();
        // A length beyond the end skips the rest of the body, so a broken text also ends a loop
        // that waits for done().
        if (at_ + length > body_.size()) {
            at_ = body_.size();
            return {};
        }
        std::string value(
            body_.begin() + std::ptrdiff_t(at_), body_.begin() + std::ptrdiff_t(at_ + length));
        at_ += length;
        return value;
    }

private:
    const std::vector<uint8_t>& body_;
    size_t at_ = 0;
};

// The rows of the codes a request carries, in its order; codes the market does not know are left
// out, so the answer may be shorter than the request.
std::vector<uint8_t> codeListAnswer(uint16_t list, uint16_t mask, ListRequest& fields)
{
    // Read only to step past it; the loop goes by the end of the body, and the answer counts the
    // rows it found.
    fields.u16();  // the number of codes the client holds
    std::vector<ListRow> rows;
    // Each text moves at least the two bytes of its length, so the loop ends. A code sent twice
    // gets two rows.
    while (!fields.done()) {
        if (std::optional<ListRow> row = rowByCode(fields.text()))
            rows.push_back(*row);
    }
    return listAnswer(list, mask, rows.size(), rows);
}

std::vector<uint8_t> pageAnswer(uint16_t list, uint16_t mask, ListRequest& fields)
{
    // These reads must stay in the order of the request, since each one moves the shared position.
    const int sortId = fields.u8();
    const int direction = fields.u8();
    const size_t pos = fields.u16();
    const size_t num = fields.u16();
    std::optional<std::vector<ListRow>> rows = marketRows(list);
    if (!rows)
        return {};
    // Sorting comes before cutting, so the page is a part of the whole sorted list.
    sortRows(*rows, sortId, direction);
    // Both ends are held within the list: position 40 and 20 rows of a list of 45 give rows 40 to
    // 44, and a position past the end gives no rows but still the total.
    const size_t from = std::min(pos, rows->size());
    const size_t to = std::min(from + num, rows->size());
    return listAnswer(list, mask, rows->size(),
        std::vector<ListRow>(
            rows->begin() + std::ptrdiff_t(from), rows->begin() + std::ptrdiff_t(to)));
}

}  // namespace

void installListAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kQuoteList, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            // The reader is handed on by reference, so the chosen function goes on right after the
            // list and the mask.
            ListRequest fields(request.body);
            const uint16_t list = fields.u16();
            const uint16_t mask = fields.u16();
            // The history and own-stock lists always carry codes; another list does when its tag
            // shifted by 6 is 2, as with 0x80.
            const bool carriesCodes =
                list == kHistory || list == kOwnStocks || request.tag >> 6 == kNameListKind;
            return {QuoteReply::answer(request,
                carriesCodes ? codeListAnswer(list, mask, fields)
                             : pageAnswer(list, mask, fields))};
        });
}
