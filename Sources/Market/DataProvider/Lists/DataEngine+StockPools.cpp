// Stock pools: the pool configuration (2949), one page of a pool (2950), the pools each security
// belongs to (2951), the notice of the newest entry (2952) and the server's SMS alert for new
// entries (2953). Screens read the records these answers leave in the engine; the receivers'
// observer calls of them do nothing.
#include "Market/DataProvider/Lists/StockPoolFacet.h"

#include "Market/DataProvider/StartupState.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <array>
#include <climits>
#include <memory>
#include <utility>

namespace {

// Every request is built in a packet of 263 bytes.
constexpr std::size_t kRequestRoom = 256;
constexpr std::size_t kListText = 100;
constexpr std::size_t kNoticeText = 256;

// The smallest wire size of the repeated parts, to refuse counts the body cannot hold.
constexpr std::size_t kPoolSize = 2 + 2 + 2 + 2;
constexpr std::size_t kSubPoolSize = 2 + 2 + 2 + 1 + 4;
constexpr std::size_t kQuoteSize = 2 + 2 + 1 + 1 + 2 + 6 * 4;
constexpr std::size_t kStockRowSize = kQuoteSize + 2 * 4;
constexpr std::size_t kPoolRowSize = kQuoteSize + 4 + 2;
constexpr std::size_t kMembershipSize = 2 + 4 + 4;

constexpr const char* kSaveNewerIdFailed = "--保存新进过票状态Id到plist文件失败--";
constexpr const char* kSaveMessageNoteFailed = "--保存短信预警设置到plist文件失败--";

// The configuration as parallel lists of decimal or plain texts, under these keys.
enum ConfigList {
    PoolName,
    PoolDesc,
    PoolId,
    PoolNum,
    SPoolName,
    SPoolDesc,
    SPoolId,
    DspType,
    RgbVal,
    ConfigLists
};
constexpr std::array<const char*, ConfigLists> kConfigKeys = {"poolName", "poolDesc", "poolId",
    "poolNum", "spoolName", "spoolDesc", "spoolId", "dspType", "rgbVal"};

void readSubPools(
    WireReader& reader, int16_t count, std::array<PlistValue::Array, ConfigLists>& lists)
{
    for (int16_t i = 0; i < count && reader.ok(); ++i) {
        lists[SPoolName].emplace_back(reader.readText(kListText));
        lists[SPoolDesc].emplace_back(reader.readText(kListText));
        lists[SPoolId].emplace_back(std::to_string(reader.readI16()));
        lists[DspType].emplace_back(std::to_string(reader.readI8()));
        lists[RgbVal].emplace_back(std::to_string(reader.readI32()));
    }
}

// Code, name, type, digits, unit and the six price fields both pool lists begin a row with.
void readQuote(WireReader& reader, SPoolQuoteItem& item)
{
    item.code = reader.readText(kListText);
    item.name = reader.readText(kListText);
    item.nType = reader.readI8();
    item.median = reader.readI8();
    item.unit = reader.readI16();
    item.lastclose = reader.readI32();
    item.stopprice = reader.readI32();
    item.stopfall = reader.readI32();
    item.yposition = reader.readI32();
    item.totalequity = reader.readI32();
    item.newprice = reader.readI32();
}

void readMemberships(WireReader& reader, SPoolPoolInfoItem& item)
{
    item.poolnum = reader.readCount(kMembershipSize);
    item.subItems.resize(std::size_t(item.poolnum));
    for (SPoolPoolInfoSubItem& sub : item.subItems) {
        sub.poolId = reader.readI16();
        sub.in_time = reader.readI32();
        sub.in_price = reader.readI32();
    }
}

// The chart head: a kind byte whose low 7 bits are the kind of points, and a length that is the
// number of points when the kind's top bit is set, else their size in bytes (minute points of
// 8 bytes, any other kind counted in K-line points of 20). False for a chart longer than the
// 16-bit count can hold; a count the body cannot hold fails the reader.
bool readChart(WireReader& reader, SPoolPoolInfoItem& item)
{
    const uint8_t kind = reader.readU8();
    item.attachType = kind & 0x7F;
    const uint16_t value = reader.readU16();
    const int count = (kind & 0x80) ? value : value / (item.attachType == 1 ? 8 : 20);
    if (count > INT16_MAX) {
        hylog("answer %d dropped: a chart of %d points", MessageType::kSPoolList, count);
        return false;
    }
    const bool kline = item.attachType == 2;
    WireReader points(reader.readBytes(std::size_t(count) * (kline ? 20 : 8)));
    item.length = int16_t(reader.ok() ? count : 0);
    item.klineOrmin.resize(std::size_t(item.length));
    for (SPoolPoolKlineInfo& point : item.klineOrmin) {
        point.date = points.readI32();
        point.price = points.readI32();
        if (!kline)
            continue;
        point.highprice = points.readI32();
        point.lowprice = points.readI32();
        point.closeprice = points.readI32();
    }
    return true;
}

// The notice and the SMS alert setting each send one 32-bit value.
void sendValue(DataEngine& engine, uint16_t type, int32_t value)
{
    RequestPacket packet(type, kRequestRoom);
    packet.i32(value).send(engine, 0);
}

const char* messageNoteText(int32_t result)
{
    switch (result) {
    case 0: return "短信预警提示设置成功!";
    case 1: return "短信预警提示设置失败!\n错误原因:用户未登录.";
    case 2: return "短信预警提示设置失败!\n错误原因:用户无此权限.";
    default: return "短信预警提示设置失败!\n错误原因:其它未知原因.";
    }
}

// Sets one integer key of user.plist and writes the file back whole. A file that cannot be read
// is replaced by the defaults only when `orDefaults`.
void storeSetting(
    const DataEngine& e, const char* key, int32_t value, bool orDefaults, const char* failureText)
{
    std::optional<PlistValue> settings = orDefaults
        ? UserSettingsFile::readOrDefaults(e.startup().strCurVerNo)
        : UserSettingsFile::read();
    if (!settings)
        return;
    settings->set(key, value);
    UserSettingsFile::write(*settings, failureText);
}

}  // namespace

