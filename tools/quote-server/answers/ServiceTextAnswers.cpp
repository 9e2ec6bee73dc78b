/*
 * Publishes the texts and the picture a client shows around its quotes. The market commentary is
 * composed anew from the shared PlausibleMarket on each request, since the reply depends on the
 * item or page asked for. The other texts are built once, when the handlers are installed, and the
 * same bytes are sent each time. The advertisement is drawn with cairo on the first request for it
 * and kept from then on.
 */
#include "quote-server/answers/ServiceTextAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The item at index i of the commentary has the id 101 + i.
constexpr int32_t kFirstCommentaryId = 101;
constexpr int32_t kAdvertisementId = 3;

// Little-endian fields of a request body from an offset; 0 where the body is short.
int32_t requestField(const std::vector<uint8_t>& body, std::size_t at, std::size_t width)
{
    if (body.size() < at + width)
        return 0;
    uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= uint32_t(body[at + i]) << (8 * i);
    // A field of two bytes is sign-extended, so FF FF reads as -1; the paging code relies on its
    // clamps to turn that into 0.
    return width == 2 ? int32_t(int16_t(value)) : int32_t(value);
}

// The offset just past the code and its length field. A body too short for the length gives 2,
// where requestField finds nothing and returns 0.
std::size_t afterCode(const std::vector<uint8_t>& body)
{
    return body.size() < 2 ? 2 : 2 + std::size_t(body[0] | body[1] << 8);
}

std::string price(int32_t scaled, int digits)
{
    char text[32];
    // The precision argument prints as many decimals as the scale has: 234567 with 2 digits
    // becomes 2345.67.
    std::snprintf(text, sizeof text, "%.*f", digits, scaled / std::pow(10.0, digits));
    return text;
}

// The day's commentary, oldest first, told from the market's own day; before the open a single
// item on the previous close.
std::vector<std::string> commentary()
{
    const PlausibleMarket& market = PlausibleMarket::shared();
    const PlausibleMarket::Security& sh = market.shanghaiIndex();
    const PlausibleMarket::Security& sz = market.shenzhenIndex();
    // Returning here also protects the code below, which indexes the Shenzhen index's minute
    // points and needs at least one.
    if (!sh.traded())
        return {"【盘前】上证指数昨日收于" + price(sh.lastclose, sh.digits) + "点，深证成指收于" +
            price(sz.lastclose, sz.digits) + "点，两市尚未开盘。"};
    const std::string shClose = price(sh.latest().price, sh.digits);
    const std::string shOpen = price(sh.open(), sh.digits);
    const std::string shHigh = price(sh.high(), sh.digits);
    const std::string shLow = price(sh.low(), sh.digits);
    // An unchanged price counts as a rise.
    const char* direction = sh.change() >= 0 ? "收涨" : "收跌";
    // The midday item takes the middle point of the day so far. In a full day of 241 points that
    // is index 120, which is 11:30; with an earlier clock it is an earlier minute.
    std::vector<std::string> items = {
        "【早盘】上证指数开于" + shOpen + "点，两市成交温和。",
        "【盘中】沪指最高触及" + shHigh + "点，券商板块领涨。",
        "【盘中】沪指回落至" + shLow + "点附近，资金观望情绪升温。",
        "【午评】两市窄幅震荡，深证成指报" + price(sz.day[sz.day.size() / 2].price, sz.digits) +
            "点。",
        "【期货】股指期货主力合约贴水收窄，商品期货多数上涨。",
        "【收评】上证指数" + std::string(direction) + "，报" + shClose + "点。",
    };
    // Shares of type 3 add one item each, so the length of the list, and with it the newest id,
    // depends on the market played.
    for (const PlausibleMarket::Security& security : market.securities()) {
        if (security.type == 3)
            items.push_back("【个股】" + security.name + "收于" +
                price(security.latest().price, security.digits) + "元。");
    }
    return items;
}

// Six fixed items and two shares make 8 items, so the newest id is 101 + 8 - 1 = 108. Before the
// open the single item makes it 101.
int32_t newestCommentaryId()
{
    return kFirstCommentaryId + int32_t(commentary().size()) - 1;
}

