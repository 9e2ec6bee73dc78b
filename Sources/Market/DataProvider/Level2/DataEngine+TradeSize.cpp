// How the day's buying and selling split by order size (2931, with the latest large trades) and
// the same shares alone (2927). Each answer replaces the record it carries.
#include "Market/DataProvider/Level2/Level2Facet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

namespace {

constexpr std::size_t kCodeRoom = 100;
// Bytes of one trade on the wire, 1 for jytype, 2 for date and 4 for vol; it has to change
// together with the reads in parseLevel2Scatter's loop.
constexpr std::size_t kTradeSize = 7;

}  // namespace

// Trade-size distribution with the large trades, and the shares alone.
void Level2Facet::requestLevel2Scatter(std::string_view code, int32_t pos, int32_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    // The body after the code is pos in bytes 0-1 and len in bytes 2-3, low byte first: pos 20 and
    // len 10 give 14 00 0A 00. Only the low 16 bits of each are sent.
    uint8_t window[4] = {};
    WireFormat::storeLE<uint16_t>(window, uint16_t(pos));
    WireFormat::storeLE<uint16_t>(window + 2, uint16_t(len));
    // Noted before the request leaves, because the answer carries no code to tell whose it is.
    e.level2_->state_.scatterOwner.ask(code);
    e.sendLevel2Request(MessageType::kLevel2Scatter, code, window, 0);
}

void Level2Facet::requestStockScatter(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.stockScatterOwner.ask(code);
    e.sendCodeRequest(MessageType::kStockScatter, code, kCodeRoom);
}

// The trades come oldest first and are kept latest first.
bool Level2Family::parseLevel2Scatter(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto distribution = std::make_shared<Level2Catter>();
    Level2Catter& d = *distribution;
    // The list is in wire order, 16 signed bits for each field, so reordering it would put values
    // into the wrong fields without any error.
    for (int32_t* field : {&d.midper, &d.bigper, &d.bigbigper, &d.midper_sell, &d.bigper_sell,
             &d.bigbigper_sell, &d.buyunit, &d.sellunit, &d.jgbuyunit, &d.jgsellunit, &d.pos})
        *field = reader.readI16();
    d.count = reader.readCount(kTradeSize);
    d.items.resize(std::size_t(d.count));
    // Filled from the back to turn the order round: of three trades, the first one read goes to
    // items[2] and the last to items[0].
    for (auto trade = d.items.rbegin(); trade != d.items.rend(); ++trade) {
        trade->jytype = reader.readI8();
        trade->date = reader.readI16();
        trade->vol = reader.readI32();
    }
    // Checked only after the last read, while everything is still in the new object, so a refused
    // answer leaves the record held before untouched.
    if (!reader.accept(MessageType::kLevel2Scatter))
        return false;
    state_.level2catter = std::move(distribution);
    return true;
}

// Reads six signed 16-bit shares, the three for buying before the three for selling, into a new
// object that replaces the held one only once the reader accepts the answer.
bool Level2Family::parseStockScatter(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto shares = std::make_shared<StockScatterItem>();
    for (int32_t* field : {&shares->midper_buy, &shares->bigper_buy, &shares->bigbigper_buy,
             &shares->midper_sell, &shares->bigper_sell, &shares->bigbigper_sell})
        *field = reader.readI16();
    if (!reader.accept(MessageType::kStockScatter))
        return false;
    state_.stockscatteritem = std::move(shares);
    return true;
}

void Level2Facet::forgetLevel2Scatter()
{
    DataEngine& e = EngineSteps::engine(*this);
    // Leaves the pointer null until the next accepted answer; scatterOwner is not changed here.
    e.level2_->state_.level2catter.reset();
}

void Level2Facet::forgetStockScatter()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.stockscatteritem.reset();
}
