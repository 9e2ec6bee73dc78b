// Quote lists and rankings (2955): the answers. Every row starts with the same head; the column
// mask the answer carries decides which groups of fields follow it, so a row is only as long as
// its mask says. An answer is read whole into new rows before any held list changes.
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/QuoteList.h"
#include "Protocol/WireFormat.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

using namespace QuoteList;

template <typename Row> using Rows = std::vector<std::shared_ptr<Row>>;

// Read once per answer and handed to the reader of each row, because the list id and the mask
// together fix how many bytes a row takes.
struct ListHead {
    int16_t list = 0;
    uint16_t mask = 0;
    int16_t total = 0;  // rows of the whole list on the server
    int16_t count = 0;  // rows in this answer; below 1 none
};

// The four fields lie in this order on the wire. The count is taken as sent, so code that loops on
// it must also watch reader.ok().
ListHead readListHead(WireReader& reader)
{
    ListHead head;
    head.list = reader.readI16();
    head.mask = reader.readU16();
    head.total = reader.readI16();
    head.count = reader.readI16();
    return head;
}

// The head market and sector rows share: code, name, digits, kind and the six prices.
template <typename Row> void readRowHead(WireReader& reader, Row& row)
{
    row.code = reader.readString();
    // The market comes from the first two characters of the code, so the code has to be read
    // first. A shorter or empty code passes on whatever characters it has.
    row.market = Util::converMarket(std::string_view(row.code).substr(0, 2));
    row.name = reader.readString();
    row.bit = reader.readI8();
    row.nType = reader.readI8();
    row.lastcloseprice = reader.readI32();
    row.openprice = reader.readI32();
    row.newprice = reader.readI32();
    row.highprice = reader.readI32();
    row.lowprice = reader.readI32();
    row.amount = reader.readI32();
}

// The groups carry no tags or lengths, so their order here is their order on the wire, and a bit
// that is clear takes no bytes. With kVolume and kTurnover alone, 2 + 4 + 2 = 8 bytes follow the
// row's head. Moving a test, or skipping a group whose bit is set, would misread the rest of this
// row and the rows after it.
void readColumnGroups(WireReader& reader, uint16_t mask, StockList& row)
{
    if (mask & kVolume) {
        row.unit = reader.readI16();
        row.vol = reader.readI32();
    }
    if (mask & kSellVolume)
        row.sellvol = reader.readI32();
    if (mask & kLastTrade)
        row.xs = reader.readI32();
    if (mask & kVolumeRatio)
        row.ratio = reader.readI16();
    if (mask & kTurnover)
        row.hs = reader.readI16();
    if (mask & kRiseSpeed)
        row.speedUp = reader.readI16();
    if (mask & kOrderRatio)
        row.wb = reader.readI16();
    if (mask & kBulletins)
        row.bulletinNum = reader.readI8();
    if (mask & kValuation) {
        row.syRatio = reader.readI32();
        row.sjRatio = reader.readI32();
    }
    if (mask & kBestOrders) {
        row.sellone = reader.readI32();
        row.buyone = reader.readI32();
    }
    if (mask & kStage) {
        // The order of the pointers is the wire order of the values; the fields cannot be
        // regrouped here.
        for (int32_t* field : {&row.zf7day, &row.hs7day, &row.zf30day, &row.hs30day})
            *field = reader.readI32();
    }
    if (mask & kDDE) {
        row.ddx = reader.readI16();
        row.ddy = reader.readI16();
        for (int32_t* field : {&row.ddz, &row.ddx60, &row.ddy60})
            *field = reader.readI32();
        row.ddxRedDayNum = reader.readI8();
        row.ddxRedNum = reader.readI8();
    }
}

// A row of the sector index list carries the sector's id after its prices.
std::shared_ptr<StockList> readMarketRow(WireReader& reader, const ListHead& head)
{
    auto row = std::make_shared<StockList>();
    readRowHead(reader, *row);
    // The id sits between the shared head and the column groups, so it must be taken exactly here
    // and for this list only; otherwise each group would start two bytes off.
    if (head.list == kSectorIndexes)
        row->pid = reader.readI16();
    readColumnGroups(reader, head.mask, *row);
    return row;
}

// Sector members honour only the volume and bulletin groups of the mask.
std::shared_ptr<PlantList> readSectorRow(WireReader& reader, const ListHead& head)
{
    auto row = std::make_shared<PlantList>();
    readRowHead(reader, *row);
    if (head.mask & kVolume) {
        row->unit = reader.readI16();
        row->vol = reader.readI32();
    }
    if (head.mask & kBulletins)
        row->bulletinNum = reader.readI8();
    return row;
}

