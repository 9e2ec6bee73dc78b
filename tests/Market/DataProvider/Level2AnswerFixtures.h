#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "Market/DataProvider/KLineAnswerFixtures.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Answer bodies of the Level-2, buy/sell-point and index-analysis messages, written with the
// local quote server's body writer, and the held bars they are written into.
namespace Level2AnswerFixtures {

using Bytes = std::vector<uint8_t>;

// Day bars of the security dated 20120501, 20120502, ... (one a day for the test's purpose),
// held as the answer of a full day request for it.
inline void holdDayBars(DataEngine& e, int count, const std::string& code = "SH600000")
{
    std::vector<KLineAnswerFixtures::Bar> bars;
    for (int i = 0; i < count; ++i)
        bars.push_back(KLineAnswerFixtures::bar(20120501 + i, 1000 + i));
    const Bytes body = KLineAnswerFixtures::body(bars);
    EngineInternals::kline(e).klineCode = code;
    KLineFamily::of(e).parseKline(body.data(), int(body.size()), '0');
}

inline void holdStatic(DataEngine& e, const std::string& code = "SH600000")
{
    MarketAnswerFixtures::Static s;
    s.code = code;
    const Bytes body = MarketAnswerFixtures::staticData(s);
    HeldSecurity::parseStaticAnswer(e, body.data(), int(body.size()));
}

// A day series of dated raw values; DDZ sends 32-bit values, the others 16-bit ones.
inline Bytes daySeries(const std::vector<std::pair<int32_t, int32_t>>& values, bool wide = false)
{
    AnswerBody body;
    body.i16(int16_t(values.size()));
    for (const auto& [date, raw] : values) {
        body.i32(date);
        if (wide)
            body.i32(raw);
        else
            body.i16(int16_t(raw));
    }
    return body.bytes();
}

inline Bytes runningDDX(const std::vector<int16_t>& raw)
{
    AnswerBody body;
    body.i16(int16_t(raw.size()));
    for (int16_t value : raw)
        body.i16(value);
    return body.bytes();
}

// Each difference takes three bytes, the last unused.
inline Bytes differences(const std::vector<int16_t>& values)
{
    AnswerBody body;
    body.i16(int16_t(values.size()));
    for (int16_t value : values)
        body.i16(value).i8(0x7F);
    return body.bytes();
}

inline Bytes buySellVolumes(const std::vector<std::pair<int32_t, int32_t>>& minutes)
{
    AnswerBody body;
    body.i16(int16_t(minutes.size()));
    for (const auto& [buy, sell] : minutes)
        body.i32(buy).i32(sell);
    return body.bytes();
}

// The outer levels: rows of price 2000 + k and volume 10 + k.
inline Bytes tenLevel(int rows)
{
    AnswerBody body;
    body.i32(1003).i32(45000).i32(1009).i32(38000).i16(int16_t(rows));
    for (int k = 0; k < rows; ++k)
        body.i32(2000 + k).i32(10 + k);
    return body.bytes();
}

// An order book of ten levels, as the ten-level book is built from.
inline Bytes orderBook()
{
    AnswerBody body;
    body.i32(998).i16(10);
    for (int i = 0; i < 10; ++i)
        body.i32(1010 - i).i32(100 + i);
    return body.bytes();
}

inline Bytes queues(
    int8_t count, const std::vector<int32_t>& first, const std::vector<int32_t>& second = {})
{
    AnswerBody body;
    body.i32(77).i8(count);
    const auto queue = [&body](int8_t side, int32_t price, const std::vector<int32_t>& volumes) {
        body.i8(side).i32(price).i32(int32_t(volumes.size()) * 3).i16(int16_t(volumes.size()));
        for (int32_t volume : volumes)
            body.i32(volume);
    };
    if (count > 0)
        queue(1, 1011, first);
    if (count > 1)
        queue(0, 1010, second);
    return body.bytes();
}

inline Bytes capital(int16_t ddx = -1234)
{
    AnswerBody body;
    body.i32(52000).i32(1012).i32(61000).i32(1008).i16(ddx);
    for (int32_t v : {-35, 12, 3, 40, 22, 150, 140})
        body.i32(v);
    return body.bytes();
}

struct Trade {
    int8_t kind;
    int16_t time;
    int32_t vol;
};

inline Bytes distribution(const std::vector<Trade>& trades)
{
    AnswerBody body;
    for (int16_t v : {2534, 1800, 900, 3100, -150, 0, 12000, 11000, 0, 7, 0})
        body.i16(v);
    body.i16(int16_t(trades.size()));
    for (const Trade& t : trades)
        body.i8(t.kind).i16(t.time).i32(t.vol);
    return body.bytes();
}

inline Bytes shares()
{
    return AnswerBody().i16(2534).i16(1800).i16(900).i16(3100).i16(-150).i16(0).bytes();
}

struct Point {
    uint8_t tag;
    int32_t udd, upp, ls, hs;
    int16_t d3;
};

// Entries whose udd tells them apart: 100, 101, ...
inline Bytes points(int count)
{
    AnswerBody body;
    body.i16(int16_t(count));
    for (int i = 0; i < count; ++i)
        body.i8(int8_t(i % 8)).i32(100 + i).i32(2000).i32(990).i32(1020).i16(1234);
    return body.bytes();
}

struct Contribution {
    std::string code, name;
    int32_t bit;
    int16_t value;
};

inline Bytes contributions(const std::vector<Contribution>& rows)
{
    AnswerBody body;
    body.i16(int16_t(rows.size()));
    for (const Contribution& row : rows)
        body.text(row.code).text(row.name).i32(row.bit).i16(row.value);
    return body.bytes();
}

struct LargeOrder {
    std::string code, name;
    int8_t type;
    int16_t time;
    int32_t vol;
};

inline Bytes largeOrders(const std::vector<LargeOrder>& rows)
{
    AnswerBody body;
    body.i16(99).i16(int16_t(rows.size()));
    for (const LargeOrder& row : rows)
        body.text(row.code).text(row.name).i8(row.type).i16(row.time).i32(row.vol);
    return body.bytes();
}

}  // namespace Level2AnswerFixtures
