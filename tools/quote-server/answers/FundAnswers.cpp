/*
 * Answers the fund requests from constant tables, so repeated requests get the same figures.
 * answerWith() turns a plain function from request to body into a handler; fundPage() adds the
 * lookup of the fund named in the request, and sameForEveryFund() fits in pages that do not depend
 * on which fund it is. The lists, the news text and the exchange rates skip that lookup. Only
 * holdings() reaches outside these tables, taking share names from the shared PlausibleMarket.
 */
#include "quote-server/answers/FundAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kAsOf = 20241011;
constexpr int8_t kFundKind = 1;
// Fund values are integers with this many decimals: 12345 stands for 1.2345.
constexpr int8_t kFundDigits = 4;

struct Fund {
    const char* code;
    const char* name;
    // Decides which list the fund appears in and how many of the values its row carries.
    bool money;
    // Open funds: unit value, previous unit value, accumulated value. Money funds: income per
    // ten thousand units, seven-day yield, and the two of the previous day.
    int32_t values[4];
    const char* overview;
};

const Fund kFunds[] = {
    {"OF160105", "稳健成长混合", false, {12345, 12290, 25065, 0},
        "本基金主要投资于具有持续成长能力的上市公司,在控制风险的前提下追求资产的长期增值。"},
    {"OF519001", "红利优选股票", false, {9876, 9912, 18876, 0},
        "本基金精选现金分红稳定的上市公司,分享企业成长与红利回报。"},
    {"OF110011", "均衡配置混合", false, {15020, 14985, 31020, 0},
        "本基金在股票与债券之间均衡配置,力求平滑组合波动。"},
    {"OF040008", "科技创新股票", false, {8731, 8802, 8731, 0},
        "本基金投资于科技创新领域的优质企业。"},
    {"OF000311", "沪深300指数增强", false, {10000, 9968, 14200, 0},
        "本基金以沪深300指数为标的,通过量化模型力争超越指数收益。"},
    {"OF270004", "安心货币A", true, {6521, 23850, 6498, 23790},
        "本基金投资于货币市场工具,追求本金安全与高流动性。"},
    {"OF003003", "添利货币B", true, {7012, 25630, 7001, 25540},
        "本基金投资于短期债券与银行存款,每日计算收益。"},
};

const Fund* findFund(std::string_view code)
{
    // Comparing through the string_view compares the characters, not the pointers; no match yields
    // null.
    for (const Fund& fund : kFunds) {
        if (code == fund.code)
            return &fund;
    }
    return nullptr;
}

uint16_t u16At(const Bytes& body, std::size_t at)
{
    // Little-endian, so the bytes 5, 1 read as 5 + 256 = 261. A field cut off by the end of the
    // body reads as 0, which fundList() takes as the first row or as no rows.
    return body.size() < at + 2 ? 0 : uint16_t(body[at] | body[at + 1] << 8);
}

// Type id, direction, first row, row count; the rows of one kind, the page asked for, then the
// number of rows of that kind.
Bytes fundList(const Bytes& request, bool money)
{
    std::vector<const Fund*> funds;
    for (const Fund& fund : kFunds) {
        if (fund.money == money)
            funds.push_back(&fund);
    }
    // Clamping the first row before the subtraction keeps the unsigned difference from wrapping.
    // Of the five open funds, a request for 10 rows from row 3 gets 2, and one from row 6 gets
    // none; the total sent at the end is 5 either way.
    const std::size_t first = std::min<std::size_t>(u16At(request, 2), funds.size());
    const std::size_t count = std::min<std::size_t>(u16At(request, 4), funds.size() - first);
    AnswerBody body;
    body.i16(int16_t(count));
    for (std::size_t i = first; i < first + count; ++i) {
        const Fund& fund = *funds[i];
        body.text(fund.code).text(fund.name).i8(kFundDigits);
        // An open fund's row has three values, a money fund's four; the unfilled fourth value of
        // an open fund is never sent.
        for (int k = 0; k < (money ? 4 : 3); ++k)
            body.i32(fund.values[k]);
        body.i32(kAsOf);
    }
    return body.i16(int16_t(funds.size())).bytes();
}

