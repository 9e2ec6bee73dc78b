// Two small messages beside the stock charts: the information-mine time mark (2957), the minute
// of the newest information item of a stock, and the ex-rights records (2958) the K-line chart
// adjusts its day bars with. Each answer replaces what was held.
#include "Market/DataProvider/KLine/KLineFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/KLine/ExRightsWalk.h"
#include "Market/DataProvider/KLine/KLineFamily.h"

#include "Market/DataProvider/WireReader.h"
#include "Market/DataProvider/stockERListItem.h"
#include "Protocol/WireFormat.h"

#include "Foundation/Log.h"
#include "Protocol/MessageType.h"

#include <algorithm>

// time is the security's mark already held (infoMineTimeOf), so the server can tell whether a
// newer one exists. The answer carries no code: the request notes whose mark it will be.
void KLineFacet::requestInfoMinTime(std::string_view code, int32_t time)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.klines_->marks_.infoMineOwner.ask(code);
    uint8_t fields[sizeof time] = {};
    WireFormat::storeLE<uint32_t>(fields, uint32_t(time));
    e.sendLevel2Request(MessageType::kInfoMineTime, code, fields, 0);
}

// The first four bytes; anything after them is ignored.
bool KLineFamily::parseInfoMinTime(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t time = reader.readI32();
    if (!reader.accept(MessageType::kInfoMineTime))
        return false;
    marks_.infoMineTime = time;
    marks_.infoMineOwner.settle();
    return true;
}

// The time of the mark held when it is the security's, else 0 (no mark): a chart never marks
// another security's news.
int32_t KLineFacet::infoMineTimeOf(std::string_view code) const
{
    const MarkState& held = marks();
    return held.infoMineOwner.isOf(code) ? held.infoMineTime : 0;
}

// Records for forward (type 0) or backward (1) adjustment; with bChange the type becomes the
// ex-rights mode stockERType at once, before the answer arrives.
// The mode is the user's choice as soon as it is asked for, so the chart switches before the
// records arrive.
void KLineFacet::requestStockEXRight(std::string_view code, int8_t type, bool bChange)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (bChange)
        e.klines_->marks_.stockERType = type;
    e.klines_->marks_.exRightsOwner.ask(code);
    const uint8_t fields[] = {uint8_t(type)};
    e.sendLevel2Request(MessageType::kExRights, code, fields, 0);
}

// A count below one is an empty list, not an error. A count whose records run past the body
// keeps the whole records that fit: each record stands alone, so those read are sound.
bool KLineFamily::parseStockEXRight(const uint8_t* data, int length)
{
    constexpr std::size_t kRecordSize = 12;
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t count = reader.readI16();
    if (!reader.accept(MessageType::kExRights))
        return false;
    const std::size_t fitting = reader.remaining() / kRecordSize;
    if (count > 0 && std::size_t(count) > fitting)
        hylog("answer %d: %d records announced, the %zu that fit are kept", MessageType::kExRights,
            count, fitting);
    std::vector<std::shared_ptr<stockERListItem>> records;
    for (std::size_t i = 0; i < std::min(std::size_t(std::max<int16_t>(count, 0)), fitting); ++i) {
        auto record = std::make_shared<stockERListItem>();
        record->date = reader.readI32();
        record->mutiplier = reader.readI32();
        record->addnumber = reader.readI32();
        records.push_back(std::move(record));
    }
    marks_.stockERList = std::move(records);
    marks_.exRightsOwner.settle();
    return true;
}

// Whether ex-rights records of this security are held: another security's never mark or adjust
// its bars.
bool KLineFacet::holdsExRightsOf(std::string_view code) const
{
    const MarkState& held = marks();
    return !held.stockERList.empty() && held.exRightsOwner.isOf(code);
}

// The information-mine time mark, and the ex-rights records with the mode they apply in.
const MarkState& KLineFacet::marks() const
{
    return EngineSteps::engine(*this).klines_->marks();
}

// The chart shows raw prices until the user picks an adjustment again.
void KLineFacet::showUnadjustedPrices()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.klines_->marks_.stockERType = static_cast<int32_t>(ExRightsMode::Unadjusted);
}

// Writes the ex-rights prices of every held bar from its raw prices under the records and
// mode held; the indicators read them all, those of bars scrolled out of sight too. Records of
// another security than the bars' adjust nothing.
void KLineFacet::writeExRightsPrices()
{
    DataEngine& e = EngineSteps::engine(*this);
    const KLineState& kline = e.klines_->kline_;
    if (!kline.stk_kline)
        return;
    static const std::vector<std::shared_ptr<stockERListItem>> none;
    const bool own = holdsExRightsOf(kline.klineCode);
    ::writeExRightsPrices(
        *kline.stk_kline, own ? e.marks().stockERList : none, e.marks().stockERType);
}
