/*
 * Serves stock pools: their configuration, the shares in one sub-pool, a list of all pooled shares
 * with optional charts, the newest entry and the choice of pools to be notified about. Pools and
 * memberships are fixed tables joined by sub-pool id, while names and prices come from the shared
 * PlausibleMarket. List replies carry the full number of rows beside the number sent, so a client
 * can page through them. Request fields are read at fixed offsets and count as 0 when the body is
 * too short.
 */
#include "quote-server/answers/StockPoolAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/KLineHistory.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Security = PlausibleMarket::Security;

// The id is what the membership table refers to; the display type and colour are passed to the
// client unchanged.
struct SubPool {
    const char* name;
    const char* desc;
    int16_t id;
    int8_t dspType;
    int32_t rgb;
};

struct Pool {
    const char* name;
    const char* desc;
    int16_t id;
    std::vector<SubPool> subPools;
};

// Built on the first call and shared from then on, so the reference returned stays valid.
const std::vector<Pool>& pools()
{
    static const std::vector<Pool> kPools = {
        {"锐拓1号", "短线强势股精选", 1,
            {{"短线池", "三日内放量突破的个股", 101, 0, 0xFF3030},
                {"波段池", "中期趋势向上的个股", 102, 1, 0x30A0FF}}},
        {"锐拓2号", "稳健价值股精选", 2, {{"价值池", "估值偏低的绩优蓝筹", 201, 0, 0xFFD700}}},
        {"新股能量池", "资金持续流入的个股", 3,
            {{"能量池", "主力资金净流入居前", 301, 2, 0x00C060}}},
    };
    return kPools;
}

// A share in a sub-pool: when (day of May 2012, HHMM) and at what price it entered.
struct Member {
    int16_t subPool;
    const char* code;
    int32_t day;
    int32_t hhmm;
};

// Sub-pool ids must match those in pools(). Rows of a sub-pool are sent in the order of this
// table, not by entry time.
constexpr Member kMembers[] = {
    {101, "SH600519", 7, 1002},
    {101, "SZ000858", 9, 1345},
    {101, "SH601318", 8, 931},
    {102, "SH600519", 3, 1430},
    {102, "SZ000001", 4, 1015},
    {201, "SH600000", 2, 1100},
    {201, "SH601318", 4, 1330},
    {301, "SZ000858", 8, 1456},
    {301, "SZ000001", 9, 1105},
};
// The newest entry, and the status id the server gives it.
constexpr int32_t kNewestStatus = 17;
// Picks the entry of 9 May at 13:45, the latest in the table. The index is fixed, so it has to be
// moved by hand when a later entry is added or the rows are reordered.
const Member& newest()
{
    return kMembers[1];
}

constexpr int32_t kDate = KLineHistory::kTradingDay;
constexpr int32_t kMonthOfEntries = 201205;

int32_t entryTime(const Member& m)
{
    // Day 7 gives the date 201205 * 100 + 7 = 20120507, which is packed together with the minute.
    return KLineHistory::packedMinute(kMonthOfEntries * 100 + m.day, m.hhmm);
}

// A plausible entry price: a little below the previous close, by a step of the entry day.
int32_t entryPrice(const Member& m, const Security& s)
{
    // Each day before the 10th takes off another 0.4 percent: with a previous close of 1000, an
    // entry on day 9 costs 996 and one on day 2 costs 968.
    return int32_t(std::lround(s.lastclose * (1.0 - 0.004 * (10 - m.day))));
}

// Rounds to the nearest unit: a close of 1234 gives 1357 for the factor 1.1 and 1111 for 0.9.
int32_t limit(const Security& s, double factor)
{
    return int32_t(std::lround(s.lastclose * factor));
}

