// Quote lists and rankings (2955): the requests. A market list, ranking or sector's member list
// asks for one page by list id, column mask, sort column and direction. The own-stock and
// recently viewed lists belong to the client, so their requests carry the codes themselves, at
// most 50 to a packet; a longer list goes out as one group of packets whose answers come back
// with the request kinds 1 (first) and 3 (later).
#include "Market/DataProvider/Lists/QuoteListFacet.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Protocol/MessageType.h"
#include "Protocol/QuoteList.h"
#include "Protocol/WireFormat.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"

#include <algorithm>
#include <optional>

using namespace WireFormat;

namespace {

constexpr std::size_t kBodyRoom = 512;
constexpr int kCodesPerPacket = 50;

// One request packet: the header and a body of at most kBodyRoom bytes, zero-filled.
struct ListPacket {
    uint8_t bytes[kHeaderSize + kBodyRoom] = {};
    std::span<uint8_t> body() { return {bytes + kHeaderSize, kBodyRoom}; }
};

void sendListPacket(DataEngine& e, ListPacket& packet, std::size_t bodyLength, int kind)
{
    DataEngine::setHeader(packet.bytes, MessageType::kQuoteList, uint16_t(bodyLength));
    e.builderTag(kind, MessageType::kQuoteList);
    e.sendRequest(packet.bytes, int(kHeaderSize + bodyLength));
}

// List id, mask, the number of codes held and the codes [from, to). The codes come from stored
// files and earlier answers, so one may be longer than the room left: it is left out rather than
// written past the packet. Returns the body length.
std::size_t writeCodeBody(std::span<uint8_t> body, uint16_t list, uint16_t field,
    const std::vector<std::string>& codes, std::size_t from, std::size_t to)
{
    storeLE<uint16_t>(&body[0], list);
    storeLE<uint16_t>(&body[2], field);
    storeLE<uint16_t>(&body[4], uint16_t(codes.size()));
    std::size_t length = 6;
    for (std::size_t i = from; i < to; ++i) {
        const int written = DataEngine::writeString(codes[i], body.subspan(length));
        if (written < 0) {
            hylog("list %u request: code %zu of %zu bytes left out, %zu bytes of room left",
                unsigned(list), i, codes[i].size(), body.size() - length);
            continue;
        }
        length += std::size_t(written);
    }
    return length;
}

// The own stocks for list 107, the recently viewed codes for any other.
const std::vector<std::string>& heldCodes(const DataEngine& e, uint16_t list)
{
    return list == QuoteList::kOwnStocks ? e.settings().selfselstocklist
                                         : e.settings().historystocklist;
}

// The answered rows of the own stocks for list 107, of the recently viewed codes for any other.
std::vector<std::shared_ptr<StockList>>& ownListRows(QuoteListState& lists, uint16_t list)
{
    return list == QuoteList::kOwnStocks ? lists.responseselfsellist : lists.responsehistorylist;
}

}  // namespace

// One page of a market list, ranking or sector's members (list ids 0 to 200 but 106 and
// 107, and a sector's id above 200) in one packet; the own-stock (107) and recently viewed
// (106) lists carry the held codes themselves, 50 to a packet from Pos, and more than one
// packet go out as one group (inside the caller's group when one is open). A code that does
// not fit its packet is left out.
void QuoteListFacet::requestStockList(
    uint16_t list, uint16_t field, uint16_t typeId, uint8_t direction, uint16_t pos, uint16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    QuoteListState& lists = e.quoteLists_->state_;
    lists.STK_LISTTYPE = list;
    if (list != QuoteList::kHistory && list != QuoteList::kOwnStocks) {
        ListPacket packet;
        const std::span<uint8_t> body = packet.body();
        storeLE<uint16_t>(&body[0], list);
        storeLE<uint16_t>(&body[2], field);
        body[4] = uint8_t(typeId);
        body[5] = direction;
        storeLE<uint16_t>(&body[6], pos);
        storeLE<uint16_t>(&body[8], num);
        const bool sector = list > QuoteList::kLastMarketList;
        ListPaging& paging = sector ? lists.pk : lists.list;
        paging.wRow = list;
        paging.wField = field;
        paging.wTypeid = typeId;
        paging.bDirect = int8_t(direction);
        paging.wPos = pos;
        paging.wNum = num;
        hylog("%s", sector ? "builderTag00" : "builderTag000");
        sendListPacket(e, packet, 10, 0);
        return;
    }

    lists.list.wRow = list;
    lists.list.wField = field;
    lists.list.wTypeid = typeId;
    lists.list.bDirect = int8_t(direction);
    const std::vector<std::string>& codes = heldCodes(e, list);
    const int held = int(codes.size());
    const int packets =
        std::min((held - 1) / kCodesPerPacket, (int(num) - 1) / kCodesPerPacket) + 1;
    const bool grouped = packets > 1;
    // The packets of a long list leave together; inside a group the caller opened they join it.
    std::optional<RequestGroup> group;
    if (grouped) {
        lists.groupedList.packets = packets;
        group.emplace(e, QueueStart::Keep);
    }
    for (int j = 0; j < packets; ++j) {
        const std::size_t from =
            std::min(std::size_t(pos) + std::size_t(j * kCodesPerPacket), codes.size());
        const std::size_t to = std::min(from + kCodesPerPacket, codes.size());
        ListPacket packet;
        const std::size_t length = writeCodeBody(packet.body(), list, field, codes, from, to);
        const int kind = !grouped ? 0 : (j == 0 ? 1 : 3);
        hylog("%s", kind == 0 ? "builderTag000" : (kind == 1 ? "builderTag1" : "builderTag3"));
        sendListPacket(e, packet, length, kind);
    }
}

