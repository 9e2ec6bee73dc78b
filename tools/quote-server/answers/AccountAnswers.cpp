#include "quote-server/answers/AccountAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"

#include <ctime>
#include <mutex>
#include <random>
#include <string>

namespace {

constexpr int8_t kLoggedIn = 0;
constexpr int8_t kLoggedInWithoutRights = 10;

// A right granted until the end date, or (end year 0) without end.
struct Right {
    int number;
    int endYear, endMonth, endDay;
};

// Both indexes' markets, Level-2 for both exchanges, the gold reference pages, the stock pools
// and the DDE decision page; the Hong Kong market ran out at the end of 2020.
constexpr Right kSubscriberRights[] = {
    {0, 0, 0, 0},
    {1, 2030, 12, 31},
    {2, 2020, 12, 31},
    {7, 2030, 12, 31},
    {8, 2030, 12, 31},
    {10, 0, 0, 0},
    {11, 2030, 6, 30},
    {12, 2030, 6, 30},
};

int32_t validity(const Right& right)
{
    const uint32_t begin = uint32_t(24 | 1 << 7 | 1 << 11);  // 2024/01/01
    const uint32_t end = right.endYear == 0
        ? 0
        : uint32_t((right.endYear - 2000) | right.endMonth << 7 | right.endDay << 11);
    return int32_t(begin | end << 16);
}

void u64(AnswerBody& body, uint64_t value)
{
    body.i32(int32_t(uint32_t(value))).i32(int32_t(uint32_t(value >> 32)));
}

// The login request: user id, mobile number, user name, password. A user known by name or
// mobile number is a subscriber; anyone else is logged in without rights.
bool namesAUser(const std::vector<uint8_t>& body)
{
    std::size_t at = 4;
    for (int field = 0; field < 2 && at + 2 <= body.size(); ++field) {
        const std::size_t length = std::size_t(body[at] | body[at + 1] << 8);
        if (length > 0)
            return true;
        at += 2 + length;
    }
    return false;
}

uint64_t freshSession()
{
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    uint64_t session = 0;
    while (session == 0)
        session = random();
    return session;
}

std::vector<uint8_t> loginAnswer(const QuoteRequest& request)
{
    AnswerBody body;
    if (!namesAUser(request.body)) {
        body.i8(kLoggedInWithoutRights);
        u64(body, 0);
        body.i16(0);
        return body.bytes();
    }
    body.i8(kLoggedIn);
    u64(body, freshSession());
    uint64_t mask = 0;
    for (const Right& right : kSubscriberRights)
        mask |= uint64_t{1} << right.number;
    u64(body, mask);
    body.i16(int16_t(std::size(kSubscriberRights)));
    for (const Right& right : kSubscriberRights)
        body.i32(validity(right));
    body.i16(1).i8(7).text("深圳Level-2行情已开通");
    return body.bytes();
}

std::vector<uint8_t> serverList(const QuoteServer& server)
{
    const std::string self = "127.0.0.1:" + std::to_string(server.port());
    AnswerBody body;
    for (int list = 0; list < 2; ++list)  // quote servers, then trade servers
        body.i16(1).text(self);
    body.text("欢迎使用鸿岳期货行情").text("1.0").text("http://127.0.0.1/download");
    body.i8(0).i8(0).i8(0);
    return body.bytes();
}

// The date of today at the close of the market.
std::vector<uint8_t> serverTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    AnswerBody body;
    body.i16(int16_t(local.tm_year + 1900)).i8(int8_t(local.tm_mon + 1)).i8(int8_t(local.tm_mday));
    body.i8(15).i8(0).i8(0);
    return body.bytes();
}

// A subscriber of some standing, known by the bound mobile number.
std::vector<uint8_t> userLevel()
{
    AnswerBody body;
    body.i32(1280).i32(3);
    return body.bytes();
}

std::vector<uint8_t> loginId()
{
    static const std::string kMobile = "13800138000";
    AnswerBody body;
    body.text(kMobile).i32(10086);
    return body.bytes();
}

QuoteServer::Handler answerWith(std::vector<uint8_t> body)
{
    return [body = std::move(body)](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, body)};
    };
}

}  // namespace

void installAccountAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kServerList, [&server](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, serverList(server))};
    });
    server.setHandler(MessageType::kLogin, [](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, loginAnswer(request))};
    });
    server.setHandler(MessageType::kUserLevel, answerWith(userLevel()));
    server.setHandler(MessageType::kLoginId, answerWith(loginId()));
    server.setHandler(MessageType::kServerTime, [](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, serverTime())};
    });
    server.setHandler(MessageType::kKeepAlive, answerWith({}));
}
