#pragma once

#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <vector>

// Answer bodies of the information-mine mark, ex-rights and attention-trend messages, written
// with the local quote server's body writer.
namespace MarkAnswerFixtures {

using Bytes = std::vector<uint8_t>;

// Three values in wire order: an ex-rights record (date, factor, addend) or an attention point
// (date, attention, price).
struct Triple {
    int32_t first, second, third;
    bool operator==(const Triple&) const = default;
};

inline void appendTriples(AnswerBody& body, int16_t count, const std::vector<Triple>& rows)
{
    body.i16(count);
    for (const Triple& row : rows)
        body.i32(row.first).i32(row.second).i32(row.third);
}

inline Bytes infoMine(int32_t time)
{
    return AnswerBody().i32(time).bytes();
}

inline Bytes exRights(const std::vector<Triple>& records, int16_t count)
{
    AnswerBody body;
    appendTriples(body, count, records);
    return body.bytes();
}

inline Bytes exRights(const std::vector<Triple>& records)
{
    return exRights(records, int16_t(records.size()));
}

inline Bytes stockTrend(int8_t digits, int16_t rank, const std::vector<Triple>& points)
{
    AnswerBody body;
    body.i8(digits).i16(rank);
    appendTriples(body, int16_t(points.size()), points);
    return body.bytes();
}

inline Bytes plateTrend(const std::string& code, const std::string& name, int8_t digits,
    const std::vector<Triple>& points)
{
    AnswerBody body;
    body.text(code).text(name).i8(digits);
    appendTriples(body, int16_t(points.size()), points);
    return body.bytes();
}

// Points of consecutive dates from the first of March, attention 100 + i, price 1000 + i.
inline std::vector<Triple> days(int count, int firstDay = 1)
{
    std::vector<Triple> points;
    for (int i = 0; i < count; ++i)
        points.push_back({20120300 + firstDay + i, 100 + i, 1000 + i});
    return points;
}

}  // namespace MarkAnswerFixtures
