/*
 * Serialises stock-pool answers into bytes for tests. Plain structs describe the content, and a
 * function per message writes them through AnswerBody in wire order; both list messages share the
 * quote writer for the start of a row. Counts of pools, rows and memberships come from the
 * vectors, whereas totals, the chart flag and chart lengths are written as given, so a test can
 * state a value that disagrees with the content.
 */
#pragma once

#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <vector>

// Answer bodies of the stock-pool messages, written with the local quote server's body writer.
namespace StockPoolAnswerFixtures {

using Bytes = std::vector<uint8_t>;

struct SubPool {
    std::string name, desc;
    int16_t id;
    int8_t dspType;
    int32_t rgb;
};

struct Pool {
    std::string name, desc;
    int16_t id;
    std::vector<SubPool> subPools;
};

inline Bytes config(const std::vector<Pool>& pools)
{
    AnswerBody body;
    body.i16(int16_t(pools.size()));
    for (const Pool& pool : pools) {
        // The sub-pool count comes last because the sub-pools follow directly, and it is the only
        // mark of where the next pool starts.
        body.text(pool.name).text(pool.desc).i16(pool.id).i16(int16_t(pool.subPools.size()));
        for (const SubPool& sub : pool.subPools)
            body.text(sub.name).text(sub.desc).i16(sub.id).i8(sub.dspType).i32(sub.rgb);
    }
    return body.bytes();
}

// Code, name, type, digits, unit and the six price fields both lists begin a row with.
struct Quote {
    std::string code = "SH600519";
    std::string name = "贵州茅台";
    int8_t type = 3, median = 2;
    int16_t unit = 100;
    int32_t lastclose = 168800, stopprice = 185680, stopfall = 151920, yposition = 26000,
            totalequity = 169012, newprice = 170250;
};

inline void quote(AnswerBody& body, const Quote& q)
{
    body.text(q.code).text(q.name).i8(q.type).i8(q.median).i16(q.unit);
    body.i32(q.lastclose)
        .i32(q.stopprice)
        .i32(q.stopfall)
        .i32(q.yposition)
        .i32(q.totalequity)
        .i32(q.newprice);
}

// minute | hour << 6 | day << 11 | month << 16 | year << 20
inline int32_t packed(int year, int month, int day, int hour, int minute)
{
    // 7 May 2012 10:02 is 2 | 640 | 14336 | 327680 | 2109734912, or 2110077570. Parts are not
    // masked, so an hour of 32 would spill into the day, and a year above 2047 does not fit the
    // signed result.
    return minute | hour << 6 | day << 11 | month << 16 | year << 20;
}

struct StockRow {
    Quote quote;
    int32_t inTime = packed(2012, 5, 7, 10, 2), inPrice = 166000;
};

inline Bytes stockList(
    int16_t poolId, int16_t total, int32_t date, const std::vector<StockRow>& rows)
{
    AnswerBody body;
    // The date comes before the row count here; the pool list has them the other way round and
    // adds the chart flag.
    body.i16(poolId).i16(total).i32(date).i16(int16_t(rows.size()));
    for (const StockRow& row : rows) {
        quote(body, row.quote);
        body.i32(row.inTime).i32(row.inPrice);
    }
    return body.bytes();
}

struct Membership {
    int16_t poolId;
    int32_t inTime, inPrice;
};

// A chart head as sent (kind byte and length value) and the points' values in wire order.
struct Chart {
    uint8_t kind;
    uint16_t length;
    std::vector<int32_t> values;
};

struct PoolRow {
    Quote quote;
    int32_t highprice = 171000;
    std::vector<Membership> memberships;
    Chart chart;  // written only when the answer's chart flag is 1
};

inline Bytes poolList(int16_t poolId, int16_t total, int32_t date, uint8_t chartFlag,
    const std::vector<PoolRow>& rows)
{
    AnswerBody body;
    body.i16(poolId).i16(total).i16(int16_t(rows.size())).i32(date).i8(int8_t(chartFlag));
    for (const PoolRow& row : rows) {
        quote(body, row.quote);
        body.i32(row.highprice).i16(int16_t(row.memberships.size()));
        for (const Membership& m : row.memberships)
            body.i16(m.poolId).i32(m.inTime).i32(m.inPrice);
        // Any other flag ends the row after its memberships, even if a chart is filled in.
        if (chartFlag != 1)
            continue;
        // The number of values is not written separately; a reader has only this head to go by.
        body.i8(int8_t(row.chart.kind)).i16(int16_t(row.chart.length));
        for (int32_t v : row.chart.values)
            body.i32(v);
    }
    return body.bytes();
}

inline Bytes newer(
    int32_t status, const std::string& code, int16_t poolId, const std::string& prompt)
{
    return AnswerBody().i32(status).text(code).i16(poolId).text(prompt).bytes();
}

inline Bytes messageNote(int8_t result)
{
    return AnswerBody().i8(result).bytes();
}

}  // namespace StockPoolAnswerFixtures