// Rows of the own-stock (107) or recently viewed (any other list) codes from pos, at most
// num of them, without touching the list parameters.
void QuoteListFacet::requestSelfStockList(uint16_t list, uint16_t pos, uint16_t field, uint16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    const std::vector<std::string>& codes = heldCodes(e, list);
    const std::size_t from = std::min(std::size_t(pos), codes.size());
    const std::size_t to = std::min(std::size_t(pos) + num, codes.size());
    ListPacket packet;
    const std::size_t length = writeCodeBody(packet.body(), list, field, codes, from, to);
    sendListPacket(e, packet, length, 2);
}

// The market lists, a sector's members and the own-stock and recently viewed rows, read by
// the list answers (QuoteListFamily, DataEngine+QuoteListAnswers.cpp).
const QuoteListState& QuoteListFacet::quoteLists() const
{
    return EngineSteps::engine(*this).quoteLists_->state();
}

QuoteListFamily& QuoteListFamily::of(DataEngine& e)
{
    return *e.quoteLists_;
}

// The user left a list screen: its rows are forgotten. The own-list rows are those of the
// own stocks (list 107) or of the recently viewed codes (any other list).
void QuoteListFacet::forgetMarketList()
{
    EngineSteps::engine(*this).quoteLists_->state_.stocklistlist.clear();
}

// The market list counts its rows afresh: no total is known until its next answer.
void QuoteListFacet::countMarketListAfresh()
{
    EngineSteps::engine(*this).quoteLists_->state_.list.total = 0;
}

void QuoteListFacet::forgetOwnListRows(uint16_t list)
{
    ownListRows(EngineSteps::engine(*this).quoteLists_->state_, list).clear();
}

// The own-list rows put in the order the screen sorts them by.
void QuoteListFacet::orderOwnListRows(uint16_t list, std::vector<std::shared_ptr<StockList>> rows)
{
    ownListRows(EngineSteps::engine(*this).quoteLists_->state_, list) = std::move(rows);
}

// The user opened the sector of a row of the market list: its member list starts empty and
// leads with that row. The sector's name titles the member list.
void QuoteListFacet::openSectorOfRow(int32_t row)
{
    QuoteListState& lists = EngineSteps::engine(*this).quoteLists_->state_;
    lists.parentPlantItemIndex = row;
    lists.planklist.clear();
}

void QuoteListFacet::nameShownSector(std::string name)
{
    EngineSteps::engine(*this).quoteLists_->state_.planename = std::move(name);
}

void QuoteListFacet::forgetSectorMembers()
{
    EngineSteps::engine(*this).quoteLists_->state_.planklist.clear();
}

// Where the next own-stock name list goes: to the home page's own stocks or to the editor.
void QuoteListFacet::ownStockNamesForHomePage()
{
    EngineSteps::engine(*this).quoteLists_->state_.isMainPageSelfSel = true;
}

void QuoteListFacet::ownStockNamesForEditor()
{
    EngineSteps::engine(*this).quoteLists_->state_.isMainPageSelfSel = false;
}