// Code, name, type, digits, unit and the six price fields: previous close, the limits up and
// down, the day's volume, the average price and the latest price.
void writeQuote(AnswerBody& body, const Security& s)
{
    const PlausibleMarket::Minute& last = s.latest();
    body.text(s.code).text(s.name).i8(s.type).i8(s.digits).i16(s.unit);
    body.i32(s.lastclose)
        .i32(limit(s, 1.1))
        .i32(limit(s, 0.9))
        .i32(last.volume)
        .i32(last.average)
        .i32(last.price);
}

uint16_t u16At(const Bytes& body, std::size_t at)
{
    return body.size() < at + 2 ? 0 : uint16_t(body[at] | body[at + 1] << 8);
}

uint8_t u8At(const Bytes& body, std::size_t at)
{
    return body.size() <= at ? 0 : body[at];
}

// The page [pos, pos + num) of a list.
template <typename T> std::vector<T> page(const std::vector<T>& all, uint16_t pos, uint16_t num)
{
    // The start is limited first, so the subtraction below cannot wrap around. From 4 rows,
    // position 3 with 10 asked for gives 1 row, and a position past the end gives an empty page.
    const std::size_t first = std::min<std::size_t>(pos, all.size());
    const std::size_t count = std::min<std::size_t>(num, all.size() - first);
    return std::vector<T>(
        all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(first + count));
}

Bytes config()
{
    AnswerBody body;
    body.i16(int16_t(pools().size()));
    for (const Pool& pool : pools()) {
        body.text(pool.name).text(pool.desc).i16(pool.id).i16(int16_t(pool.subPools.size()));
        for (const SubPool& sub : pool.subPools)
            body.text(sub.name).text(sub.desc).i16(sub.id).i8(sub.dspType).i32(sub.rgb);
    }
    return body.bytes();
}

// Pool id, first row, row count: the members of one sub-pool.
Bytes stockList(const Bytes& request)
{
    // Despite the variable's name, this is compared with sub-pool ids such as 101. An id without
    // members yields a reply with no rows.
    const int16_t poolId = int16_t(u16At(request, 0));
    std::vector<Member> members;
    for (const Member& m : kMembers) {
        if (m.subPool == poolId)
            members.push_back(m);
    }
    const std::vector<Member> rows = page(members, u16At(request, 2), u16At(request, 4));
    AnswerBody body;
    // The first count is the whole sub-pool, the second the rows on this page.
    body.i16(poolId).i16(int16_t(members.size())).i32(kDate).i16(int16_t(rows.size()));
    for (const Member& m : rows) {
        const Security& s = *PlausibleMarket::shared().find(m.code);
        writeQuote(body, s);
        body.i32(entryTime(m)).i32(entryPrice(m, s));
    }
    return body.bytes();
}

// Every pooled share once, in market order.
std::vector<const Security*> pooledShares()
{
    // The pointers refer to securities inside the shared market, which outlives the request.
    // Testing each security against the table, and not the reverse, lists a share such as SH600519
    // once although it is in two sub-pools.
    std::vector<const Security*> shares;
    for (const Security& s : PlausibleMarket::shared().securities()) {
        const bool pooled = std::any_of(std::begin(kMembers), std::end(kMembers),
            [&](const Member& m) { return s.code == m.code; });
        if (pooled)
            shares.push_back(&s);
    }
    return shares;
}

// Minute points every half hour, counted in bytes; the last ten day bars, counted in points.
void writeChart(AnswerBody& body, const Security& s, bool dayBars)
{
    if (dayBars) {
        const std::vector<KLineHistory::Bar> bars = KLineHistory::bars(s, 7);
        // Skips all but the last ten bars: 25 bars start at index 15, and 6 bars start at 0.
        const std::size_t first = bars.size() - std::min<std::size_t>(bars.size(), 10);
        body.i8(int8_t(0x82)).i16(int16_t(bars.size() - first));
        for (std::size_t i = first; i < bars.size(); ++i)
            body.i32(bars[i].date)
                .i32(bars[i].open)
                .i32(bars[i].high)
                .i32(bars[i].low)
                .i32(bars[i].close);
        return;
    }
    std::vector<PlausibleMarket::Minute> points;
    // A full day of 241 points gives the indexes 0, 30 and so on to 240, so nine points from 09:30
    // to 15:00.
    for (std::size_t i = 0; i < s.day.size(); i += 30)
        points.push_back(s.day[i]);
    // Each point is two 32-bit values, so nine points are announced as 72 bytes.
    body.i8(1).i16(int16_t(points.size() * 8));
    for (const PlausibleMarket::Minute& point : points)
        body.i32(point.time).i32(point.price);
}

