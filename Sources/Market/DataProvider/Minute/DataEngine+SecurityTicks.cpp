// The ticks (2941) and minute values (2942) of the current security. Ticks come as a page that
// replaces the tick list, or feed a window of the latest 20 that the quote detail pages through;
// minute values come whole or as the points since the last one held.
#include "Market/DataProvider/Minute/TickFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Minute/MinuteGaps.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <initializer_list>

namespace {

constexpr std::size_t kBodyRoom = 256;
// The list id the futures tick list takes for its paging state.
constexpr int32_t kTickListRow = 211;
// Ticks the window holds at most.
constexpr int32_t kWindow = 20;
// The flag byte that says every tick or point carries the open interest.
constexpr uint8_t kWithPosition = 1;

// A request whose body is the code followed by fixed fields (little-endian, in the order given
// with their widths). A code that leaves no room for the fields is refused.
void sendCodeWithFields(DataEngine& engine, uint16_t type, std::string_view code,
    std::initializer_list<std::pair<int32_t, std::size_t>> fields, int kind, bool compressedAnswer)
{
    std::size_t fieldBytes = 0;
    for (const auto& field : fields)
        fieldBytes += field.second;
    uint8_t packet[WireFormat::kHeaderSize + kBodyRoom] = {};
    const std::span<uint8_t> body(packet + WireFormat::kHeaderSize, kBodyRoom);
    const int written = DataEngine::writeString(code, body.first(kBodyRoom - fieldBytes));
    if (written < 0) {
        hylog("request %u: code of %zu bytes refused", unsigned(type), code.size());
        return;
    }
    std::size_t at = std::size_t(written);
    for (const auto& [value, width] : fields) {
        if (width == 4)
            WireFormat::storeLE<uint32_t>(&body[at], uint32_t(value));
        else
            WireFormat::storeLE<uint16_t>(&body[at], uint16_t(value));
        at += width;
    }
    DataEngine::setHeader(packet, type, uint16_t(at));
    if (compressedAnswer)
        WireFormat::storeLE<uint16_t>(
            packet + WireFormat::kAttributesOffset, WireFormat::kAttrCompressed);
    engine.builderTag(kind, type);
    engine.sendRequest(packet, int(WireFormat::kHeaderSize + at));
}

void sendTickRequest(DataEngine& engine, std::string_view code, int32_t pos, int16_t num, int kind)
{
    TickFamily::of(engine).notePageRequest(pos, num);
    sendCodeWithFields(
        engine, MessageType::kSecurityTicks, code, {{pos, 4}, {num, 2}}, kind, false);
}

struct TickAnswer {
    int32_t pos = 0;
    int16_t num = 0;
    std::vector<std::shared_ptr<SecurityMinDataItem>> ticks;
};

bool readTicks(const uint8_t* data, int length, TickAnswer& answer)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const bool withPosition = reader.readU8() == kWithPosition;
    answer.pos = reader.readI32();
    answer.num = reader.readCount(withPosition ? 16 : 12);
    answer.ticks.reserve(std::size_t(answer.num));
    for (int i = 0; i < answer.num; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        tick->dtime = reader.readI32();
        tick->price = reader.readU32();
        tick->volume = reader.readI32();
        if (withPosition)
            tick->position = reader.readI32();
        answer.ticks.push_back(std::move(tick));
    }
    return reader.accept(MessageType::kSecurityTicks);
}

// The window keeps the latest ticks first and describes its oldest one: an answer of fewer than
// 20 ticks after a position extends it, dropping the oldest beyond 20; a full page, the start of
// the day, or ticks of another security start it afresh.
void mergeIntoWindow(TickState& state, TickAnswer& answer)
{
    auto header = std::make_shared<SecurityMinData>();
    header->pos = answer.pos;
    header->num = answer.num;
    const bool sameSecurity = state.windowOwner.answerAddsToHeld();
    if (answer.num < kWindow && answer.pos != 0 && sameSecurity) {
        const auto held = int32_t(state.mintradelistex.size());
        if (held + answer.num > kWindow) {
            state.mintradelistex.resize(std::size_t(kWindow - answer.num));
            header->num = kWindow;
            header->pos = RecordFormat::difference(answer.pos, kWindow - answer.num);
        } else {
            header->num = held + answer.num;
            header->pos = RecordFormat::difference(answer.pos, held);
        }
    } else {
        state.mintradelistex.clear();
    }
    for (auto& tick : answer.ticks)
        state.mintradelistex.insert(state.mintradelistex.begin(), std::move(tick));
    state.securitymindatalistex = std::move(header);
    state.windowOwner.settle();
}

struct MinuteValueAnswer {
    bool withPosition = false;
    int16_t pos = 0;
    int16_t num = 0;
    std::vector<SecurityMinValItem> points;
};

bool readMinuteValues(const uint8_t* data, int length, MinuteValueAnswer& answer)
{
    WireReader reader(WireReader::bodyOf(data, length));
    answer.withPosition = reader.readU8() == kWithPosition;
    reader.readBytes(2);
    answer.pos = reader.readI16();
    answer.num = reader.readCount(answer.withPosition ? 20 : 16);
    answer.points.resize(std::size_t(answer.num));
    for (SecurityMinValItem& point : answer.points) {
        for (int32_t* field : {&point.dtime, &point.newprice, &point.volume, &point.avgprice})
            *field = reader.readI32();
        if (answer.withPosition)
            point.position = reader.readI32();
    }
    return reader.accept(MessageType::kSecurityMinValue);
}

