// The texts the quote server publishes for the user: market commentary (2600 one item, 2602 a
// page), the pop-up message (2900), scrolling texts (2913), the home-page text (2914), the
// scrolling-message document (2945), the pop-up bulletin (2946), prompt texts (2947) and the
// interface text with its checksum (2954). Their parsers are the family's
// (ServiceTexts/ServiceTextFamily.h).
#include "Market/DataProvider/ServiceTexts/ServiceTextFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/PromptTextItem.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/ScrollTextItem.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kRequestRoom = 256;
constexpr std::size_t kHomePageRoom = 100;

// The fields the texts are kept in, terminator included.
constexpr std::size_t kRelInfoField = 24640;
constexpr std::size_t kRelInfoItemField = 1024;
constexpr std::size_t kMessageField = 2048;  // pop-up message, bulletin, prompt and interface text
constexpr std::size_t kScrollTextField = 1000;

constexpr std::size_t kRelInfoIdSize = 4;
constexpr std::size_t kEntryMinSize = 3;  // a signed byte and an empty string

constexpr const char* kSaveCrcFailed = "--保存UI界面文字CRC到plist文件失败--";

// The request kinds the commentary requests are sent with.
bool isCommentaryKind(int16_t type)
{
    return type == 0 || type == 1;
}

// An id and a text, as the pop-up message and the bulletin answer.
bool readIdAndText(const uint8_t* data, int length, uint16_t type, int32_t& id, std::string& text)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t readId = reader.readI32();
    std::string readText = reader.readText(kMessageField);
    if (!reader.accept(type))
        return false;
    id = readId;
    text = std::move(readText);
    return true;
}

// Entries of a signed byte and a text, counted by a signed 16-bit count.
template <typename Item, typename Fill>
bool readEntries(
    WireReader& reader, std::size_t field, std::vector<std::shared_ptr<Item>>& items, Fill fill)
{
    const int16_t count = reader.readCount(kEntryMinSize);
    for (int16_t i = 0; i < count && reader.ok(); ++i) {
        auto item = std::make_shared<Item>();
        const int8_t number = reader.readI8();
        fill(*item, number, reader.readText(field));
        items.push_back(std::move(item));
    }
    return reader.ok();
}

// The length of a text of `size` bytes cut to fit `room` bytes after a whole UTF-8 character.
std::size_t wholeCharactersWithin(const char* text, std::size_t size, std::size_t room)
{
    if (size <= room)
        return size;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

}  // namespace

// The texts held (ServiceTexts/ServiceTextState.h).
const ServiceTextState& ServiceTextFacet::serviceTexts() const
{
    return EngineSteps::engine(*this).serviceTexts_->state();
}

ServiceTextFamily& ServiceTextFamily::of(DataEngine& e)
{
    return *e.serviceTexts_;
}

// The commentary list held is kept while the market's state (trading or not) is the one it
// was asked in; otherwise it is emptied, to be asked for from its start. True when emptied.
bool ServiceTextFacet::renewCommentaryList(bool trading)
{
    DataEngine& e = EngineSteps::engine(*this);
    ServiceTextState& texts = e.serviceTexts_->state_;
    if (trading == texts.bCurRealInfoStatus && !texts.realInfoList.empty())
        return false;
    texts.realInfoList.clear();
    texts.curRealInfoPos = 0;
    texts.bCurRealInfoStatus = trading;
    return true;
}

// The newest commentary item was shown: it does not pop up again.
void ServiceTextFacet::noteCommentaryShown()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.serviceTexts_->state_.curRealInfoId = e.serviceTexts_->state_.stk_sid;
}

// The risk notice of the interface text, kept for the screens that show it again.
void ServiceTextFacet::keepRiskNotice(std::string notice)
{
    EngineSteps::engine(*this).serviceTexts_->state_.alertTipContents = std::move(notice);
}

// The commentary item of a code: type 0 or 1, sent as that request kind; any other type is
// not sent.
void ServiceTextFacet::requestStockRelInfo(std::string_view code, int16_t type, int32_t idd)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!isCommentaryKind(type))
        return;
    RequestPacket(MessageType::kStockRelInfo, kRequestRoom)
        .text(code)
        .u16(uint16_t(type))
        .i32(idd)
        .send(e, type);
}

bool ServiceTextFamily::parseStockRelInfo(const uint8_t* data, int length)
{
    if (length <= int(kRelInfoIdSize))
        return true;
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t id = reader.readI32();
    std::string text = reader.readText(kRelInfoField);
    if (!reader.accept(MessageType::kStockRelInfo))
        return false;
    state_.stk_sid = id;
    state_.stk_scontent = std::move(text);
    return true;
}

// A page of commentary items from wPos. Type 0 or 1 is sent as that request kind, any
// other with the kind the previous request left.
void ServiceTextFacet::requestStockRelInfoList(
    std::string_view code, int16_t type, int16_t wPos, int16_t wNum)
{
    DataEngine& e = EngineSteps::engine(*this);
    const int kind = isCommentaryKind(type) ? type : e.ctag__ >> 6;
    RequestPacket(MessageType::kStockRelInfoList, kRequestRoom)
        .text(code)
        .u16(uint16_t(type))
        .u16(uint16_t(wPos))
        .u16(uint16_t(wNum))
        .send(e, kind);
}