// Pool id (not used), first row, row count, chart choice (1: with points) and K-line choice
// (non-zero: day bars, else minute points).
Bytes poolList(const Bytes& request)
{
    const std::vector<const Security*> rows =
        page(pooledShares(), u16At(request, 2), u16At(request, 4));
    const bool chart = u8At(request, 6) == 1;
    AnswerBody body;
    body.i16(int16_t(u16At(request, 0)))
        .i16(int16_t(pooledShares().size()))
        .i16(int16_t(rows.size()));
    // The chart flag is sent once, before the rows, and tells the reader whether each row ends
    // with a chart.
    body.i32(kDate).i8(chart ? 1 : 0);
    for (const Security* s : rows) {
        writeQuote(body, *s);
        body.i32(s->high());
        // All the share's memberships are listed, not just those of the pool asked for: SH601318
        // has two, in 101 and 201.
        std::vector<const Member*> memberships;
        for (const Member& m : kMembers) {
            if (s->code == m.code)
                memberships.push_back(&m);
        }
        body.i16(int16_t(memberships.size()));
        for (const Member* m : memberships)
            body.i16(m->subPool).i32(entryTime(*m)).i32(entryPrice(*m, *s));
        if (chart)
            writeChart(body, *s, u8At(request, 7) != 0);
    }
    return body.bytes();
}

Bytes newer()
{
    // The prompt names the pool in fixed text, so it holds as long as the newest entry belongs to
    // sub-pool 101.
    const Member& m = newest();
    const Security& s = *PlausibleMarket::shared().find(m.code);
    const std::string prompt = s.name + "(" + s.code + ")进入锐拓1号短线池";
    return AnswerBody().i32(kNewestStatus).text(s.code).i16(m.subPool).text(prompt).bytes();
}

// One bit per pool; any other bit is refused as unknown.
Bytes messageNote(const Bytes& request)
{
    constexpr uint32_t kPoolBits = 0x7;
    // A body shorter than four bytes becomes a mask with every bit set, which is then refused. The
    // mask 5 selects the first and third pool and is accepted, as is 0; 8 is refused. A fourth
    // pool would need a wider kPoolBits.
    const uint32_t mask = request.size() < 4
        ? ~0u
        : uint32_t(request[0] | request[1] << 8 | request[2] << 16 | uint32_t(request[3]) << 24);
    constexpr int8_t kAccepted = 0;
    constexpr int8_t kUnknown = 3;
    return AnswerBody().i8((mask & ~kPoolBits) == 0 ? kAccepted : kUnknown).bytes();
}

// Takes a plain function pointer, so the lambdas passed in below must not capture anything.
QuoteServer::Handler answerWith(Bytes (*make)(const QuoteRequest&))
{
    return [make](const QuoteRequest& request) -> std::vector<QuoteReply> {
        return {QuoteReply::answer(request, make(request))};
    };
}

}  // namespace

void installStockPoolAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kSPoolConfig, answerWith([](const QuoteRequest&) { return config(); }));
    server.setHandler(MessageType::kSPoolStockList,
        answerWith([](const QuoteRequest& r) { return stockList(r.body); }));
    server.setHandler(MessageType::kSPoolList,
        answerWith([](const QuoteRequest& r) { return poolList(r.body); }));
    server.setHandler(
        MessageType::kSPoolNewer, answerWith([](const QuoteRequest&) { return newer(); }));
    server.setHandler(MessageType::kSPoolMessageNote,
        answerWith([](const QuoteRequest& r) { return messageNote(r.body); }));
}
