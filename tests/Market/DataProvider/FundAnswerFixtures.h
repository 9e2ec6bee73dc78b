#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answer bodies of the fund-list, fund-page and exchange-rate messages, written with the local
// quote server's body writer.
namespace FundAnswerFixtures {

using Bytes = std::vector<uint8_t>;
using Values = std::vector<int32_t>;

// A list row: four values for an open fund, five for a money fund, in wire order.
struct FundRow {
    std::string code, name;
    int8_t bit = 4;
    Values values;
};

inline Bytes fundList(const std::vector<FundRow>& rows, int16_t total)
{
    AnswerBody body;
    body.i16(int16_t(rows.size()));
    for (const FundRow& row : rows) {
        body.text(row.code).text(row.name).i8(row.bit);
        for (int32_t v : row.values)
            body.i32(v);
    }
    return body.i16(total).bytes();
}

inline Bytes fundInfo(const std::string& code, const std::string& name, int8_t type, int8_t bit)
{
    return AnswerBody().text(code).text(name).i8(type).i8(bit).bytes();
}

// A count, then rows of plain 32-bit values (trend, share changes, holder structure).
inline Bytes valueRows(const std::vector<Values>& rows)
{
    AnswerBody body;
    body.i16(int16_t(rows.size()));
    for (const Values& row : rows) {
        for (int32_t v : row)
            body.i32(v);
    }
    return body.bytes();
}

struct Holding {
    std::string code, name;
    Values values;  // previous holding, holding, share of the fund, share of the stock
};

inline Bytes holdings(const std::vector<Holding>& rows)
{
    AnswerBody body;
    body.i16(int16_t(rows.size()));
    for (const Holding& row : rows) {
        body.text(row.code).text(row.name);
        for (int32_t v : row.values)
            body.i32(v);
    }
    return body.bytes();
}

inline Bytes text(const std::string& value)
{
    return AnswerBody().text(value).bytes();
}

struct News {
    int32_t id;
    std::string title;
};

inline Bytes newsList(const std::vector<News>& rows)
{
    AnswerBody body;
    body.i16(int16_t(rows.size()));
    for (const News& row : rows)
        body.i32(row.id).text(row.title);
    return body.bytes();
}

inline Bytes newsText(const std::string& title, const std::string& content)
{
    return AnswerBody().text(title).text(content).bytes();
}

struct Rate {
    std::string name;
    int8_t bit;
    int32_t value;
};

inline Bytes rates(int32_t date, const std::vector<Rate>& rows)
{
    AnswerBody body;
    body.i32(date).i16(int16_t(rows.size()));
    for (const Rate& row : rows)
        body.text(row.name).i8(row.bit).i32(row.value);
    return body.bytes();
}

// A parser of the engine or of a message family, taking (data, length).
template <typename Holder> using ParserOf = bool (Holder::*)(const uint8_t*, int);

template <typename Holder> bool parse(ParserOf<Holder> method, const Bytes& body)
{
    DataEngine& e = DataEngine::Instance();
    return (AnswerRouting::parserHolder<Holder>(e).*method)(body.data(), int(body.size()));
}

// What a parse replaces, so a test can tell whether it did: the records a list holds, or a text.
template <typename T> std::string heldState(const std::vector<std::shared_ptr<T>>& list)
{
    std::string state = std::to_string(list.size());
    for (const std::shared_ptr<T>& item : list) {
        state += ' ';
        state += std::to_string(reinterpret_cast<uintptr_t>(item.get()));
    }
    return state;
}

// Every proper prefix of the answer is refused and leaves the held state as it was.
inline void expectEveryPrefixRefused(const char* name,
    const std::function<bool(const Bytes&)>& read, const Bytes& whole,
    const std::function<std::string()>& held)
{
    const std::string before = held();
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(read(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut))))
            << name << " " << cut;
    EXPECT_EQ(held(), before) << name;
}

template <typename Holder>
void expectEveryPrefixRefused(const char* name, ParserOf<Holder> method, const Bytes& whole,
    const std::function<std::string()>& held)
{
    expectEveryPrefixRefused(
        name, [method](const Bytes& body) { return parse(method, body); }, whole, held);
}

}  // namespace FundAnswerFixtures
