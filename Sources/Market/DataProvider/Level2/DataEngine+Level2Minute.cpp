// The Level-2 minute series of the current day: minute DDX (2922), the order-count difference
// (2923) and the total buy and sell volumes (2924). An incremental answer starts with the last
// minute held again, with its latest value, and goes on with the new minutes.
#include "Market/DataProvider/Level2/Level2Facet.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>
#include <numeric>

namespace {

// The body is the code and the number of points held (0 for the whole day); the owner of the
// series notes whose security it asks for.
void sendMinuteSeriesRequest(
    DataEngine& e, RecordOwner& owner, uint16_t type, std::string_view code, int32_t held, int kind)
{
    owner.ask(code);
    uint8_t start[4] = {};
    WireFormat::storeLE<uint32_t>(start, uint32_t(held));
    EngineSteps::sendLevel2Request(e, type, code, start, kind);
}

// The running DDX of each minute, in thousandths.
bool readRunningDDX(const uint8_t* data, int length, std::vector<int32_t>& raw)
{
    WireReader reader(WireReader::bodyOf(data, length));
    raw.resize(std::size_t(reader.readCount(2)));
    for (int32_t& value : raw)
        value = reader.readI16();
    return reader.accept(MessageType::kLevel2MinDDX);
}

// A minute's DDX is the change of the running DDX during that minute; the difference is taken
// in 32 bits, so two far-apart 16-bit values do not wrap.
float changeOf(int32_t value, int32_t before)
{
    return float(value - before) / 1000.0f;
}

bool readDiffers(const uint8_t* data, int length, std::vector<int32_t>& values)
{
    WireReader reader(WireReader::bodyOf(data, length));
    values.resize(std::size_t(reader.readCount(3)));
    for (int32_t& value : values) {
        value = reader.readI16();
        reader.readU8();  // not used
    }
    return reader.accept(MessageType::kLevel2MinDiffer);
}

bool readBuySellVolumes(
    const uint8_t* data, int length, std::vector<std::shared_ptr<Level2MinBuySellVolItem>>& items)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t count = reader.readCount(8);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<Level2MinBuySellVolItem>();
        item->numbuy = reader.readI32();
        item->numsell = reader.readI32();
        items.push_back(std::move(item));
    }
    return reader.accept(MessageType::kLevel2BuySellVol);
}

// The points held, as far as the array really holds them.
std::size_t heldPoints(int32_t count, std::size_t stored)
{
    return std::min(std::size_t(std::max(count, 0)), stored);
}

}  // namespace

// Minute series of the day. The incremental requests ask from the last point held, when the
// series held is the security's (a whole answer settles its owner), else for its whole day; the
// incremental answer's first point rewrites that point and the others are appended.
void Level2Facet::requestLevel2MinDDX(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.minddx_count = 0;
    hylog("请求全量MINDDX");
    sendMinuteSeriesRequest(e, e.level2_->state_.ddxOwner, MessageType::kLevel2MinDDX, code, 0, 0);
}

void Level2Facet::requestMargLevel2MinDDX()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.security().securitystaticlist || e.level2().minddx_ddx.empty() ||
        e.level2().minddx_count <= 0)
        return;
    const std::string& code = e.security().securitystaticlist->code;
    if (!e.level2().ddxOwner.isOf(code))
        return requestLevel2MinDDX(code);
    hylog("请求差量MINDDX pos:%d", e.level2().minddx_count);
    sendMinuteSeriesRequest(e, e.level2_->state_.ddxOwner, MessageType::kLevel2MinDDX, code,
        e.level2().minddx_count, 1);
}

void Level2Facet::requestLevel2MinDiffer(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.mindiffer_count = 0;
    sendMinuteSeriesRequest(
        e, e.level2_->state_.differOwner, MessageType::kLevel2MinDiffer, code, 0, 0);
}

void Level2Facet::requestMargLevel2MinDiffer()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.security().securitystaticlist || e.level2().mindiffer_count <= 0)
        return;
    const std::string& code = e.security().securitystaticlist->code;
    if (!e.level2().differOwner.isOf(code))
        return requestLevel2MinDiffer(code);
    sendMinuteSeriesRequest(e, e.level2_->state_.differOwner, MessageType::kLevel2MinDiffer, code,
        e.level2().mindiffer_count, 0);
}

void Level2Facet::requestLevel2BuySellVol(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.level2minbuysellvollist.clear();
    sendMinuteSeriesRequest(
        e, e.level2_->state_.buySellVolOwner, MessageType::kLevel2BuySellVol, code, 0, 0);
}

