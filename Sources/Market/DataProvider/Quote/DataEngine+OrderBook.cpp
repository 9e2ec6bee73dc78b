// The order book of the current security (2204), the market breadth of an index (2206) and the
// entries of the rotating index bar (2207); each answer replaces the record it carries.
#include "Market/DataProvider/Quote/OrderBookFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

namespace {

// Bytes of body a code may fill; sendCodeRequest sends nothing when the code does not fit.
constexpr std::size_t kCodeRoom = 256;

}  // namespace

const OrderBookState& OrderBookFacet::orderBook() const
{
    return EngineSteps::engine(*this).orderBook_->state();
}

OrderBookFamily& OrderBookFamily::of(DataEngine& e)
{
    return *e.orderBook_;
}

void OrderBookFacet::requestBuySell(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.sendCodeRequest(MessageType::kOrderBook, code, kCodeRoom);
}

// Fills a fresh record and puts it in the state only once the reader accepts the answer, so a
// refused one leaves the held book as it was. The dispatch rebuilds the ten-level book only when
// this returns true.
bool OrderBookFamily::parseBuySell(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto book = std::make_shared<BuySellData>();
    book->lastclose = reader.readI32();
    const int16_t count = reader.readI16();
    // A count of zero or less skips the loop, and a failed reader ends it early, whatever count
    // the answer announced.
    for (int i = 0; i < count && reader.ok(); ++i) {
        BuySellItem level;
        level.price = reader.readI32();
        level.vol = reader.readI32();
        book->buysellitem.push_back(level);
    }
    if (!reader.accept(MessageType::kOrderBook))
        return false;
    // Taken from the levels stored, not from the answer: an announced count of -1 becomes 0 here.
    book->count = int32_t(book->buysellitem.size());
    // The pointer is replaced and the old record is not changed, so whoever still shares the old
    // book keeps it whole.
    state_.buyselldata = std::move(book);
    return true;
}

void OrderBookFacet::requestUpDown(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.sendCodeRequest(MessageType::kUpDown, code, kCodeRoom);
}

// The reads follow the order of the answer, three 16-bit counts and then four 32-bit values.
// Swapping two lines would put values in the wrong fields without any error.
bool OrderBookFamily::parseUpDown(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto breadth = std::make_shared<UpDownInfo>();
    breadth->uprise = reader.readI16();
    breadth->pin = reader.readI16();
    breadth->downfall = reader.readI16();
    breadth->ave = reader.readI32();
    breadth->qave = reader.readI32();
    breadth->marketamount = reader.readI32();
    breadth->qmarketamount = reader.readI32();
    if (!reader.accept(MessageType::kUpDown))
        return false;
    state_.updowninfo = std::move(breadth);
    return true;
}

// The index bar needs no body; a lone one travels with the session prefix (see sendRequest).
void OrderBookFacet::requestIndex()
{
    DataEngine& e = EngineSteps::engine(*this);
    uint8_t packet[WireFormat::kHeaderSize] = {};
    DataEngine::setHeader(packet, MessageType::kIndexBar, 0);
    // Same steps as sendCodeRequest: header, tag, send, here with a body length of 0.
    e.builderTag(0, MessageType::kIndexBar);
    e.sendRequest(packet, int(WireFormat::kHeaderSize));
}

// Entries gather in a local list that replaces the held one as a whole, so a refused answer cannot
// leave half a bar. An accepted answer with a count of 0 empties it.
bool OrderBookFamily::parseIndex(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::vector<std::shared_ptr<IndexItem>> entries;
    const int16_t count = reader.readI16();
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto entry = std::make_shared<IndexItem>();
        // The name comes first and varies in length, so an entry can be found only by reading
        // those before it.
        entry->indexname = reader.readString();
        entry->bit = reader.readI8();
        entry->price = reader.readI32();
        entry->closeprice = reader.readI32();
        entry->amount = reader.readI32();
        entries.push_back(std::move(entry));
    }
    if (!reader.accept(MessageType::kIndexBar))
        return false;
    state_.indexlist = std::move(entries);
    return true;
}
