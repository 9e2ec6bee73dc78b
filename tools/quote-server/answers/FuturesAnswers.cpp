#include "quote-server/answers/FuturesAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/BitStreamEncoder.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <string_view>

namespace {

using Security = PlausibleMarket::Security;

// One row of the category tree, in the order the tree is walked: a node row counts its children,
// each followed by its own rows (so the commodity market's count of markets is not the count of
// rows under it), a product class carries the class id the product list names.
struct Category {
    const char* name;
    int8_t dspType;
    int8_t kindId;
    int8_t nodeType;
    int16_t classId;  // children of a node, else the class id
};

constexpr int16_t kRebarClass = 801;
constexpr int16_t kSoybeanMealClass = 802;

constexpr Category kCategories[] = {
    {"商品市场", 1, 1, 1, 2},
    {"上海期货", 1, 10, 1, 1},
    {"螺纹钢", 1, 10, 0, kRebarClass},
    {"大连商品", 1, 11, 1, 1},
    {"豆粕", 1, 11, 0, kSoybeanMealClass},
};

// The contracts of a product class share the code's letters.
std::string_view classPrefix(int classId)
{
    switch (classId) {
    case kRebarClass: return "SCRB";
    case kSoybeanMealClass: return "DCM";
    default: return {};
    }
}

// Open interest through the day: the previous day's, drifting with the trading.
int32_t openInterest(const Security& security, std::size_t minute)
{
    return security.position + int32_t(minute) * 25 - int32_t(minute % 9) * 60;
}

int32_t minuteVolume(const Security& security, std::size_t minute)
{
    const int32_t before = minute == 0 ? 0 : security.day[minute - 1].volume;
    return security.day[minute].volume - before;
}

int16_t readI16(const std::vector<uint8_t>& body, std::size_t at)
{
    return body.size() < at + 2 ? 0 : int16_t(body[at] | body[at + 1] << 8);
}

std::vector<uint8_t> categoryTree()
{
    AnswerBody body;
    body.i16(0);
    for (const Category& row : kCategories)
        body.text(row.name).i8(row.dspType).i8(row.kindId).i8(row.nodeType).i16(row.classId);
    return body.bytes();
}

void productRow(AnswerBody& body, const Security& security)
{
    const PlausibleMarket::Minute& latest = security.latest();
    const int32_t position =
        security.traded() ? openInterest(security, security.day.size() - 1) : security.position;
    body.text(security.code).text(security.name).i8(security.digits).i16(security.unit);
    body.i32(latest.price).i32(security.lastclose).i32(latest.volume);
    body.i32(security.high()).i32(security.low()).i32(security.open()).i32(security.amount);
    body.i32(latest.average).i32(security.settlement);
    body.i32(position).i32(security.position);
}

// Request: u16 class id, u8 direction, u8 sort id, i16 position, i16 count. The page is taken
// in code order.
std::vector<uint8_t> productPage(const std::vector<uint8_t>& request)
{
    const int classId = request.size() < 2 ? 0 : request[0] | request[1] << 8;
    const int16_t pos = std::max<int16_t>(readI16(request, 4), 0);
    const int16_t num = std::max<int16_t>(readI16(request, 6), 0);
    const std::string_view prefix = classPrefix(classId);
    std::vector<const Security*> products;
    for (const Security& security : PlausibleMarket::shared().securities()) {
        if (!prefix.empty() && security.futures() && security.code.starts_with(prefix))
            products.push_back(&security);
    }
    const std::size_t first = std::min<std::size_t>(std::size_t(pos), products.size());
    const std::size_t end = std::min<std::size_t>(first + std::size_t(num), products.size());
    AnswerBody body;
    body.i16(int16_t(products.size())).i16(int16_t(end - first));
    for (std::size_t i = first; i < end; ++i)
        productRow(body, *products[i]);
    return body.bytes();
}

// One trade a minute, at the minute's start: a futures tick's time is HHMMSS, a share's HHMM.
// The top bit of the price marks a trade at or above the price before it. A negative count asks for the ticks before the position (-1: the end of
// the day), any other for the ticks from it.
std::vector<uint8_t> ticks(const Security& security, int32_t position, int16_t count)
{
    const auto total = int32_t(security.day.size());
    int32_t first = 0, last = 0;
    if (count < 0) {
        last = position < 0 || position > total ? total : position;
        first = std::max(0, last + count);
    } else {
        first = std::clamp(position, 0, total);
        last = std::min(total, first + count);
    }
    AnswerBody body;
    body.i8(security.futures() ? 1 : 0).i32(first).i16(int16_t(std::max(last - first, 0)));
    for (int32_t i = first; i < last; ++i) {
        const auto at = std::size_t(i);
        const PlausibleMarket::Minute& minute = security.day[at];
        const bool up = at == 0 || minute.price >= security.day[at - 1].price;
        body.i32(security.futures() ? minute.time * 100 : minute.time);
        body.i32(int32_t(uint32_t(minute.price) | (up ? 0x80000000u : 0)));
        body.i32(minuteVolume(security, at));
        if (security.futures())
            body.i32(openInterest(security, at));
    }
    return body.bytes();
}

// Flag, two unused bytes, the position of the last point sent (from which an incremental request
// asks again; 0 while the day has none) and the number of points.
AnswerBody minuteValueHead(const Security& security, int32_t pointCount)
{
    AnswerBody body;
    body.i8(security.futures() ? 1 : 0).i16(0);
    body.i16(int16_t(std::max<std::size_t>(security.day.size(), 1) - 1)).i16(int16_t(pointCount));
    return body;
}

QuoteReply wholeDayOfValues(const QuoteRequest& request, const Security& security)
{
    BitStreamEncoder::MinuteSeries series;
    series.head = minuteValueHead(security, int32_t(security.day.size())).bytes();
    series.sessions = {{930, 1130}, {1300, 1500}};
    for (std::size_t i = 0; i < security.day.size(); ++i) {
        const PlausibleMarket::Minute& minute = security.day[i];
        series.coded.push_back(
            {minute.price, minuteVolume(security, i), minute.average, openInterest(security, i)});
    }
    return QuoteReply::compressedAnswer(request, BitStreamEncoder::futuresMinuteBody(series));
}

// The point at the position comes again with its latest values, then the ones after it.
QuoteReply valuesSince(const QuoteRequest& request, const Security& security, int16_t position)
{
    const auto total = int32_t(security.day.size());
    const int32_t first = std::clamp<int32_t>(position, 0, total);
    AnswerBody body = minuteValueHead(security, total - first);
    for (auto i = std::size_t(first); i < security.day.size(); ++i) {
        const PlausibleMarket::Minute& minute = security.day[i];
        body.i32(minute.time).i32(minute.price).i32(minuteVolume(security, i)).i32(minute.average);
        if (security.futures())
            body.i32(openInterest(security, i));
    }
    return QuoteReply::answer(request, body.bytes());
}

int32_t i32After(const std::vector<uint8_t>& body, std::size_t at)
{
    if (body.size() < at + 4)
        return 0;
    return int32_t(uint32_t(body[at]) | uint32_t(body[at + 1]) << 8 | uint32_t(body[at + 2]) << 16 |
        uint32_t(body[at + 3]) << 24);
}

}  // namespace

void installFuturesAnswers(QuoteServer& server)
{
    server.setHandler(
        MessageType::kProductCategory, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, categoryTree())};
        });
    server.setHandler(
        MessageType::kProductList, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            return {QuoteReply::answer(request, productPage(request.body))};
        });
    server.setHandler(
        MessageType::kSecurityTicks, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const RequestFields fields(request.body);
            const std::string code = fields.code();
            const Security* security = PlausibleMarket::shared().find(code);
            if (!security)
                return {QuoteReply::answer(request, {})};
            const std::size_t after = 2 + code.size();
            return {QuoteReply::answer(request,
                ticks(*security, i32After(request.body, after), readI16(request.body, after + 4)))};
        });
    server.setHandler(
        MessageType::kSecurityMinValue, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const RequestFields fields(request.body);
            const std::string code = fields.code();
            const Security* security = PlausibleMarket::shared().find(code);
            if (!security)
                return {QuoteReply::answer(request, {})};
            const int16_t position = readI16(request.body, 2 + code.size());
            if (position == 0)
                return {wholeDayOfValues(request, *security)};
            return {valuesSince(request, *security, position)};
        });
}
