// The minute trend of the current security (2201): the whole trend, and the incremental answer
// that rewrites the last point held and appends the new ones.
#include "Market/DataProvider/Quote/SecurityFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Minute/MinuteGaps.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

namespace {

constexpr int kPointSize = 16;

// The header and the points of one answer, read whole or not at all.
struct MinuteAnswer {
    StkMinute header;
    std::vector<StkMinuteItem> points;
};

bool readMinuteAnswer(const uint8_t* data, int length, MinuteAnswer& answer)
{
    WireReader reader(WireReader::bodyOf(data, length));
    StkMinute& header = answer.header;
    header.closeprice = reader.readI32();
    header.vol = reader.readI32();
    header.amount = reader.readI32();
    header.isbomb = reader.readU8() == 1;
    header.star = reader.readI8();
    header.pos = reader.readI32();
    header.count = reader.readCount(kPointSize);
    answer.points.reserve(size_t(header.count));
    for (int i = 0; i < header.count; ++i) {
        StkMinuteItem point;
        point.time = reader.readI32();
        point.price = reader.readI32();
        point.vol = reader.readI32();
        point.ave = reader.readI32();
        answer.points.push_back(point);
    }
    return reader.accept(MessageType::kMinute);
}

void sendMinuteRequest(DataEngine& engine, std::string_view code, int32_t start, int kind)
{
    uint8_t packet[WireFormat::kHeaderSize + 256] = {};
    const std::span<uint8_t> body(packet + WireFormat::kHeaderSize, 256);
    const int written = DataEngine::writeString(code, body.first(body.size() - sizeof start));
    if (written < 0) {
        hylog("minute request: code of %zu bytes refused", code.size());
        return;
    }
    WireFormat::storeLE<uint32_t>(&body[size_t(written)], uint32_t(start));
    const int bodyLength = written + int(sizeof start);
    DataEngine::setHeader(packet, MessageType::kMinute, uint16_t(bodyLength));
    WireFormat::storeLE<uint16_t>(
        packet + WireFormat::kAttributesOffset, WireFormat::kAttrCompressed);
    engine.builderTag(kind, MessageType::kMinute);
    engine.sendRequest(packet, int(WireFormat::kHeaderSize) + bodyLength);
}

}  // namespace

// Asks for the whole minute trend of a security (dropping the held one), or for what changed
// since the points held: only while they are of the static record's security, else for that
// security's whole trend, never for the points after another security's.
void SecurityFacet::requestMinute(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->askWholeMinuteTrend(code);
    sendMinuteRequest(e, code, 0, 0);
}

void SecurityFacet::requestMargMinute()
{
    DataEngine& e = EngineSteps::engine(*this);
    const SecurityState& held = e.security();
    if (!held.securitystaticlist || !held.stk_minute)
        return;
    const std::string& code = held.securitystaticlist->code;
    if (!holdsMinuteTrendOf(code))
        return requestMinute(code);
    sendMinuteRequest(e, code, int32_t(held.stk_minute->mins.size()), 1);
}

StkMinute* SecurityFacet::minuteTrendOf(std::string_view code) const
{
    const SecurityState& held = security();
    return !code.empty() && held.minuteTrendCode == code ? held.stk_minute.get() : nullptr;
}

bool SecurityFacet::holdsMinuteTrendOf(std::string_view code) const
{
    const StkMinute* trend = minuteTrendOf(code);
    return trend != nullptr && !trend->mins.empty();
}

// Fills the gaps of the held trend in place as its chart draws it (a price or average of 0
// takes the one before it, the first the previous close; a cumulative volume of 0 the one
// before it) and writes each point's own minute volume `xs`. Running it again changes
// nothing; nothing without a trend.
void SecurityFacet::completeMinuteTrend()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->completeMinuteTrend();
}

void SecurityFamily::completeMinuteTrend()
{
    if (!state_.stk_minute)
        return;
    // A negative minute volume (the feed's cumulative volume went down): the bars skip it.
    StkMinute& minute = *state_.stk_minute;
    fillMinuteGaps(minute.mins,
        MinuteFields<StkMinuteItem>{.price = &StkMinuteItem::price,
            .average = &StkMinuteItem::ave,
            .volume = &StkMinuteItem::vol,
            .minuteVolume = &StkMinuteItem::xs},
        minute.closeprice);
}

bool SecurityFamily::parseMinute(const uint8_t* data, int length)
{
    MinuteAnswer answer;
    if (!readMinuteAnswer(data, length, answer))
        return false;
    auto minute = std::make_shared<StkMinute>(std::move(answer.header));
    minute->mins = std::move(answer.points);
    state_.stk_minute = std::move(minute);
    return true;
}

bool SecurityFamily::parseMargMinute(const uint8_t* data, int length)
{
    if (!state_.stk_minute || state_.stk_minute->mins.empty()) {
        hylog("incremental minute answer without a held trend: ignored");
        return false;
    }
    MinuteAnswer answer;
    if (!readMinuteAnswer(data, length, answer))
        return false;
    StkMinute& held = *state_.stk_minute;
    held.closeprice = answer.header.closeprice;
    held.vol = answer.header.vol;
    held.amount = answer.header.amount;
    held.isbomb = answer.header.isbomb;
    held.star = answer.header.star;
    held.pos = answer.header.pos;
    if (answer.points.empty())
        return true;
    // The server sends the last minute held again with its latest values, then the new ones;
    // the item keeps what the chart worked out for it.
    StkMinuteItem& last = held.mins.back();
    const StkMinuteItem& first = answer.points.front();
    last.time = first.time;
    last.price = first.price;
    last.vol = first.vol;
    last.ave = first.ave;
    held.mins.insert(held.mins.end(), answer.points.begin() + 1, answer.points.end());
    return true;
}