// The server sends the last point held again with its latest values, then the new ones.
void mergeMinuteValues(SecurityMinVal& held, MinuteValueAnswer& answer)
{
    held.pos = answer.pos;
    held.num = answer.num;
    auto first = answer.points.begin();
    if (!held.minvallist.empty() && first != answer.points.end()) {
        SecurityMinValItem& last = held.minvallist.back();
        last.dtime = first->dtime;
        last.newprice = first->newprice;
        last.volume = first->volume;
        last.avgprice = first->avgprice;
        if (answer.withPosition)
            last.position = first->position;
        last.xs = 0;
        ++first;
    }
    held.minvallist.insert(held.minvallist.end(), first, answer.points.end());
}

}  // namespace

// The ticks and minute values of the current security.
const TickState& TickFacet::ticks() const
{
    return EngineSteps::engine(*this).ticks_->state();
}

const SecurityMinVal* TickFacet::minuteValuesOf(std::string_view code) const
{
    const TickState& held = ticks();
    return held.minuteValuesOwner.isOf(code) ? held.securityminvallist.get() : nullptr;
}

TickFamily& TickFamily::of(DataEngine& e)
{
    return *e.ticks_;
}

void TickFamily::notePageRequest(int32_t pos, int16_t num)
{
    state_.pvl.wRow = kTickListRow;
    state_.pvl.wPos = pos;
    state_.pvl.wNum = num;
}

void TickFamily::forgetPage()
{
    state_.pricevolumeList.clear();
    state_.pvl.total = 0;
}

uint16_t& TickFamily::minutePointCountToFill()
{
    state_.futureMinLineDspNum = 0;
    return state_.futureMinLineDspNum;
}

// Ticks: kind 0 asks for a page that replaces pricevolumeList; kind 1 feeds the window of
// at most 20 ticks, latest first, in mintradelistex (position -1 empties it at once).
void TickFacet::requestSecurityMinTrade(std::string_view code, int32_t pos, int16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.ticks_->notePageOwnerRequest(code);
    sendTickRequest(e, code, pos, num, 0);
}

// Position -1 asks for the latest ticks: what the window held is dropped at once.
void TickFacet::requestIncrementalMinTrade(std::string_view code, int32_t pos, int16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (pos == -1)
        e.ticks_->forgetWindow();
    e.ticks_->noteWindowRequest(code);
    sendTickRequest(e, code, pos, num, 1);
}

bool TickFamily::parseSecurityMinTrade(const uint8_t* data, int length, int type)
{
    TickAnswer answer;
    if (!readTicks(data, length, answer))
        return false;
    if (type != 0) {
        mergeIntoWindow(state_, answer);
        return true;
    }
    auto header = std::make_shared<SecurityMinData>();
    header->pos = answer.pos;
    header->num = answer.num;
    state_.securitymindatalist = std::move(header);
    state_.pvl.total = answer.num;
    state_.pricevolumeList = std::move(answer.ticks);
    state_.pageOwner.settle();
    return true;
}

// Minute values from a position (0: the whole day, request kind 0; else kind 1). They may
// come compressed; the dispatch expands them before they are read.
void TickFacet::requestSecurityMinValue(std::string_view code, int16_t pos)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.ticks_->noteMinuteValueRequest(code);
    sendCodeWithFields(e, MessageType::kSecurityMinValue, code, {{pos, 2}}, pos != 0 ? 1 : 0, true);
}

// The same for the held minute values (a leading price or average of 0 stays 0).
void TickFacet::completeMinuteValues()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.ticks_->completeMinuteValues();
}

void TickFamily::completeMinuteValues()
{
    if (!state_.securityminvallist)
        return;
    // A leading price or average of 0 stays 0: no previous close goes with these values.
    fillMinuteGaps(state_.securityminvallist->minvallist,
        MinuteFields<SecurityMinValItem>{.price = &SecurityMinValItem::newprice,
            .average = &SecurityMinValItem::avgprice,
            .volume = &SecurityMinValItem::volume,
            .minuteVolume = &SecurityMinValItem::xs},
        0);
}

bool TickFamily::parseSecurityMinValue(const uint8_t* data, int length, int type)
{
    const bool incremental = type != 0;
    if (incremental && !state_.securityminvallist) {
        hylog("incremental minute values without a held record: nothing read");
        return true;
    }
    if (incremental && !state_.minuteValuesOwner.answerAddsToHeld()) {
        hylog("answer %d dropped: the minute values held are of another security",
            MessageType::kSecurityMinValue);
        return false;
    }
    MinuteValueAnswer answer;
    if (!readMinuteValues(data, length, answer))
        return false;
    if (incremental) {
        mergeMinuteValues(*state_.securityminvallist, answer);
    } else {
        auto record = std::make_shared<SecurityMinVal>();
        record->pos = answer.pos;
        record->num = answer.num;
        record->minvallist = std::move(answer.points);
        state_.securityminvallist = std::move(record);
    }
    state_.minuteValuesOwner.settle();
    return true;
}
