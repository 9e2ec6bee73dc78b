// Investor attention by date (2960 for a stock, 2962 for the sector the stock belongs to). A
// full answer replaces the list; the refresh asks for the newest date alone and merges it.
#include "Market/DataProvider/Lists/AttentionFacet.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>

namespace {

constexpr std::size_t kNameField = 256;

using Points = std::vector<std::shared_ptr<AttentionTrendListItem>>;

// The owner of the trend notes whose security it asks for. The newest date alone is asked for
// only when the trend held is the security's; else the whole trend is.
void sendTrendRequest(DataEngine& engine, RecordOwner& owner, uint16_t type, std::string_view code,
    uint16_t num, bool isMarge)
{
    const bool newestOnly = isMarge && owner.isOf(code);
    owner.ask(code);
    uint8_t fields[sizeof num] = {};
    WireFormat::storeLE<uint16_t>(fields, newestOnly ? 1 : num);
    EngineSteps::sendLevel2Request(engine, type, code, fields, newestOnly ? 1 : 0);
}

// A count below one reads no points; points that run past the body fail the reader.
Points readPoints(WireReader& reader)
{
    const int16_t count = reader.readI16();
    Points points;
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto point = std::make_shared<AttentionTrendListItem>();
        point->date = reader.readI32();
        point->attention = reader.readI32();
        point->price = reader.readI32();
        points.push_back(std::move(point));
    }
    return points;
}

// Each point rewrites the held point of its date and a point of a later date than the newest
// held one is appended, so the refresh of a new day adds that day instead of writing it over
// the day before. A point older than the newest held one with no held point of its date has no
// place in the list and is dropped.
void mergePoints(Points& held, const Points& points)
{
    for (const auto& point : points) {
        if (held.empty() || point->date > held.back()->date) {
            held.push_back(point);
            continue;
        }
        const auto same = std::find_if(held.rbegin(), held.rend(),
            [&](const auto& heldPoint) { return heldPoint->date == point->date; });
        if (same == held.rend()) {
            hylog("attention point of %d dropped: no held point of that date", point->date);
            continue;
        }
        (*same)->attention = point->attention;
        (*same)->price = point->price;
    }
}

// A whole trend replaces the one held and is of the security it was asked for.
void takePoints(Points& held, RecordOwner& owner, Points points, bool isMarge)
{
    if (isMarge) {
        mergePoints(held, points);
        return;
    }
    held = std::move(points);
    owner.settle();
}

}  // namespace

// The attention trends of a stock and of its sector over Num dates; the incremental form
// (isMarge) asks for the newest date alone, with request kind 1, when the trend held is the
// stock's.
void AttentionFacet::requestAttentionTrendStock(std::string_view code, uint16_t Num, bool isMarge)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendTrendRequest(
        e, e.attention_->state_.stockOwner, MessageType::kAttentionTrendStock, code, Num, isMarge);
}

void AttentionFacet::requestAttentionTrendPlate(std::string_view code, uint16_t Num, bool isMarge)
{
    DataEngine& e = EngineSteps::engine(*this);
    sendTrendRequest(
        e, e.attention_->state_.sectorOwner, MessageType::kAttentionTrendPlate, code, Num, isMarge);
}

const AttentionState& AttentionFacet::attention() const
{
    return EngineSteps::engine(*this).attention_->state();
}

// The attention charts were left: the trends of the stock, of its sector (with the sector's
// name), or both lists, are forgotten.
void AttentionFacet::forgetStockAttention()
{
    EngineSteps::engine(*this).attention_->state_.stockAttentionTrendList.clear();
}

void AttentionFacet::forgetSectorAttention()
{
    AttentionState& attention = EngineSteps::engine(*this).attention_->state_;
    attention.plantAttentionTrendList.clear();
    attention.attentionPlantName.clear();
}

void AttentionFacet::forgetAttentionTrends()
{
    AttentionState& attention = EngineSteps::engine(*this).attention_->state_;
    attention.stockAttentionTrendList.clear();
    attention.plantAttentionTrendList.clear();
}

AttentionFamily& AttentionFamily::of(DataEngine& e)
{
    return *e.attention_;
}

bool AttentionFamily::parseAttentionTrendStock(const uint8_t* data, int length, bool isMarge)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t digits = reader.readI8();
    const int16_t rank = reader.readI16();
    Points points = readPoints(reader);
    if (!reader.accept(MessageType::kAttentionTrendStock))
        return false;
    state_.attenBitStock = digits;
    state_.attenSortId = rank;
    takePoints(state_.stockAttentionTrendList, state_.stockOwner, std::move(points), isMarge);
    return true;
}

// The sector's code and name are kept within 255 bytes; one that is not UTF-8 is kept empty.
bool AttentionFamily::parseAttentionTrendPlate(const uint8_t* data, int length, bool isMarge)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::string code = reader.readText(kNameField);
    std::string name = reader.readText(kNameField);
    const int8_t digits = reader.readI8();
    Points points = readPoints(reader);
    if (!reader.accept(MessageType::kAttentionTrendPlate))
        return false;
    state_.attentionPlantCode = std::move(code);
    state_.attentionPlantName = std::move(name);
    state_.attentionBit = digits;
    takePoints(state_.plantAttentionTrendList, state_.sectorOwner, std::move(points), isMarge);
    return true;
}