// A count below 1 gives no rows. Reading stops once the reader has failed, and the last row may
// then be only partly filled, so callers must pass reader.accept() before they use the result.
template <typename Row, typename ReadRow>
Rows<Row> readRows(WireReader& reader, const ListHead& head, ReadRow readRow)
{
    Rows<Row> rows;
    for (int i = 0; i < head.count && reader.ok(); ++i)
        rows.push_back(readRow(reader, head));
    return rows;
}

// Type 0 starts the list anew, also with no rows, which empties it; other types add to what is
// held. Later packets of a group come with type 1.
template <typename Row> void replaceOrAppend(Rows<Row>& held, Rows<Row>&& rows, int type)
{
    if (type == 0) {
        held = std::move(rows);
        return;
    }
    held.insert(
        held.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// The opened sector's own row leads its member list; it has no open price.
std::shared_ptr<PlantList> sectorRowOf(const StockList& row)
{
    auto copy = std::make_shared<PlantList>();
    copy->market = row.market;
    copy->code = row.code;
    copy->name = row.name;
    copy->bit = row.bit;
    copy->nType = row.nType;
    copy->newprice = row.newprice;
    copy->lastcloseprice = row.lastcloseprice;
    copy->vol = row.vol;
    copy->unit = row.unit;
    copy->amount = row.amount;
    copy->highprice = row.highprice;
    copy->lowprice = row.lowprice;
    copy->bulletinNum = row.bulletinNum;
    return copy;
}

// Nothing in lists changes until the reader has accepted the answer, so a bad one leaves the old
// members and paging in place.
bool readSectorAnswer(QuoteListState& lists, WireReader& reader, const ListHead& head, int type)
{
    Rows<PlantList> rows = readRows<PlantList>(reader, head, readSectorRow);
    if (!reader.accept(MessageType::kQuoteList))
        return false;
    lists.pk.wRow = head.list;
    lists.pk.wField = head.mask;
    lists.pk.total = head.total;
    // The index was stored when the sector was opened, and the market list can be cleared or
    // replaced in the meantime. An index out of range, or a negative one, leaves the members
    // without a leading row.
    const int32_t parent = lists.parentPlantItemIndex;
    if (parent >= 0 && std::size_t(parent) < lists.stocklistlist.size())
        rows.insert(rows.begin(), sectorRowOf(*lists.stocklistlist[std::size_t(parent)]));
    replaceOrAppend(lists.planklist, std::move(rows), type);
    return true;
}

// Returns the held list itself, not a copy, so that the caller can replace or extend it.
Rows<StockList>& marketTarget(QuoteListState& lists, int16_t list)
{
    if (list == kHistory)
        return lists.responsehistorylist;
    return list == kOwnStocks ? lists.responseselfsellist : lists.stocklistlist;
}

template <typename Entry> Rows<Entry> namesOf(const Rows<StockList>& rows)
{
    Rows<Entry> entries;
    for (const auto& row : rows) {
        auto entry = std::make_shared<Entry>();
        entry->code = row->code;
        entry->name = row->name;
        entry->type = row->nType;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Looks at the list id without a reader and without a length check, so it is called only after the
// same data has been parsed with success. The low byte comes first: 6B 00 is list 107.
int16_t answerListId(const uint8_t* data)
{
    return int16_t(WireFormat::loadLE<uint16_t>(data));
}

}  // namespace

// Counts down the answers still due and announces the whole list once, at the last. For 120 codes
// asked for in 3 packets, the first answer leaves due at 2 and the second of the later ones brings
// it to 0. An empty answer counts as read. One failure clears intact, after which the rest are
// only counted, since appending them would leave a gap in the rows.
bool QuoteListFamily::readLaterGroupedPacket(const uint8_t* data, int length)
{
    GroupedListAnswers& group = state_.groupedList;
    bool read = false;
    if (length <= 0)
        read = true;
    else if (group.intact)
        read = group.intact = parseStockList(data, length, 1);
    else
        hylog("grouped list: later answer dropped, an earlier one of its group was not read");
    if (read)
        engine_.clearRequestObserver(MessageType::kQuoteList);
    // With no answer due there is nothing to count or announce; this also keeps due from going
    // below zero.
    if (group.due <= 0)
        return read;
    --group.due;
    if (group.due == 0 && group.intact)
        engine_.observer->fireList(1);
    return read;
}

// Ids above kLastMarketList are sectors, whose rows have another layout, so the choice must be
// made before the first row is read. As with sectors, state changes only after accept().
bool QuoteListFamily::parseStockList(const uint8_t* data, int length, int type)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const ListHead head = readListHead(reader);
    if (head.list > kLastMarketList)
        return readSectorAnswer(state_, reader, head, type);
    Rows<StockList> rows = readRows<StockList>(reader, head, readMarketRow);
    if (!reader.accept(MessageType::kQuoteList))
        return false;
    state_.list.wRow = head.list;
    state_.list.wField = head.mask;
    // The total in state_.list belongs to the market list shown, so answers for the two
    // client-held lists leave it alone.
    if (head.list != kHistory && head.list != kOwnStocks)
        state_.list.total = head.total;
    replaceOrAppend(marketTarget(state_, head.list), std::move(rows), type);
    return true;
}

// The name list comes in two forms: full rows for the home page's own stocks, or (asked for
// with mask 0) code, name and kind of each security for the own-stock editor and the search
// screen. Rows of the short form are read as the full form reads them, so an unexpected mask
// cannot misalign them.
bool QuoteListFamily::parseSelfStockList(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const ListHead head = readListHead(reader);
    Rows<StockList> rows = readRows<StockList>(reader, head, readMarketRow);
    if (!reader.accept(MessageType::kQuoteList))
        return false;
    state_.list.wField = head.mask;
    // Own stocks go to the home page if it asked for them or if the mask is not 0, as the rows
    // then carry more than names. With mask 0 and the flag off they fill the editor's list. Any
    // other list id lands in the security query's results.
    if (head.list == kOwnStocks && (state_.isMainPageSelfSel || head.mask != 0))
        state_.mainpageselfselstocklist = std::move(rows);
    else if (head.list == kOwnStocks)
        state_.selstockeditlist = namesOf<StockID>(rows);
    else
        QueryFamily::of(engine_).state_.securityQueryData = namesOf<QueryDataID>(rows);
    return true;
}

// The kind is the one the request was tagged with: 0 for a single packet, 1 and 3 for the first
// and later packets of a group, anything else for the name list.
bool QuoteListFamily::readStockListAnswer(const uint8_t* data, int length, int kind)
{
    DataEngine& e = engine_;
    if (length <= 0) {
        e.clearRequestObserver(MessageType::kQuoteList);
        if (kind == 2)
            return true;
        e.observer->fireNoData();
        // An empty first answer marks the group as broken but keeps the count: with 3 packets, due
        // becomes 2, and the later answers are counted off without being appended or announced.
        if (kind == 1)
            state_.groupedList = {
                state_.groupedList.packets, std::max(state_.groupedList.packets - 1, 0), false};
        // An empty later answer must still be counted, or due would never reach 0 and the rows
        // already held would not be announced.
        if (kind == 3)
            readLaterGroupedPacket(data, length);
        return true;
    }
    hylog("行情列表 tagtype:%d", kind);
    switch (kind) {
    case 0: {
        if (!parseStockList(data, length, 0))
            return false;
        e.clearRequestObserver(MessageType::kQuoteList);
        const bool sector = answerListId(data) > kLastMarketList;
        if (sector)
            e.observer->firePlaneList(nullptr);
        else
            e.observer->fireList(0);
        hylog("%s", sector ? "--解析板块列表--" : "--解析行情列表--");
        return true;
    }
    case 1:
        // Set before parsing, so that the later answers are counted even when this one cannot be
        // read. No list event is fired here; that is left to the last answer of the group.
        state_.groupedList.due = std::max(state_.groupedList.packets - 1, 0);
        state_.groupedList.intact = parseStockList(data, length, 0);
        return state_.groupedList.intact;
    case 3: return readLaterGroupedPacket(data, length);
    default: {
        if (!parseSelfStockList(data, length))
            return false;
        e.clearRequestObserver(MessageType::kQuoteList);
        const bool own = answerListId(data) == kOwnStocks;
        if (own)
            e.observer->fireSelfStock(nullptr);
        else
            e.observer->fireHistoryStock(nullptr);
        hylog("%s", own ? "--解析自选股名称集--" : "--股票查询页面最新浏览数据集--");
        return true;
    }
    }
}