// Texts are cut after a whole character to 99 bytes (255 in the newer-stock notice).
// The pools and sub-pools into dicStockPoolList, as parallel lists of texts.
void StockPoolFacet::requestSPoolConfig()
{
    RequestPacket packet(MessageType::kSPoolConfig, kRequestRoom);
    packet.send(EngineSteps::engine(*this), 0);
}

bool StockPoolFamily::parseSPoolConfig(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::array<PlistValue::Array, ConfigLists> lists;
    const int16_t pools = reader.readCount(kPoolSize);
    for (int16_t i = 0; i < pools && reader.ok(); ++i) {
        lists[PoolName].emplace_back(reader.readText(kListText));
        lists[PoolDesc].emplace_back(reader.readText(kListText));
        lists[PoolId].emplace_back(std::to_string(reader.readI16()));
        const int16_t subPools = reader.readCount(kSubPoolSize);
        lists[PoolNum].emplace_back(std::to_string(subPools));
        readSubPools(reader, subPools, lists);
    }
    if (!reader.accept(MessageType::kSPoolConfig))
        return false;
    PlistValue::Dict config;
    for (std::size_t k = 0; k < ConfigLists; ++k)
        config[kConfigKeys[k]] = PlistValue(std::move(lists[k]));
    state_.dicStockPoolList = std::move(config);
    return true;
}

// One page of a pool (spl) and one page of the pools each security belongs to (splp), with
// minute or K-line points when minuteorkline is 1. Pool id, position and count go as 16 bits.
void StockPoolFacet::requestSPoolStockList(int poolId, int pos, int num)
{
    DataEngine& e = EngineSteps::engine(*this);
    ListPaging& paging = e.stockPools_->state_.spl;
    paging.wRow = poolId;
    paging.wPos = pos;
    paging.wNum = num;
    RequestPacket packet(MessageType::kSPoolStockList, kRequestRoom);
    packet.u16(uint16_t(poolId)).u16(uint16_t(pos)).u16(uint16_t(num));
    packet.send(e, 0);
}

bool StockPoolFamily::parseSPoolStockList(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto page = std::make_shared<SPoolStockList>();
    page->poolId = reader.readI16();
    page->stockNum = reader.readI16();
    page->date = reader.readI32();
    page->num = reader.readCount(kStockRowSize);
    page->listItems.resize(std::size_t(page->num));
    for (SPoolStockListItem& item : page->listItems) {
        readQuote(reader, item);
        item.in_time = reader.readI32();
        item.in_price = reader.readI32();
    }
    if (!reader.accept(MessageType::kSPoolStockList))
        return false;
    state_.spl.total = page->stockNum;
    state_.spStockList = std::move(page);
    return true;
}

void StockPoolFacet::requestSPoolList(int poolId, int pos, int num, int minuteorkline, int kline)
{
    DataEngine& e = EngineSteps::engine(*this);
    StockPoolState& pools = e.stockPools_->state_;
    pools.splp.wRow = poolId;
    pools.splp.wPos = pos;
    pools.splp.wNum = num;
    pools.splp_minOrKline = int8_t(minuteorkline) != 0;
    RequestPacket packet(MessageType::kSPoolList, kRequestRoom);
    packet.u16(uint16_t(poolId))
        .u16(uint16_t(pos))
        .u16(uint16_t(num))
        .u8(uint8_t(minuteorkline))
        .u8(uint8_t(kline));
    packet.send(e, 0);
}

