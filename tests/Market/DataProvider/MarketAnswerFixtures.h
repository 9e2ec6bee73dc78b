/*
 * Builds the bytes of an answer body from plain values, so a test can set what the wire holds and
 * compare it with what is read back. Each builder appends its fields to an AnswerBody, and the
 * order and width of those calls are the layout. The bodies carry no packet header.
 */
#pragma once

#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <vector>

// Answer bodies of the minute trend, dynamic quote and security data messages, written with the
// local quote server's body writer.
namespace MarketAnswerFixtures {

struct Point {
    int32_t time, price, vol, ave;
};

inline std::vector<uint8_t> minute(int32_t close, const std::vector<Point>& points)
{
    AnswerBody body;
    // The second value repeats the volume of the last point, as volumes run as a day's total; with
    // no points it is 0, since back() needs an element.
    body.i32(close).i32(points.empty() ? 0 : points.back().vol).i32(5321).i8(1).i8(-2).i32(7);
    body.i16(int16_t(points.size()));
    for (const Point& p : points)
        body.i32(p.time).i32(p.price).i32(p.vol).i32(p.ave);
    return body.bytes();
}

inline std::vector<Point> morning(int count, int32_t firstPrice = 1000)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // Minutes since midnight, written as hour times 100 plus minute: i = 30 gives 600 and so
        // 1000, not 960. No midday break is skipped.
        const int m = 9 * 60 + 30 + i;
        points.push_back({m / 60 * 100 + m % 60, firstPrice + i, 100 * (i + 1), firstPrice});
    }
    return points;
}

// The sixteen values of a dynamic quote in wire order.
inline std::vector<uint8_t> dynamic(const std::vector<int32_t>& values)
{
    AnswerBody body;
    for (int32_t v : values)
        body.i32(v);
    return body.bytes();
}

inline std::vector<uint8_t> dynamicQuote()
{
    return dynamic({1062, 88000, 9350, 1080, 1040, 1050, 1050, 120000, 1834, 11500, 305012, 304000,
        1020050, 1019000, 42000, 300});
}

struct Static {
    std::string code = "SH600000";
    std::string name = "浦发银行";
    int8_t type = 3;
    int8_t median = 2;
    int16_t unit = 100;
    int32_t lastclose = 812, stopprice = 893, stopfall = 731, yposition = 0, totalequity = 0;
};

inline std::vector<uint8_t> staticData(const Static& s = {})
{
    AnswerBody body;
    body.text(s.code).text(s.name).i8(s.type).i8(s.median).i16(s.unit);
    body.i32(s.lastclose).i32(s.stopprice).i32(s.stopfall).i32(s.yposition).i32(s.totalequity);
    return body.bytes();
}

// An index's up/down count series (one signed byte a minute).
inline std::vector<uint8_t> upDownCounts(const std::vector<int8_t>& values)
{
    AnswerBody body;
    body.i16(int16_t(values.size()));
    for (int8_t v : values)
        body.i8(v);
    return body.bytes();
}

inline std::vector<uint8_t> securityDynamic(uint8_t flag, int16_t levels)
{
    AnswerBody body;
    body.i8(int8_t(flag));
    for (int32_t v : {3660, 3651, 3672, 3640, 52000, 19000, 25000, 12, 3655})
        body.i32(v);
    // Flag 1 puts three more values between the nine common ones and the level count, so the
    // levels start twelve bytes later.
    if (flag == 1)
        body.i32(3654).i32(1532000).i32(8600);
    body.i16(115).i16(levels);
    // Prices fall and volumes rise by one a level: 3665 with 10, then 3664 with 11.
    for (int i = 0; i < levels; ++i)
        body.i32(3665 - i).i32(10 + i);
    return body.bytes();
}

}  // namespace MarketAnswerFixtures
