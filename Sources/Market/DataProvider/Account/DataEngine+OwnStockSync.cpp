// The own-stock list kept on the server (2911 by user id and bound number, 2912 by user name and
// password) and the CRM services: the own-stock exchange (1902), the service contact (1903) and
// the communication password (1904). Passwords, numbers and the CRM texts never reach the log.
#include "Market/DataProvider/Account/AccountFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Both forms answer alike; a dropped answer is logged under the account form's type.
constexpr uint16_t kSelStockAnswerType = MessageType::kSelStockByName;
constexpr std::size_t kSelStockRoom = 1024;
constexpr std::size_t kCrmRoom = 256;
constexpr std::size_t kCodeField = 100;
constexpr std::size_t kMaxUploaded = 100;
constexpr int32_t kCrmListFollows = 1;
constexpr int32_t kCrmListUnread = 2;

enum Operation : uint8_t { kDownload = 0, kUpload = 1, kSynchronise = 2 };

// The codes that follow an upload's account: the first 100 own stocks. A list whose codes do
// not fit the body refuses the whole request, so the server never keeps a list cut short.
void appendUpload(RequestPacket& packet, const std::vector<std::string>& ownStocks)
{
    const std::size_t count = std::min(ownStocks.size(), kMaxUploaded);
    packet.u16(uint16_t(count));
    for (std::size_t i = 0; i < count; ++i)
        packet.text(ownStocks[i]);
}

// A count, then as many codes; a count of 0 or less carries none. A code longer than its field
// spoils the answer.
std::vector<std::string> readCodes(WireReader& reader)
{
    const int16_t count = reader.readI16();
    std::vector<std::string> codes;
    for (int i = 0; i < count && reader.ok(); ++i) {
        std::array<char, kCodeField> code{};
        if (reader.readString(code))
            codes.emplace_back(code.data());
    }
    return codes;
}

struct SelStockAnswer {
    int8_t result = 0;
    std::optional<std::vector<std::string>> codes;  // download and synchronise answers only
};

// Only a successful download or synchronise carries codes, and even those may end after the
// result.
std::optional<SelStockAnswer> readSelStockAnswer(WireReader& reader, int type)
{
    SelStockAnswer answer;
    answer.result = reader.readI8();
    const bool listed = type == kDownload || type == kSynchronise;
    if (answer.result == 0 && listed && reader.ok() && reader.remaining() > 0)
        answer.codes = readCodes(reader);
    if (!reader.accept(kSelStockAnswerType))
        return std::nullopt;
    return answer;
}

}  // namespace

// Own stocks kept on the server under the account (2912) or the user id and bound number
// (2911). Operation 0 downloads, 1 uploads the first 100 own stocks, 2 synchronises; it is
// also the request kind, which the answer echoes as type.
void AccountFacet::requestSelStockByUserName(
    uint8_t operation, std::string_view username, std::string_view userpwd)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket packet(MessageType::kSelStockByName, kSelStockRoom);
    packet.u8(operation).text(userpwd).text(username);
    if (operation == kUpload)
        appendUpload(packet, e.settings().selfselstocklist);
    packet.send(e, operation);
}

void AccountFacet::requestSelStockByMobilePhone(
    uint8_t operation, int32_t userid, std::string_view mobileno)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket packet(MessageType::kSelStockByPhone, kSelStockRoom);
    packet.u8(operation).i32(userid).text(mobileno);
    if (operation == kUpload)
        appendUpload(packet, e.settings().selfselstocklist);
    packet.send(e, operation);
}

// Both forms answer alike. A download is taken whole, however many codes it brings: the list
// may hold more than 100 codes, and cutting it would lose the user's stocks.
bool AccountFamily::parseSelStock(const uint8_t* data, int length, int type)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::optional<SelStockAnswer> answer = readSelStockAnswer(reader, type);
    if (!answer)
        return false;
    state_.selStk_Result = answer->result;
    if (!answer->codes)
        return true;
    if (type == kSynchronise)
        SettingsFamily::of(engine_).holdServerOwnStocks(std::move(*answer->codes));
    else if (!answer->codes->empty())
        SettingsFamily::of(engine_).replaceOwnStocks(std::move(*answer->codes));
    return true;
}

// CRM services, sent with the tag byte as it is: the own-stock exchange (1902; cint is kept
// in SEND1902COUNT), the communication password (1904; type is kept in commpwstype) and the
// service contact (1903).
void AccountFacet::requestCrmSelfStock(std::string_view user, std::string_view pws, uint8_t type,
    std::span<const std::string> codes, int32_t cint)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket packet(MessageType::kCrmSelfStock, kCrmRoom);
    packet.text(user).text(pws).u8(type).u16(
        uint16_t(std::min<std::size_t>(codes.size(), UINT16_MAX)));
    for (const std::string& code : codes)
        packet.text(code);
    if (packet.send(e, RequestPacket::kCurrentKind))
        e.account_->state_.SEND1902COUNT = cint;
}

bool AccountFamily::parseCrmSelfStock(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t result = reader.readI8();
    std::optional<std::vector<std::string>> codes;
    if (result == kCrmListFollows && state_.SEND1902COUNT != kCrmListUnread)
        codes = readCodes(reader);
    if (!reader.accept(MessageType::kCrmSelfStock))
        return false;
    state_.synchResult = result;
    if (codes)
        state_.stkarray = std::move(*codes);
    return true;
}

void AccountFacet::requestComPws(std::string_view text, int32_t type)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.account_->state_.commpwstype = type;
    RequestPacket(MessageType::kComPws, kCrmRoom).text(text).send(e, RequestPacket::kCurrentKind);
}

// The text is a password: one longer than its field is refused rather than kept cut.
bool AccountFamily::parseComPws(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t result = reader.readI8();
    FixedText<sizeof state_.commpws> text{};
    reader.readString(text);
    if (!reader.accept(MessageType::kComPws))
        return false;
    state_.tradeLoginResult = result;
    state_.commpws = text;
    state_.tLoginStr = fixedTextView(state_.commpws);
    return true;
}

void AccountFacet::requestComService(std::string_view first, std::string_view second)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kComService, kCrmRoom)
        .text(first)
        .text(second)
        .send(e, RequestPacket::kCurrentKind);
}

// The contact text may name a person and a telephone number, so only its size is logged.
bool AccountFamily::parseComService(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const std::string text = reader.readText(sizeof state_.commser);
    if (!reader.accept(MessageType::kComService))
        return false;
    setFixedText(state_.commser, text);  // fits: the text was cut to the field
    state_.ServiceInfo = text;
    hylog("service contact: %zu bytes", text.size());
    return true;
}