// Type 0 asks for the newest item; type 1 for the item of the id given, else the newest.
std::vector<uint8_t> commentaryItem(const std::vector<uint8_t>& request)
{
    const std::vector<std::string> items = commentary();
    // The request holds the code, a 16-bit type and then the 32-bit id, hence the 2 added to the
    // offset.
    const int32_t asked = requestField(request, afterCode(request) + 2, 4);
    // The range test keeps the index below within the list: id 103 picks items[2], while an id
    // such as 100 falls back to the newest item. The list built inside newestCommentaryId has the
    // same length, because the market does not change once built.
    const bool known = requestField(request, afterCode(request), 2) == 1 &&
        asked >= kFirstCommentaryId && asked <= newestCommentaryId();
    const int32_t id = known ? asked : newestCommentaryId();
    return AnswerBody().i32(id).text(items[std::size_t(id - kFirstCommentaryId)]).bytes();
}

// A page from the position asked for, newest item first.
std::vector<uint8_t> commentaryPage(const std::vector<uint8_t>& request)
{
    std::vector<std::string> items = commentary();
    std::reverse(items.begin(), items.end());
    const int32_t total = int32_t(items.size());
    // The start is clamped first, so total - first cannot be negative and is a valid upper bound
    // for the count. With 8 items, position 5 and 10 rows asked for, the page starts at 5 and
    // holds 3.
    const int32_t first = std::clamp(requestField(request, afterCode(request) + 2, 2), 0, total);
    const int32_t count =
        std::clamp(requestField(request, afterCode(request) + 4, 2), 0, total - first);
    AnswerBody body;
    body.i16(int16_t(total)).i16(int16_t(first)).i16(int16_t(count));
    for (int32_t i = first; i < first + count; ++i)
        body.text(items[std::size_t(i)]);
    return body.bytes();
}

std::vector<uint8_t> scrollTexts()
{
    // The leading count has to match the number of pairs that follow, each a byte and a text.
    return AnswerBody()
        .i16(3)
        .i8(0)
        .text("鸿岳期货提醒您：期市有风险，投资需谨慎。")
        .i8(1)
        .text("夜盘交易时间为21:00至次日02:30。")
        .i8(2)
        .text("客服热线工作时间：交易日8:00-20:00。")
        .bytes();
}

// The body is the bare text, with no count or length field before it.
std::vector<uint8_t> homePageText()
{
    const std::string text = "今日要闻：交易所调整部分合约保证金比例，详见公告。";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The ticker's messages: one type and pace for the list, a colour per message. The index is
// told at its latest price, or before the open at its previous close.
std::vector<uint8_t> scrollingMessages()
{
    const PlausibleMarket::Security& sh = PlausibleMarket::shared().shanghaiIndex();
    const std::string index = sh.traded() ? "最新" + price(sh.latest().price, sh.digits)
                                          : "昨收" + price(sh.lastclose, sh.digits);
    // The ampersand is written as an entity because a bare one would make the XML malformed. The
    // index text needs no escaping, being a fixed label and a number.
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<wml>\n"
                                 "<tlt t=\"0\" s=\"1\" c=\"FF0000\">上证指数" +
        index +
        "点</tlt>\n"
        "<tlt c=\"00FF00\">期市有风险 &amp; 投资需谨慎</tlt>\n"
        "<tlt c=\"FFFF00\">鸿岳期货祝您投资顺利</tlt>\n"
        "</wml>\n";
    return std::vector<uint8_t>(document.begin(), document.end());
}

std::vector<uint8_t> prompts()
{
    return AnswerBody()
        .i16(2)
        .i8(1)
        .text("开通Level-2行情，看清主力动向。")
        .i8(7)
        .text("绑定手机号码，接收股票池提醒。")
        .bytes();
}

// The risk notice as a small card; its checksum changes with the text.
std::vector<uint8_t> interfaceText()
{
    const std::string card =
        "<wml><card title=\"期货交易风险提示\"><p>\n"
        "期货交易采用保证金制度，<br/>亏损可能超过您的初始保证金。请您充分了解风险，审慎决策。\n"
        "</p></card></wml>";
    // Each step multiplies by 31, adds the byte and keeps the low 16 bits: the first two bytes, 60
    // and 119, give 60 and then 60 * 31 + 119 = 1979. Reading bytes as unsigned keeps those of the
    // Chinese text from being added as negative numbers.
    uint16_t checksum = 0;
    for (unsigned char c : card)
        checksum = uint16_t(checksum * 31 + c);
    return AnswerBody().i16(int16_t(checksum)).text(card).bytes();
}

// Cairo may hand over the PNG in several pieces, so each call appends to the vector passed as the
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto& bytes = *static_cast<std::vector<uint8_t>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The image count is 16 bits wide after a short header, 32 bits after the long one.
QuoteReply imageAd(const QuoteRequest& request)
{
    // Drawn on the first request and reused, so later requests cost no drawing.
    static const std::vector<uint8_t> png = advertisementPng(280, 360);
    // A picture of up to 65535 bytes fits the 16-bit count. This one flag picks both the width of
    // the count and the kind of header, which the reader needs to agree.
    const bool longHeader = png.size() > 0xFFFF;
    AnswerBody body;
    body.i32(kAdvertisementId).i8(0);
    if (longHeader)
        body.i32(int32_t(png.size()));
    else
        body.i16(int16_t(uint16_t(png.size())));
    std::vector<uint8_t> bytes = body.bytes();
    bytes.insert(bytes.end(), png.begin(), png.end());
    return QuoteReply::answer(
        request, bytes, longHeader ? QuoteReply::Header::Long : QuoteReply::Header::Short);
}

// Runs the builder for each request, for replies that depend on the request body.
QuoteServer::Handler answerWith(std::vector<uint8_t> (*make)(const std::vector<uint8_t>&))
{
    return [make](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, make(request.body))};
    };
}

