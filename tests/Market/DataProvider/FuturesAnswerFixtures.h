/*
 * Builds the wire bodies of futures answers from plain structs, so a test states its rows as data
 * and gets bytes to feed to a parser. Each builder fills a fresh AnswerBody, header fields first
 * and then the rows in order. A row's fields are written in the order its struct declares them, so
 * moving a write changes the layout the parser has to read.
 */
#pragma once

#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <vector>

// Answer bodies of the futures category, product-list, tick and minute-value messages, written
// with the local quote server's body writer.
namespace FuturesAnswerFixtures {

struct Category {
    std::string name;
    int8_t dspType, kindId, nodeType;
    int16_t classId;
};

inline std::vector<uint8_t> categories(const std::vector<Category>& rows)
{
    AnswerBody body;
    // This leading value stays 0 however many rows follow. Unlike the other builders here, this
    // one writes no row count, so the rows simply run to the end of the body.
    body.i16(0);
    for (const Category& row : rows)
        body.text(row.name).i8(row.dspType).i8(row.kindId).i8(row.nodeType).i16(row.classId);
    return body.bytes();
}

// The last two rows share kindId 10, and the last one carries a negative dspType and the lowest
// 16-bit classId.
inline const std::vector<Category> kTree = {
    {"商品市场", 1, 1, 1, 1},
    {"上海期货交易所", 2, 10, 1, 1},
    {"螺纹钢", -1, 10, 0, -32768},
};

struct Product {
    std::string code, name;
    int8_t medain;
    int16_t unit;
    // newprice, lastclose, volume, high, low, open, amount, settlement, ysettlement, position,
    // yposition
    std::vector<int32_t> values;
};

inline const Product kRebar = {"SCRB2410", "螺纹钢2410", 0, 10,
    {3662, 3650, 52000, 3671, 3640, 3651, 190000, 0, 3648, 1530000, 1523400}};

inline std::vector<uint8_t> products(int16_t total, const std::vector<Product>& rows)
{
    AnswerBody body;
    // The total is passed in apart from the row count, so a body can hold one page of a longer
    // list.
    body.i16(total).i16(int16_t(rows.size()));
    for (const Product& row : rows) {
        body.text(row.code).text(row.name).i8(row.medain).i16(row.unit);
        // Writes as many values as the row holds, so a complete product needs all eleven, in the
        // order listed at the struct.
        for (int32_t v : row.values)
            body.i32(v);
    }
    return body.bytes();
}

struct Tick {
    int32_t time;
    uint32_t price;
    int32_t volume, position;
};

inline std::vector<uint8_t> ticks(uint8_t flag, int32_t pos, const std::vector<Tick>& rows)
{
    AnswerBody body;
    body.i8(int8_t(flag)).i32(pos).i16(int16_t(rows.size()));
    for (const Tick& t : rows) {
        body.i32(t.time).i32(int32_t(t.price)).i32(t.volume);
        // The position is on the wire only when flag is 1; otherwise a tick is 12 bytes long
        // instead of 16.
        if (flag == 1)
            body.i32(t.position);
    }
    return body.bytes();
}

// n ticks whose times count up from `first`, so their order shows in the window.
inline std::vector<Tick> numbered(int32_t first, int n)
{
    std::vector<Tick> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({first + i, uint32_t(3600 + i), 10 + i, 1523400 + i});
    return rows;
}

struct Point {
    int32_t time, price, volume, average, position;
};

inline std::vector<uint8_t> minuteValues(
    uint8_t flag, int16_t pos, const std::vector<Point>& points)
{
    AnswerBody body;
    body.i8(int8_t(flag)).i16(0x5A5A).i16(pos).i16(int16_t(points.size()));
    for (const Point& p : points) {
        body.i32(p.time).i32(p.price).i32(p.volume).i32(p.average);
        if (flag == 1)
            body.i32(p.position);
    }
    return body.bytes();
}

inline std::vector<Point> pointsFrom(int32_t firstPrice, int n)
{
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        // Counts minutes from 9:30 and writes them as hhmm, so the hour carries over: i = 29 gives
        // 959, and i = 30 gives m = 600 and so 1000.
        const int m = 9 * 60 + 30 + i;
        points.push_back({m / 60 * 100 + m % 60, firstPrice + i, 100 + i, firstPrice, 1523400 + i});
    }
    return points;
}

}  // namespace FuturesAnswerFixtures