// The trading days from 2024-09-02, a Monday, up to the as-of date: weekdays outside the
// national-day holiday.
std::vector<int32_t> valueDates()
{
    std::vector<int32_t> dates;
    // Day 0 is September 2, day 28 is September 30, day 29 is October 1 and day 39 is October 11,
    // the as-of date. Counting from a Monday makes day % 7 below 5 a weekday. With the holiday
    // left out, 25 dates remain; another as-of date needs the loop bound and the month split
    // checked again.
    for (int day = 0; day < 40; ++day) {
        const int month = day < 29 ? 9 : 10;
        const int dayOfMonth = day < 29 ? day + 2 : day - 28;
        const int32_t date = 20240000 + month * 100 + dayOfMonth;
        const bool holiday = month == 10 && dayOfMonth <= 7;
        if (day % 7 < 5 && !holiday && date <= kAsOf)
            dates.push_back(date);
    }
    return dates;
}

// Net values walked back from the latest one by a fixed pattern; the accumulated value keeps the
// fund's distributions on top.
Bytes trend(const Fund& fund)
{
    const std::vector<int32_t> dates = valueDates();
    // The gap between accumulated and unit value is held constant over the whole trend: 25065 -
    // 12345 = 12720 for the first fund.
    const int32_t distributed = fund.values[2] - fund.values[0];
    AnswerBody body;
    body.i16(int16_t(dates.size()));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // Counted from the newest date, so the last row has 0 steps and matches the unit value in
        // the fund list.
        const int32_t stepsBack = int32_t(dates.size() - 1 - i);
        // The remainder term makes the curve zigzag instead of falling in a straight line: from
        // 12345, going back, come 12351, 12357 and then 12312.
        const int32_t value = fund.values[0] - stepsBack * 11 + (stepsBack % 3) * 17;
        body.i32(dates[i]).i32(value).i32(value + distributed);
    }
    return body.bytes();
}

// A few shares of the local market, in ten thousands with two decimals.
Bytes holdings()
{
    struct Holding {
        const char* code;
        int32_t previous, now, ofFund, ofStock;
    };
    const Holding rows[] = {
        {"SH600519", 12000, 12500, 812, 12},
        {"SH601318", 85000, 80000, 455, 8},
        {"SZ000858", 0, 30000, 310, 21},
        {"SH600000", 150000, 150000, 204, 5},
    };
    AnswerBody body;
    body.i16(int16_t(std::size(rows)));
    for (const Holding& row : rows) {
        // The name comes from the market, so it agrees with the other answers about that share; a
        // code the market lacks still gets its row, with an empty name.
        const PlausibleMarket::Security* security = PlausibleMarket::shared().find(row.code);
        body.text(row.code).text(security ? security->name : std::string());
        body.i32(row.previous).i32(row.now).i32(row.ofFund).i32(row.ofStock);
    }
    return body.bytes();
}

Bytes shares()
{
    // The rows chain: the second column plus the third minus the fourth gives the next row's
    // second column, as in 152340000 + 21000000 - 34000000 = 139340000. Changing one figure means
    // adjusting the rows after it.
    const int32_t rows[][4] = {
        {20231231, 152340000, 21000000, 34000000},
        {20240331, 139340000, 18500000, 12200000},
        {20240630, 145640000, 9900000, 15800000},
        {20240930, 139740000, 25600000, 8100000},
    };
    AnswerBody body;
    body.i16(int16_t(std::size(rows)));
    for (const auto& row : rows)
        body.i32(row[0]).i32(row[1]).i32(row[2]).i32(row[3]);
    return body.bytes();
}

Bytes structure()
{
    // Tied to the table in shares(): the last two columns add up to the total of the same date,
    // 60000000 + 92340000 = 152340000, and that total divided by the second column gives the
    // third, 152340000 / 35120 = 4338 rounded.
    const int32_t rows[][5] = {
        {20231231, 35120, 4338, 60000000, 92340000},
        {20240630, 36870, 3950, 58200000, 87440000},
    };
    AnswerBody body;
    body.i16(int16_t(std::size(rows)));
    for (const auto& row : rows)
        body.i32(row[0]).i32(row[1]).i32(row[2]).i32(row[3]).i32(row[4]);
    return body.bytes();
}

struct News {
    int32_t id;
    const char* title;
    const char* text;
};