// Sends a body built beforehand, the same for each request. The argument's type picks between the
// two overloads: a function's name selects the one above, the result of a call this one.
QuoteServer::Handler answerWith(std::vector<uint8_t> body)
{
    return [body = std::move(body)](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, body)};
    };
}

}  // namespace

std::vector<uint8_t> advertisementPng(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* background = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(background, 0, 0.62, 0.05, 0.05);
    cairo_pattern_add_color_stop_rgb(background, 1, 0.25, 0.02, 0.02);
    cairo_set_source(cr, background);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases just the local one.
    cairo_pattern_destroy(background);
    // A rising line over a gold band.
    cairo_set_source_rgb(cr, 0.95, 0.75, 0.2);
    cairo_rectangle(cr, 0, height * 0.7, width, height * 0.08);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    // Points are fractions of the size, so the drawing scales with it. Cairo's y axis points down,
    // so the line rises as y falls from 0.6 to 0.2 of the height.
    cairo_move_to(cr, width * 0.1, height * 0.6);
    cairo_line_to(cr, width * 0.35, height * 0.45);
    cairo_line_to(cr, width * 0.55, height * 0.5);
    cairo_line_to(cr, width * 0.9, height * 0.2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes;
    // The surface has to live until the PNG is written; destroying the context before that is
    // fine, as the surface has its own reference.
    cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

void installServiceTextAnswers(QuoteServer& server)
{
    server.setHandler(MessageType::kStockRelInfo, answerWith(commentaryItem));
    server.setHandler(MessageType::kStockRelInfoList, answerWith(commentaryPage));
    server.setHandler(MessageType::kPopMessage,
        answerWith(AnswerBody().i32(12).text("系统将于周六凌晨进行维护升级。").bytes()));
    server.setHandler(MessageType::kImageAd,
        [](const QuoteRequest& request) { return std::vector{imageAd(request)}; });
    server.setHandler(MessageType::kScrollText, answerWith(scrollTexts()));
    server.setHandler(MessageType::kHomePage, answerWith(homePageText()));
    // The ticker text is built here, not on request, so installing these answers already uses the
    // shared market. PlausibleMarket::choose has to be called before this point to take effect.
    server.setHandler(MessageType::kScrollWml, answerWith(scrollingMessages()));
    server.setHandler(MessageType::kBulletin,
        answerWith(AnswerBody().i32(5).text("关于调整部分期货合约交易保证金的公告").bytes()));
    server.setHandler(MessageType::kPromptText, answerWith(prompts()));
    server.setHandler(MessageType::kUITextInfo, answerWith(interfaceText()));
}