// Items are read while the count and the body last; a page for another position than the next
// one is a late or repeated page and adds nothing.
bool ServiceTextFamily::parseStockRelInfoList(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t total = reader.readI16();
    const int16_t first = reader.readI16();
    const int16_t count = reader.readI16();
    std::vector<std::string> items;
    if (first == state_.curRealInfoPos) {
        for (int16_t i = 0; i < count && reader.ok() && reader.remaining() > 0; ++i)
            items.push_back(reader.readText(kRelInfoItemField));
    }
    if (!reader.accept(MessageType::kStockRelInfoList))
        return false;
    state_.realInfoTotalNum = total;
    state_.realInfoList.insert(state_.realInfoList.end(), std::make_move_iterator(items.begin()),
        std::make_move_iterator(items.end()));
    state_.curRealInfoPos = int32_t(state_.realInfoList.size());
    return true;
}

void ServiceTextFacet::requestPopMsg(int32_t id)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kPopMessage, kRequestRoom).i32(id).send(e, 0);
}

bool ServiceTextFamily::parsePopMsg(const uint8_t* data, int length)
{
    return readIdAndText(
        data, length, MessageType::kPopMessage, state_.popnewsid, state_.popnews_content);
}

void ServiceTextFacet::requestPopBulletin(int32_t id)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kBulletin, kRequestRoom).i32(id).send(e, 0);
}

bool ServiceTextFamily::parsePopBulletin(const uint8_t* data, int length)
{
    return readIdAndText(
        data, length, MessageType::kBulletin, state_.bultn_newid, state_.bultn_data);
}

void ServiceTextFacet::requestPromptText()
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kPromptText, 0).send(e, 0);
}

bool ServiceTextFamily::parsePromptText(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::vector<std::shared_ptr<PromptTextItem>> prompts;
    const bool read = readEntries(
        reader, kMessageField, prompts, [](PromptTextItem& item, int8_t id, std::string text) {
            item.prmpt_infoid = id;
            item.prmpt_data = std::move(text);
        });
    if (!read || !reader.accept(MessageType::kPromptText))
        return false;
    state_.prmpt_infonum = int32_t(prompts.size());
    state_.prompttextlist = std::move(prompts);
    return true;
}

void ServiceTextFacet::requestScrollText()
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kScrollText, kRequestRoom).u8(1).send(e, 0);
}

// The texts of every answer are kept: each answer adds its entries after those held.
bool ServiceTextFamily::parseScrollText(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::vector<std::shared_ptr<ScrollTextItem>> texts;
    const bool read = readEntries(
        reader, kScrollTextField, texts, [](ScrollTextItem& item, int8_t type, std::string text) {
            item.scroll_type = type;
            item.text = std::move(text);
        });
    if (!read || !reader.accept(MessageType::kScrollText))
        return false;
    state_.scrolltext.insert(state_.scrolltext.end(), texts.begin(), texts.end());
    return true;
}

void ServiceTextFacet::requestHomePage(int value)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kHomePage, kHomePageRoom).u8(uint8_t(value)).send(e, 0);
}

// The text ends at the first zero byte or the end of the body; a longer one than the field
// holds is cut, keeping the terminating zero.
bool ServiceTextFamily::parseHomePage(const uint8_t* data, int length)
{
    const std::span<const uint8_t> body = WireReader::bodyOf(data, length);
    const char* text = reinterpret_cast<const char*>(body.data());
    const std::size_t size = std::find(body.begin(), body.end(), uint8_t(0)) - body.begin();
    const std::size_t kept = wholeCharactersWithin(text, size, state_.homepagetext.size() - 1);
    if (kept < size)
        hylog("home-page text of %zu bytes cut to %zu", size, kept);
    state_.homepagetext.fill('\0');
    if (kept > 0)
        std::memcpy(state_.homepagetext.data(), text, kept);
    return true;
}

void ServiceTextFacet::requestScrollWml()
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kScrollWml, 0).send(e, 0);
}

bool ServiceTextFamily::parseScrollWml(const uint8_t* data, int length)
{
    const std::span<const uint8_t> body = WireReader::bodyOf(data, length);
    state_.scrolldata.assign(body.begin(), body.end());
    return true;
}

void ServiceTextFacet::requestUITextInfo(int16_t first, int16_t crcText, int kind)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kUITextInfo, kRequestRoom)
        .u16(uint16_t(first))
        .u16(uint16_t(crcText))
        .send(e, kind);
}

// The checksum goes into user.plist only when the file can be read, so a damaged file is not
// replaced by one holding nothing else.
bool ServiceTextFamily::parseUITextInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t checksum = reader.readI16();
    std::string text = reader.readText(kMessageField);
    if (!reader.accept(MessageType::kUITextInfo))
        return false;
    SettingsFamily::of(engine_).noteInterfaceChecksum(checksum);
    state_.uiTextString = std::move(text);
    std::optional<PlistValue> settings = UserSettingsFile::read();
    if (!settings)
        return true;
    settings->set("UI_CRC", int64_t(checksum));
    UserSettingsFile::write(*settings, kSaveCrcFailed);
    return true;
}