void Level2Facet::requestMargLevel2BuySellVol()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.security().securitystaticlist || e.level2().level2minbuysellvollist.empty())
        return;
    const std::string& code = e.security().securitystaticlist->code;
    if (!e.level2().buySellVolOwner.isOf(code))
        return requestLevel2BuySellVol(code);
    sendMinuteSeriesRequest(e, e.level2_->state_.buySellVolOwner, MessageType::kLevel2BuySellVol,
        code, int32_t(e.level2().level2minbuysellvollist.size()), 0);
}

bool Level2Family::parseLevel2MinDDX(const uint8_t* data, int length)
{
    std::vector<int32_t> raw;
    if (!readRunningDDX(data, length, raw))
        return false;
    std::vector<float> minutes(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        minutes[i] = changeOf(raw[i], i == 0 ? 0 : raw[i - 1]);
    state_.minddx_ddx = std::move(minutes);
    state_.minddx_count = int32_t(state_.minddx_ddx.size());
    state_.ddxOwner.settle();
    hylog("全量MINDDX返回 count:%d", state_.minddx_count);
    return true;
}

// The first point rewrites the last minute held: its change is its running DDX less the
// running DDX before that minute. Without points held the answer is the whole series.
bool Level2Family::parseMargLevel2MinDDX(const uint8_t* data, int length)
{
    std::vector<int32_t> raw;
    if (!readRunningDDX(data, length, raw))
        return false;
    if (raw.empty())
        return true;
    const std::size_t held = heldPoints(state_.minddx_count, state_.minddx_ddx.size());
    const std::size_t start = held > 0 ? held - 1 : 0;
    const float before = std::accumulate(
        state_.minddx_ddx.begin(), state_.minddx_ddx.begin() + std::ptrdiff_t(start), 0.0f);
    state_.minddx_ddx.resize(start + raw.size());
    state_.minddx_ddx[start] = float(raw[0]) / 1000.0f - before;
    for (std::size_t k = 1; k < raw.size(); ++k)
        state_.minddx_ddx[start + k] = changeOf(raw[k], raw[k - 1]);
    state_.minddx_count = int32_t(state_.minddx_ddx.size());
    return true;
}

bool Level2Family::parseLevel2MinDiffer(const uint8_t* data, int length)
{
    std::vector<int32_t> values;
    if (!readDiffers(data, length, values))
        return false;
    state_.mindiffer_value = std::move(values);
    state_.mindiffer_count = int32_t(state_.mindiffer_value.size());
    state_.differOwner.settle();
    return true;
}

bool Level2Family::parseMargLevel2MinDiffer(const uint8_t* data, int length)
{
    std::vector<int32_t> values;
    if (!readDiffers(data, length, values))
        return false;
    if (values.empty())
        return true;
    const std::size_t held = heldPoints(state_.mindiffer_count, state_.mindiffer_value.size());
    const std::size_t start = held > 0 ? held - 1 : 0;
    state_.mindiffer_value.resize(start);
    state_.mindiffer_value.insert(state_.mindiffer_value.end(), values.begin(), values.end());
    state_.mindiffer_count = int32_t(state_.mindiffer_value.size());
    return true;
}

bool Level2Family::parseLevel2BuySellVol(const uint8_t* data, int length)
{
    std::vector<std::shared_ptr<Level2MinBuySellVolItem>> items;
    if (!readBuySellVolumes(data, length, items))
        return false;
    state_.level2minbuysellvollist = std::move(items);
    state_.buySellVolOwner.settle();
    return true;
}

// The last item held keeps its place and takes the first record's volumes.
bool Level2Family::parseMargLevel2BuySellVol(const uint8_t* data, int length)
{
    std::vector<std::shared_ptr<Level2MinBuySellVolItem>> items;
    if (!readBuySellVolumes(data, length, items))
        return false;
    if (items.empty())
        return true;
    if (state_.level2minbuysellvollist.empty()) {
        state_.level2minbuysellvollist = std::move(items);
        return true;
    }
    Level2MinBuySellVolItem& last = *state_.level2minbuysellvollist.back();
    last.numbuy = items.front()->numbuy;
    last.numsell = items.front()->numsell;
    state_.level2minbuysellvollist.insert(
        state_.level2minbuysellvollist.end(), items.begin() + 1, items.end());
    return true;
}

// What the Level-2 panels showed, forgotten when they are cleared for another stock: the
// minute series, the outer levels of the ten-level book, the money-flow summary and the
// two trade-size distributions. The order queues only stop showing (their count of queues
// goes to 0) until the next answer.
void Level2Facet::forgetLevel2MinuteSeries()
{
    DataEngine& e = EngineSteps::engine(*this);
    Level2State& series = e.level2_->state_;
    series.minddx_ddx.clear();
    series.minddx_count = 0;
    series.mindiffer_value.clear();
    series.mindiffer_count = 0;
    series.level2minbuysellvollist.clear();
}