// The list sends the ids and the text request names one of them, so each id must be unique.
const News kNews[] = {
    {3101, "关于基金经理变更的公告",
        "经基金管理人决定,自2024年10月8日起增聘一名基金经理,与原基金经理共同管理本基金。"},
    {3102, "2024年第三季度报告",
        "报告期内本基金份额净值增长率为2.31%,同期业绩比较基准收益率为1.87%。"},
    {3103, "分红公告", "本基金以2024年9月30日为收益分配基准日,每10份基金份额派发红利0.25元。"},
};

Bytes newsList()
{
    AnswerBody body;
    body.i16(int16_t(std::size(kNews)));
    for (const News& news : kNews)
        body.i32(news.id).text(news.title);
    return body.bytes();
}

Bytes newsText(int32_t id)
{
    for (const News& news : kNews) {
        if (news.id == id)
            return AnswerBody().text(news.title).text(news.text).bytes();
    }
    // An id that is not in the table gets an empty body, just as an unknown fund does.
    return {};
}

Bytes rates()
{
    struct Rate {
        const char* name;
        int8_t digits;
        int32_t value;
    };
    // Each row carries its own number of decimals: 70810 with 4 is 7.0810, while 91118 with 5 is
    // 0.91118.
    const Rate rows[] = {
        {"美元", 4, 70810},
        {"欧元", 4, 77520},
        {"日元", 4, 476},
        {"港币", 5, 91118},
        {"英镑", 4, 92530},
    };
    AnswerBody body;
    body.i32(kAsOf).i16(int16_t(std::size(rows)));
    for (const Rate& row : rows)
        body.text(row.name).i8(row.digits).i32(row.value);
    return body.bytes();
}

QuoteServer::Handler answerWith(Bytes (*make)(const QuoteRequest&))
{
    // Only a function pointer is captured, so the makers passed in must be free functions or
    // lambdas without captures.
    return [make](const QuoteRequest& request) -> std::vector<QuoteReply> {
        return {QuoteReply::answer(request, make(request))};
    };
}

// A page of a fund the market lists; an unknown fund gets an empty answer.
template <Bytes (*Make)(const Fund&)> Bytes fundPage(const QuoteRequest& request)
{
    // The page maker is a template argument rather than a parameter, so that fundPage<info> is
    // itself a plain function that answerWith() can take.
    const Fund* fund = findFund(RequestFields(request.body).code());
    return fund ? Make(*fund) : Bytes();
}

Bytes info(const Fund& fund)
{
    return AnswerBody().text(fund.code).text(fund.name).i8(kFundKind).i8(kFundDigits).bytes();
}

Bytes overview(const Fund& fund)
{
    return AnswerBody().text(fund.overview).bytes();
}

template <Bytes (*Make)()> Bytes sameForEveryFund(const Fund&)
{
    // Drops the fund, yet the page is still refused for an unknown one, because fundPage() looks
    // it up before calling this.
    return Make();
}

}  // namespace

void installFundAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kOpenFundList,
        answerWith([](const QuoteRequest& r) { return fundList(r.body, false); }));
    server.setHandler(MessageType::kMoneyFundList,
        answerWith([](const QuoteRequest& r) { return fundList(r.body, true); }));
    server.setHandler(MessageType::kOpenFundInfo, answerWith(fundPage<info>));
    server.setHandler(MessageType::kOpenFundTrend, answerWith(fundPage<trend>));
    server.setHandler(
        MessageType::kOpenFundHolding, answerWith(fundPage<sameForEveryFund<holdings>>));
    server.setHandler(MessageType::kOpenFundShares, answerWith(fundPage<sameForEveryFund<shares>>));
    server.setHandler(
        MessageType::kOpenFundStruct, answerWith(fundPage<sameForEveryFund<structure>>));
    server.setHandler(MessageType::kOpenFundDetail, answerWith(fundPage<overview>));
    server.setHandler(
        MessageType::kOpenFundNewsList, answerWith(fundPage<sameForEveryFund<newsList>>));
    server.setHandler(MessageType::kOpenFundNewsText, answerWith([](const QuoteRequest& r) {
        const Bytes& b = r.body;
        // The id is four little-endian bytes: 30, 12, 0, 0 give 30 + 12 * 256 = 3102. A shorter
        // body is answered empty before any byte is read, and the top byte is made unsigned so
        // that shifting it by 24 cannot overflow an int.
        return b.size() < 4
            ? Bytes()
            : newsText(int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24));
    }));
    server.setHandler(
        MessageType::kRMBRate, answerWith([](const QuoteRequest&) { return rates(); }));
}
