// The Level-2 snapshots of the current stock: the outer levels of the ten-level book (2915),
// the orders waiting in the queues at one or two prices (2917) and the money-flow summary (2930).
#include "Market/DataProvider/Level2/Level2Facet.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

namespace {

constexpr std::size_t kCodeRoom = 100;
constexpr std::size_t kBookSlots = 20;
constexpr int kOuterLevels = 5;  // a side, beyond the five of the order book
constexpr std::size_t kFirstBuySlot = 10;

struct Queue {
    int32_t side = 0, price = 0, orders = 0;
    std::vector<int32_t> volumes;

    // Into the engine's fields of the first or the second queue.
    void moveTo(int32_t& toSide, int32_t& toPrice, int32_t& toOrders,
        std::vector<int32_t>& toVolumes, int32_t& toCount)
    {
        toSide = side;
        toPrice = price;
        toOrders = orders;
        toCount = int32_t(volumes.size());
        toVolumes = std::move(volumes);
    }
};

void readQueue(WireReader& reader, Queue& queue)
{
    queue.price = reader.readI32();
    queue.orders = reader.readI32();
    queue.volumes.resize(std::size_t(reader.readCount(4)));
    for (int32_t& volume : queue.volumes)
        volume = reader.readI32();
}

}  // namespace

// The ten-level book (its outer levels go into the book the order-book answer built), the
// order queues and the money-flow summary.
void Level2Facet::requestLevel2BuySellInfo(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.tenLevelOwner.ask(code);
    e.sendCodeRequest(MessageType::kLevel2BuySellInfo, code, kCodeRoom);
}

void Level2Facet::requestDelegateQueue(std::string_view code, int32_t tag)
{
    DataEngine& e = EngineSteps::engine(*this);
    uint8_t queryId[4] = {};
    WireFormat::storeLE<uint32_t>(queryId, uint32_t(tag));
    e.level2_->state_.queueOwner.ask(code);
    e.sendLevel2Request(MessageType::kDelegateQueue, code, queryId, 0);
}

void Level2Facet::requestCapitalInfo(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.capitalOwner.ask(code);
    e.sendCodeRequest(MessageType::kCapitalInfo, code, kCodeRoom);
}

// The Level-2 records of the current stock.
const Level2State& Level2Facet::level2() const
{
    return EngineSteps::engine(*this).level2_->state();
}

Level2Family& Level2Family::of(DataEngine& e)
{
    return *e.level2_;
}

// The answer's rows are the outer sell levels from the highest down, then the outer buy levels
// from the sixth down. They go next to the order book's five levels a side in the book held:
// the sell rows end at slot 4, the buy rows start at slot 15, however many rows there are.
bool Level2Family::parseLevel2BuySellInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    L2EXbuySellInfo totals;
    totals.qavebuyprice = reader.readI32();
    totals.buyvol = reader.readI32();
    totals.qavesellprice = reader.readI32();
    totals.sellvol = reader.readI32();
    std::vector<L2ExBuySellItem> rows(std::size_t(reader.readCount(8)));
    for (L2ExBuySellItem& row : rows) {
        row.price = reader.readI32();
        row.vol = reader.readI32();
    }
    if (!reader.accept(MessageType::kLevel2BuySellInfo))
        return false;
    if (rows.size() > std::size_t(2 * kOuterLevels)) {
        hylog("answer %d dropped: %zu rows for ten outer levels", MessageType::kLevel2BuySellInfo,
            rows.size());
        return false;
    }
    if (!state_.l2exbuysellinfo ||
        (!rows.empty() && state_.l2exbuysellinfo->L2Exbuyselllist.size() != kBookSlots)) {
        hylog("answer %d dropped: no ten-level book to complete", MessageType::kLevel2BuySellInfo);
        return false;
    }
    L2EXbuySellInfo& book = *state_.l2exbuysellinfo;
    book.qavebuyprice = totals.qavebuyprice;
    book.buyvol = totals.buyvol;
    book.qavesellprice = totals.qavesellprice;
    book.sellvol = totals.sellvol;
    book.count = int32_t(rows.size());
    const std::size_t sells = rows.size() / 2;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::size_t slot =
            k < sells ? kOuterLevels - sells + k : kFirstBuySlot + kOuterLevels + (k - sells);
        book.L2Exbuyselllist[slot].price = rows[k].price;
        book.L2Exbuyselllist[slot].vol = rows[k].vol;
    }
    return true;
}

// One or two queues; the first always goes to the _sell fields and a second to the _buy ones,
// whichever side each is on. A second queue's fields stay as they were when only one comes.
bool Level2Family::parseDelegateQueue(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t queryId = reader.readI32();
    const int8_t queues = reader.readI8();
    Queue first, second;
    if (queues > 0) {
        first.side = reader.readI8();
        readQueue(reader, first);
    }
    if (queues > 1) {
        second.side = reader.readI8();
        readQueue(reader, second);
    }
    if (!reader.accept(MessageType::kDelegateQueue))
        return false;
    if (queues < 0 || queues > 2) {
        hylog("answer %d dropped: %d queues", MessageType::kDelegateQueue, queues);
        return false;
    }
    state_.wtqueryid = queryId;
    state_.wttype1_sell = queues;
    if (queues == 0)
        return true;
    first.moveTo(state_.wttype2_sell, state_.wtprice_sell, state_.wtbuysells_sell,
        state_.wtarray_sell, state_.wtarray_sellcount);
    if (queues == 2)
        second.moveTo(state_.wttype1_buy, state_.wtprice_buy, state_.wtbuysells_buy,
            state_.wtarray_buy, state_.wtarray_buycount);
    return true;
}

bool Level2Family::parseCapitalInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto summary = std::make_shared<CapitalInfoItem>();
    summary->sellcount = reader.readI32();
    summary->sellave = reader.readI32();
    summary->buycount = reader.readI32();
    summary->buyave = reader.readI32();
    summary->ddx = reader.readI16();
    for (int32_t* field : {&summary->dc, &summary->bigbig_buy, &summary->bigbig_sell,
             &summary->big_buy, &summary->big_sell, &summary->mid_buy, &summary->mid_sell})
        *field = reader.readI32();
    if (!reader.accept(MessageType::kCapitalInfo))
        return false;
    state_.capitalinfoitem = std::move(summary);
    return true;
}

void Level2Facet::forgetTenLevelBook()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.l2exbuysellinfo.reset();
}

void Level2Facet::forgetOrderQueues()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.wttype1_sell = 0;
}

void Level2Facet::forgetCapitalInfo()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.level2_->state_.capitalinfoitem.reset();
}