bool StockPoolFamily::parseSPoolList(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto page = std::make_shared<SPoolPoolInfo>();
    page->poolId = reader.readI16();
    page->totalNum = reader.readI16();
    const int16_t rows = reader.readI16();
    page->date = reader.readI32();
    page->minuteorkline = reader.readU8() == 1 ? 1 : 0;
    // The count comes before the date and the chart flag, so it is checked against what follows.
    const std::size_t rowSize = kPoolRowSize + (page->minuteorkline ? 3 : 0);
    if (rows < 0 || std::size_t(rows) * rowSize > reader.remaining()) {
        hylog("answer %d dropped: %d rows do not fit %zu bytes", MessageType::kSPoolList, rows,
            reader.remaining());
        return false;
    }
    page->num = rows;
    page->listItems.resize(std::size_t(rows));
    for (SPoolPoolInfoItem& item : page->listItems) {
        readQuote(reader, item);
        item.highprice = reader.readI32();
        readMemberships(reader, item);
        if (page->minuteorkline && !readChart(reader, item))
            return false;
    }
    if (!reader.accept(MessageType::kSPoolList))
        return false;
    state_.splp.total = page->totalNum;
    state_.spPoolList = std::move(page);
    return true;
}

// The newest entry since the status id given; its own status id is kept (spNewerStatusId,
// and spNewerId in user.plist) for the next request.
void StockPoolFacet::requestSPoolNewer(int32_t statusId)
{
    sendValue(EngineSteps::engine(*this), MessageType::kSPoolNewer, statusId);
}

bool StockPoolFamily::parseSPoolNewer(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto notice = std::make_shared<SPoolNewerInfo>();
    notice->status = reader.readI32();
    notice->code = reader.readText(kNoticeText);
    notice->poolId = reader.readI16();
    notice->prompt = reader.readText(kNoticeText);
    if (!reader.accept(MessageType::kSPoolNewer))
        return false;
    SettingsFamily::of(engine_).noteNewestPoolEntry(notice->status);
    state_.spNewerInfo = std::move(notice);
    storeSetting(
        engine_, "spNewerId", engine_.settings().spNewerStatusId, false, kSaveNewerIdFailed);
    return true;
}

// Asks the server to apply an SMS alert mask. Its answer shows the user the result (see
// StockPoolFamily::parseSPoolMessageNote).
void StockPoolFacet::requestSPoolMessageNote(int32_t choice)
{
    sendValue(EngineSteps::engine(*this), MessageType::kSPoolMessageNote, choice);
}

// A refused setting leaves the choice the server last accepted in force, in memory too: the
// settings screen switched it on before asking.
bool StockPoolFamily::parseSPoolMessageNote(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t result = reader.readI8();
    if (!reader.accept(MessageType::kSPoolMessageNote))
        return false;
    state_.sp_MsgNoteStatus = result;
    if (result == 0) {
        SettingsFamily::of(engine_).noteMessageNote(state_.tmpMsg);
        state_.msgSuperSPoolAccepted = state_.tmpMsg;
        storeSetting(engine_, "MsgSuperSPool", engine_.settings().nMsgSuperSPool, true,
            kSaveMessageNoteFailed);
    } else {
        SettingsFamily::of(engine_).noteMessageNote(state_.msgSuperSPoolAccepted);
    }
    // Closing the verdict counts as closing a network tip, as every alert of the engine does.
    engine_.raiseAlert({EngineAlert::Kind::MessageNoteResult, "系统提示", messageNoteText(result),
        "确定", engine_.tipClosedAnswer()});
    return true;
}

// Asks for the newest pool entry while the pool alert (nSuperSPool1) is switched on.
void StockPoolFacet::refreshStockPoolAlert()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (e.settings().nSuperSPool1 == 1)
        e.requestSPoolNewer(e.settings().spNewerStatusId);
}

const StockPoolState& StockPoolFacet::stockPools() const
{
    return EngineSteps::engine(*this).stockPools_->state();
}

// The SMS alert mask the settings screen starts editing from.
void StockPoolFacet::editSmsAlertMask(int32_t mask)
{
    EngineSteps::engine(*this).stockPools_->state_.tmpMsg = mask;
}

StockPoolFamily& StockPoolFamily::of(DataEngine& e)
{
    return *e.stockPools_;
}

void StockPoolFamily::rememberStoredMessageMask(int32_t mask)
{
    state_.msgSuperSPoolAccepted = mask;
}
