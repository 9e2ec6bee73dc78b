/*
 * Checks the engine's quote lists in both directions: how answer bytes become held rows, and how
 * list requests become packets. Answers are built by the fixtures and either parsed directly
 * through QuoteListFamily or delivered with receive, which also exercises the listener calls and
 * the pending requests. Requests are made on the engine, then taken off its queue and split back
 * into packets so that their kind, type and body can be compared. The tests share a listener that
 * logs calls by name and a fixture that writes held codes straight into the engine's settings.
 * Tests that make several requests empty the queue or the log between steps, since both
 * accumulate.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ListAnswerFixtures.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/WithEngineListener.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/StockList.h"
#include "Protocol/QuoteList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fx = ListAnswerFixtures;
using Bytes = std::vector<uint8_t>;

// Logs callbacks as strings in arrival order, so one vector comparison checks which receivers were
// called, how often and in what sequence. The pointer arguments are ignored; the list number is
// kept in the text, as in "List:1".
struct ListListener : DataEngineOberverInterface {
    std::vector<std::string> heard;
    void responseList(int32_t kind) override { heard.push_back("List:" + std::to_string(kind)); }
    void responsePlaneList(const void*) override { heard.push_back("PlaneList"); }
    void responseSelfStock(const void*) override { heard.push_back("SelfStock"); }
    void responseHistoryStock(const void*) override { heard.push_back("HistoryStock"); }
    void responseNoData() override { heard.push_back("NoData"); }
};

// One request packet as the engine built it.
struct SentPacket {
    // Position within a group for code lists: 0 stands alone, 1 opens a group and 3 closes it.
    // Name list requests use 2.
    int kind = 0;
    uint16_t type = 0;
    // The bytes after the 7-byte header, so offsets into it start at the request's own first
    // field.
    Bytes body;

    // Reads two bytes with the low one first: FD 01 gives 0x01FD, which is 509. There is no bounds
    // check, so the body must hold at least at + 2 bytes.
    uint16_t u16(size_t at) const { return uint16_t(body[at] | body[at + 1] << 8); }
    // Only meaningful for requests that carry codes. Those start with three 16-bit fields, so the
    // codes begin at offset 6, each behind a 16-bit length: "SH600001" takes 2 + 8 = 10 bytes. A
    // body of exactly 6 bytes yields an empty vector. The loop checks that a length prefix fits
    // but relies on the engine for the code bytes behind it.
    std::vector<std::string> codes() const
    {
        std::vector<std::string> out;
        for (size_t at = 6; at + 2 <= body.size();) {
            const size_t length = u16(at);
            out.emplace_back(body.begin() + std::ptrdiff_t(at + 2),
                body.begin() + std::ptrdiff_t(at + 2 + length));
            at += 2 + length;
        }
        return out;
    }
};

// Walks a queued block packet by packet. Each header is 7 bytes: the kind in the top two bits of
// byte 0, the type in bytes 1 and 2, and the body length in bytes 5 and 6, low byte first. Bytes 3
// and 4 are not looked at. A grouped request gives several entries here, a single one gives one.
std::vector<SentPacket> packetsOf(const Bytes& block)
{
    std::vector<SentPacket> packets;
    for (size_t at = 0; at + 7 <= block.size();) {
        const size_t length = size_t(block[at + 5] | block[at + 6] << 8);
        SentPacket p;
        // Shifting by 6 leaves the top two bits, so 0x40 gives 1 and 0xC0 gives 3; the lower six
        // bits are dropped.
        p.kind = block[at] >> 6;
        p.type = uint16_t(block[at + 1] | block[at + 2] << 8);
        p.body.assign(block.begin() + std::ptrdiff_t(at + 7),
            block.begin() + std::ptrdiff_t(at + 7 + length));
        packets.push_back(std::move(p));
        at += 7 + length;
    }
    return packets;
}

class QuoteListAnswers : public WithEngineListener<QueuedEngineTest, ListListener> {
protected:
    // The packets of every block queued so far, in order; the queue is emptied.
    std::vector<std::vector<SentPacket>> takeBlocks()
    {
        std::vector<std::vector<SentPacket>> blocks;
        for (const Bytes& block : queued())
            blocks.push_back(packetsOf(block));
        // Without this, the next call would return the same blocks again and the block counts in
        // the tests would be off.
        EngineInternals::requestQueue(*e).clear();
        return blocks;
    }
    // Writes the codes into the settings directly, so no request is queued by the setup. The
    // fixture numbers its stocks from SH600001 upwards.
    void holdOwnStocks(int count)
    {
        EngineInternals::settings(*e).selfselstocklist = fx::codesOf(fx::numbered(count));
    }
};

// Every column group a mask can select: its bit, the field it fills and what the fixture row
// writes there.
struct Group {
    // Several entries may share one bit, because a single bit can bring more than one column.
    uint16_t bit;
    std::function<int32_t(const StockList&)> field;
    int32_t written;
};

// Must stay above kGroups: both are initialised in order of definition within this file, and
// kGroups copies its expected values out of this row.
const fx::Row kRow;
// One entry per field, not per bit: kStage has four entries and kDDE seven. Mask bits without an
// entry are still covered by the layout test through the position of the second row.
const std::vector<Group> kGroups = {
    {QuoteList::kVolume, [](const StockList& r) { return r.unit; }, kRow.unit},
    {QuoteList::kVolume, [](const StockList& r) { return r.vol; }, kRow.vol},
    {QuoteList::kSellVolume, [](const StockList& r) { return r.sellvol; }, kRow.sellvol},
    {QuoteList::kLastTrade, [](const StockList& r) { return r.xs; }, kRow.xs},
    {QuoteList::kVolumeRatio, [](const StockList& r) { return r.ratio; }, kRow.ratio},
    {QuoteList::kTurnover, [](const StockList& r) { return r.hs; }, kRow.hs},
    {QuoteList::kRiseSpeed, [](const StockList& r) { return r.speedUp; }, kRow.speedUp},
    {QuoteList::kOrderRatio, [](const StockList& r) { return r.wb; }, kRow.wb},
    {QuoteList::kBulletins, [](const StockList& r) { return r.bulletinNum; }, kRow.bulletins},
    {QuoteList::kValuation, [](const StockList& r) { return r.syRatio; }, kRow.pe},
    {QuoteList::kValuation, [](const StockList& r) { return r.sjRatio; }, kRow.pb},
    {QuoteList::kBestOrders, [](const StockList& r) { return r.sellone; }, kRow.sellone},
    {QuoteList::kBestOrders, [](const StockList& r) { return r.buyone; }, kRow.buyone},
    {QuoteList::kStage, [](const StockList& r) { return r.zf7day; }, kRow.zf7},
    {QuoteList::kStage, [](const StockList& r) { return r.hs7day; }, kRow.hs7},
    {QuoteList::kStage, [](const StockList& r) { return r.zf30day; }, kRow.zf30},
    {QuoteList::kStage, [](const StockList& r) { return r.hs30day; }, kRow.hs30},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddx; }, kRow.ddx},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddy; }, kRow.ddy},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddz; }, kRow.ddz},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddx60; }, kRow.ddx60},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddy60; }, kRow.ddy60},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddxRedDayNum; }, kRow.redDays},
    {QuoteList::kDDE, [](const StockList& r) { return r.ddxRedNum; }, kRow.redRun},
};

// Parses the same two rows under 21 masks: none, two mixed ones, the top four bits, all bits, and
// then each bit alone. Single bits pin down the width of each column group, and the mixed masks
// show that groups follow one another correctly.
TEST_F(QuoteListAnswers, TheColumnMaskDecidesTheRowLayout)
{
    // 509 is 0x01FD, bits 0 and 2 to 8; 2177 is 0x0881, bits 0, 7 and 11. The request tests below
    // use 509 as well.
    std::vector<uint16_t> masks = {0, 509, 2177, 0xF000, 0xFFFF};
    for (int bit = 0; bit < 16; ++bit)
        masks.push_back(uint16_t(1u << bit));
    for (const uint16_t mask : masks) {
        SCOPED_TRACE(mask);
        // A second row after the first shows that the first took exactly the bytes its mask says.
        fx::Row second;
        second.code = "SZ000001";
        second.name = "平安银行";
        second.price = 1099;
        // The 57 is the total announced in the answer's header. It is deliberately different from
        // the two rows sent, so the check on list.total cannot pass by counting rows.
        const Bytes answer = fx::list(0, mask, 57, {kRow, second});
        ASSERT_TRUE(QuoteListFamily::of(*e).parseStockList(answer.data(), int(answer.size()), 0));
        // Asserted rather than expected because the following lines index both rows. It also shows
        // that each parse replaces the rows of the previous mask instead of adding to them.
        ASSERT_EQ(e->quoteLists().stocklistlist.size(), 2u);
        const StockList& row = *e->quoteLists().stocklistlist[0];
        EXPECT_EQ(row.code, "SH600000");
        EXPECT_EQ(row.market, 1);
        EXPECT_EQ(row.name, "浦发银行");
        // These columns do not depend on the mask: the same values are expected under mask 0 as
        // under 0xFFFF.
        EXPECT_EQ(std::vector<int32_t>({row.bit, row.nType, row.lastcloseprice, row.openprice,
                      row.newprice, row.highprice, row.lowprice, row.amount}),
            std::vector<int32_t>({2, 3, 812, 815, 830, 842, 806, 35120}));
        // A field whose bit is clear must read 0, not a leftover value. The & binds tighter than
        // ?:, so the condition is the masked bit.
        for (size_t g = 0; g < kGroups.size(); ++g)
            EXPECT_EQ(kGroups[g].field(row), mask & kGroups[g].bit ? kGroups[g].written : 0)
                << "group " << g;
        EXPECT_EQ(e->quoteLists().stocklistlist[1]->code, "SZ000001");
        EXPECT_EQ(e->quoteLists().stocklistlist[1]->market, 2);
        EXPECT_EQ(e->quoteLists().stocklistlist[1]->newprice, 1099);
        EXPECT_EQ(e->quoteLists().list.wField, mask);
        EXPECT_EQ(e->quoteLists().list.total, 57);
    }
}

// List 105 rows carry a pid that no entry in kGroups covers. Checking it together with two masked
// columns shows that it is read without disturbing them.
TEST_F(QuoteListAnswers, TheSectorIndexListCarriesEachSectorsId)
{
    fx::Row sector;
    sector.code = "BK0201";
    sector.pid = 201;
    const Bytes answer = fx::list(105, 17, 1, {sector});
    ASSERT_TRUE(QuoteListFamily::of(*e).parseStockList(answer.data(), int(answer.size()), 0));
    ASSERT_EQ(e->quoteLists().stocklistlist.size(), 1u);
    EXPECT_EQ(e->quoteLists().stocklistlist[0]->pid, 201);
    EXPECT_EQ(e->quoteLists().stocklistlist[0]->vol, kRow.vol);
    EXPECT_EQ(e->quoteLists().stocklistlist[0]->hs, kRow.hs);
}

// The parent index refers to a row of the market list parsed first. When it is valid, the member
// list is led by a reduced copy of that row; otherwise the list holds just the members that were
// received.
TEST_F(QuoteListAnswers, ASectorsMembersFollowItsOwnRowAndHonourOnlyVolumeAndBulletins)
{
    fx::Row opened;
    opened.code = "BK0202";
    opened.name = "白酒";
    const Bytes parentList = fx::list(105, 0xFFFF, 3, {kRow, opened});
    ASSERT_TRUE(
        QuoteListFamily::of(*e).parseStockList(parentList.data(), int(parentList.size()), 0));
    const Bytes members = fx::list(202, 0xFFFF, 7, fx::numbered(2));
    // The market list has two rows, so -1 lies before it, 2 lies just past its end and 1 selects
    // BK0202. The valid index comes last, which also shows that a list of two is replaced by one
    // of three rather than extended to five.
    for (const int32_t parent : {-1, 2, 1}) {
        SCOPED_TRACE(parent);
        EngineInternals::quoteLists(*e).parentPlantItemIndex = parent;
        ASSERT_TRUE(QuoteListFamily::of(*e).parseStockList(members.data(), int(members.size()), 0));
        const bool copied = parent == 1;
        ASSERT_EQ(e->quoteLists().planklist.size(), copied ? 3u : 2u);
        const PlantList& first = *e->quoteLists().planklist[0];
        EXPECT_EQ(first.code, copied ? "BK0202" : "SH600001");
        // The parent row was parsed with an open price, yet the copy has 0: the copy takes over
        // volume, unit and bulletin count but not this price.
        EXPECT_EQ(first.openprice, copied ? 0 : kRow.open);
        EXPECT_EQ(first.vol, kRow.vol);
        EXPECT_EQ(first.unit, kRow.unit);
        EXPECT_EQ(first.bulletinNum, kRow.bulletins);
        EXPECT_EQ(e->quoteLists().planklist.back()->code, "SH600002");
    }
    // Parameters of a sector's member list go to pk; those of the market list stay in list, which
    // is why the two can be held side by side.
    EXPECT_EQ(e->quoteLists().pk.wRow, 202);
    EXPECT_EQ(e->quoteLists().pk.wField, 0xFFFF);
    EXPECT_EQ(e->quoteLists().pk.total, 7);
    EXPECT_EQ(e->quoteLists().stocklistlist.size(), 2u);  // the market list stays
}

// Fills the lists from complete answers, then feeds every proper prefix of those answers. A parser
// that changed the held data before reading to the end would fail one of the comparisons at the
// bottom.
TEST_F(QuoteListAnswers, EveryCutAnswerLeavesTheHeldListsAsTheyWere)
{
    const Bytes whole[] = {
        fx::list(0, 2177, 9, fx::numbered(2)),
        fx::list(105, 509, 2, fx::numbered(2)),
        fx::list(107, 0xFFFF, 0, fx::numbered(2)),
        fx::list(203, 129, 5, fx::numbered(2)),
    };
    for (const Bytes& answer : whole)
        ASSERT_TRUE(QuoteListFamily::of(*e).parseStockList(answer.data(), int(answer.size()), 0));
    const Bytes names = fx::list(106, 0, 0, fx::numbered(3));
    ASSERT_TRUE(QuoteListFamily::of(*e).parseSelfStockList(names.data(), int(names.size())));
    // These are copies of the vectors. Their elements are pointers to rows, so the later
    // comparison notices a row that was replaced by a new one with equal content.
    const auto market = e->quoteLists().stocklistlist;
    const auto own = e->quoteLists().responseselfsellist;
    const auto sector = e->quoteLists().planklist;
    const auto query = e->queries().securityQueryData;
    const int32_t field = e->quoteLists().list.wField;

    for (const Bytes& answer : whole) {
        // Starts at 0, an answer without a single byte, and stops one byte short of the whole,
        // which would parse. Both values of the last argument must refuse the cut answer.
        for (size_t cut = 0; cut < answer.size(); ++cut) {
            EXPECT_FALSE(QuoteListFamily::of(*e).parseStockList(answer.data(), int(cut), 0)) << cut;
            EXPECT_FALSE(QuoteListFamily::of(*e).parseStockList(answer.data(), int(cut), 1)) << cut;
        }
    }
    for (size_t cut = 0; cut < names.size(); ++cut)
        EXPECT_FALSE(QuoteListFamily::of(*e).parseSelfStockList(names.data(), int(cut))) << cut;
    EXPECT_EQ(e->quoteLists().stocklistlist, market);
    EXPECT_EQ(e->quoteLists().responseselfsellist, own);
    EXPECT_EQ(e->quoteLists().planklist, sector);
    EXPECT_EQ(e->queries().securityQueryData, query);
    EXPECT_EQ(e->quoteLists().list.wField, field);
}

// A page request is ten bytes: list, mask, one byte of sort column, one byte of direction,
// position and count, with the 16-bit fields low byte first.
TEST_F(QuoteListAnswers, AMarketListAsksForOnePageByColumnAndDirection)
{
    e->requestStockList(0, 509, 0x0104, 0xFF, 40, 20);
    e->requestStockList(202, 129, 3, 1, 0, 19);
    const auto blocks = takeBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    const SentPacket& market = blocks[0].at(0);
    EXPECT_EQ(market.type, 2955);
    EXPECT_EQ(market.kind, 0);
    // 509 travels as FD 01. Of the column 0x0104 only the low byte 04 is sent.
    EXPECT_EQ(market.body, (Bytes{0, 0, 0xFD, 0x01, 0x04, 0xFF, 40, 0, 20, 0}));
    // The state keeps what the packet cannot: the full column 0x0104, and the direction byte 0xFF
    // as the signed value -1.
    EXPECT_EQ(std::vector<int32_t>({e->quoteLists().list.wRow, e->quoteLists().list.wField,
                  e->quoteLists().list.wTypeid, e->quoteLists().list.bDirect,
                  e->quoteLists().list.wPos, e->quoteLists().list.wNum}),
        std::vector<int32_t>({0, 509, 0x0104, -1, 40, 20}));
    EXPECT_EQ(blocks[1].at(0).body, (Bytes{202, 0, 129, 0, 3, 1, 0, 0, 19, 0}));
    EXPECT_EQ(std::vector<int32_t>({e->quoteLists().pk.wRow, e->quoteLists().pk.wField,
                  e->quoteLists().pk.wTypeid, e->quoteLists().pk.bDirect, e->quoteLists().pk.wPos,
                  e->quoteLists().pk.wNum}),
        std::vector<int32_t>({202, 129, 3, 1, 0, 19}));
    // The sector request for list 202 wrote to pk only, so the market list's parameters survive,
    // while STK_LISTTYPE follows the latest request.
    EXPECT_EQ(e->quoteLists().list.wRow, 0);
    EXPECT_EQ(e->quoteLists().STK_LISTTYPE, 202);
}

// Own stocks and the recently viewed list carry their codes, 50 to a packet from Pos.
TEST_F(QuoteListAnswers, CodeListsTravelFiftyCodesToAPacket)
{
    // With 51 codes held, a packet of kind 1 takes 50 and one of kind 3 takes the last. An empty
    // list still sends one packet without codes. Asking for 20 out of 60 sends a full packet of
    // 50, and starting at 30 out of 60 sends the 30 that remain.
    const struct {
        uint16_t list;
        int held;
        uint16_t pos, num;
        std::vector<std::pair<int, size_t>> packets;  // kind and number of codes of each
    } cases[] = {
        {107, 0, 0, 100, {{0, 0}}},
        {107, 50, 0, 100, {{0, 50}}},
        {107, 51, 0, 100, {{1, 50}, {3, 1}}},
        {107, 100, 0, 100, {{1, 50}, {3, 50}}},
        {107, 60, 0, 20, {{0, 50}}},
        {107, 60, 30, 50, {{0, 30}}},
        {106, 50, 0, 100, {{0, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.list << " held " << c.held << " pos " << c.pos << " num " << c.num);
        const std::vector<std::string> codes = fx::codesOf(fx::numbered(c.held));
        SettingsState& held = EngineInternals::settings(*e);
        (c.list == 107 ? held.selfselstocklist : held.historystocklist) = codes;
        e->requestStockList(c.list, 509, 1, 0, c.pos, c.num);
        const auto blocks = takeBlocks();
        ASSERT_EQ(blocks.size(), 1u);  // a long list leaves as one group
        ASSERT_EQ(blocks[0].size(), c.packets.size());
        // Index into the held codes where the current packet should start. It advances by what was
        // sent, so a gap or a repeat between two packets fails the comparison.
        size_t next = c.pos;
        for (size_t j = 0; j < c.packets.size(); ++j) {
            const SentPacket& p = blocks[0][j];
            EXPECT_EQ(p.kind, c.packets[j].first);
            EXPECT_EQ(p.u16(0), c.list);
            EXPECT_EQ(p.u16(2), 509);
            // This field is the number of codes held, not the number in this packet: with 51 held,
            // both packets say 51.
            EXPECT_EQ(p.u16(4), c.held);
            const std::vector<std::string> sent = p.codes();
            ASSERT_EQ(sent.size(), c.packets[j].second);
            EXPECT_TRUE(std::equal(sent.begin(), sent.end(), codes.begin() + std::ptrdiff_t(next)));
            next += sent.size();
        }
        EXPECT_EQ(e->quoteLists().list.wRow, c.list);
        // The engine opened the group itself for a long list, so it must have closed it again;
        // otherwise later requests would join it.
        EXPECT_FALSE(EngineInternals::isgrouppack(*e));
    }
}

// Rows are stored as each packet arrives, but the listener hears nothing until the closing one. 51
// and 100 are the smallest and the largest list that need two packets of 50.
TEST_F(QuoteListAnswers, FiftyOneOrAHundredOwnStocksAreAnnouncedOnceWhenTheLastPacketIsIn)
{
    for (const int held : {51, 100}) {
        SCOPED_TRACE(held);
        listener.heard.clear();
        holdOwnStocks(held);
        e->requestStockList(107, 509, 1, 0, 0, 100);
        takeBlocks();
        const std::vector<fx::Row> rows = fx::numbered(held);
        receive(2955, fx::list(107, 509, 0, {rows.begin(), rows.begin() + 50}), 1);
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_EQ(e->quoteLists().responseselfsellist.size(), 50u);
        // The whole group counts as one pending request, and the first answer does not settle it.
        EXPECT_EQ(pendingTypes(), std::vector<int32_t>({2955}));
        // Kind 3 appends to the 50 rows already stored, giving 51 or 100, and then triggers the
        // announcement.
        receive(2955, fx::list(107, 509, 0, {rows.begin() + 50, rows.end()}), 3);
        EXPECT_EQ(listener.heard, std::vector<std::string>({"List:1"}));
        ASSERT_EQ(e->quoteLists().responseselfsellist.size(), size_t(held));
        EXPECT_EQ(e->quoteLists().responseselfsellist.back()->code, rows.back().code);
        EXPECT_TRUE(pendingTypes().empty());
    }
}

// The announcement depends on the closing packet arriving, not on the number of rows matching the
// number of codes asked for. The closing answer has no rows here and leaves the 48 in place.
TEST_F(QuoteListAnswers, AGroupedListThatComesBackShortIsStillAnnounced)
{
    holdOwnStocks(100);
    e->requestStockList(107, 509, 1, 0, 0, 100);
    receive(
        2955, fx::list(107, 509, 0, fx::numbered(48)), 1);  // two codes the server does not know
    receive(2955, fx::list(107, 509, 0, {}), 3);
    EXPECT_EQ(listener.heard, std::vector<std::string>({"List:1"}));
    EXPECT_EQ(e->quoteLists().responseselfsellist.size(), 48u);
}

// The closing answer is readable on its own, but accepting it would leave a list holding a
// fragment of the group. Once the opening answer has failed, the rest of the group must neither
// change the rows nor be announced.
TEST_F(QuoteListAnswers, AGroupWhoseFirstAnswerIsUnreadableKeepsTheHeldList)
{
    holdOwnStocks(51);
    const Bytes held = fx::list(107, 509, 0, fx::numbered(3));
    receive(2955, held, 0);
    const auto before = e->quoteLists().responseselfsellist;
    listener.heard.clear();
    e->requestStockList(107, 509, 1, 0, 0, 100);
    const Bytes first = fx::list(107, 509, 0, fx::numbered(50));
    // Dropping the last byte makes the final row incomplete, so the parse fails although 49 rows
    // are whole.
    receive(2955, Bytes(first.begin(), first.end() - 1), 1);
    receive(2955, fx::list(107, 509, 0, fx::numbered(1, 51)), 3);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(e->quoteLists().responseselfsellist, before);
}

TEST_F(QuoteListAnswers, ACodeThatDoesNotFitItsPacketIsLeftOut)
{
    std::vector<std::string> codes = fx::codesOf(fx::numbered(3));
    // At 600 bytes this code is longer than the 512 allowed for a body. Placed second, it shows
    // that the codes behind it are still sent.
    codes.insert(codes.begin() + 1, std::string(600, 'X'));
    for (int i = 0; i < 46; ++i)
        codes.push_back("SH6" + std::string(17, char('A' + i % 26)));  // 22 bytes on the wire each
    EngineInternals::settings(*e).selfselstocklist = codes;
    e->requestStockList(107, 509, 1, 0, 0, 50);
    e->requestSelfStockList(107, 0, 0, 50);
    for (const auto& block : takeBlocks()) {
        ASSERT_EQ(block.size(), 1u);
        const SentPacket& p = block[0];
        EXPECT_LE(p.body.size(), 512u);
        // The field still reports all 50 held codes, including those left out of the packet.
        EXPECT_EQ(p.u16(4), 50);
        const std::vector<std::string> sent = p.codes();
        // Guards the two uses below: the range of three codes, and the unsigned subtraction of 3,
        // which would wrap for a shorter list.
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
            std::vector<std::string>({"SH600001", "SH600002", "SH600003"}));
        // The fixed fields and the three short codes take 6 + 30 = 36 bytes. 21 codes of 22 bytes
        // bring that to 498, and one more would make 520, so 24 codes are sent.
        EXPECT_EQ(6 + 3 * 10 + (sent.size() - 3) * 22, p.body.size());
        EXPECT_GT(p.body.size() + 22, 512u);  // nothing more would have fitted
    }
}

// The list request would normally open and close its own group. Inside a caller's group it must
// leave the closing to the caller, or the block would be split and later requests of the caller
// would go out separately.
TEST_F(QuoteListAnswers, ACallersOpenGroupTakesTheListPacketsAlong)
{
    holdOwnStocks(100);
    EngineInternals::beginGroupPack(*e);
    e->requestDynamic("SH600000");
    e->requestStockList(107, 509, 1, 0, 0, 100);
    EXPECT_TRUE(EngineInternals::isgrouppack(*e));
    EngineInternals::endGroupPack(*e);
    const auto blocks = takeBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].size(), 3u);
    EXPECT_EQ(blocks[0][0].type, 2203);
    // The kinds are counted within the list request: its first packet is 1 even though it comes
    // second in the block.
    EXPECT_EQ(blocks[0][1].kind, 1);
    EXPECT_EQ(blocks[0][2].kind, 3);
}

// The arguments are list, position, a value sent on unchanged as the second field, and the number
// of codes. From position 10 of 12 held, two codes are left; from position 30 of 30 none are, yet
// the packet is still sent.
TEST_F(QuoteListAnswers, TheNameListSendsAWindowOfTheHeldCodes)
{
    EngineInternals::settings(*e).historystocklist = fx::codesOf(fx::numbered(12));
    holdOwnStocks(30);
    e->requestSelfStockList(106, 10, 0, 50);
    e->requestSelfStockList(107, 20, 17, 10);
    e->requestSelfStockList(107, 30, 0, 50);
    const auto blocks = takeBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    // The first number is the size of the whole held list, the second part the codes of the
    // window: position 20 with ten codes gives SH600021 to SH600030.
    const std::vector<std::pair<uint16_t, std::vector<std::string>>> expected = {
        {12, {"SH600011", "SH600012"}},
        {30, fx::codesOf(fx::numbered(10, 21))},
        {30, {}},
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][0].kind, 2);
        EXPECT_EQ(blocks[i][0].u16(4), expected[i].first);
        EXPECT_EQ(blocks[i][0].codes(), expected[i].second);
    }
    EXPECT_EQ(blocks[1][0].u16(2), 17);
    EXPECT_EQ(e->quoteLists().list.wRow, 0);  // the list parameters are left alone
}

// The same message type 2955 is routed by list number and by kind: kind 2 marks name lists, which
// go to other containers and other callbacks than the quote rows of kind 0.
TEST_F(QuoteListAnswers, EachKindOfAnswerGoesToItsListAndItsReceivers)
{
    receive(2955, fx::list(0, 509, 40, fx::numbered(2)), 0);
    receive(2955, fx::list(201, 129, 2, fx::numbered(2)), 0);
    receive(2955, fx::list(106, 509, 0, fx::numbered(3)), 0);
    receive(2955, fx::list(107, 0, 0, fx::numbered(4)), 2);
    // With this flag set, the names of list 107 go to the main page's list instead. The callback
    // is the same, so the two lists' sizes, 4 and 5, tell the destinations apart.
    EngineInternals::quoteLists(*e).isMainPageSelfSel = true;
    receive(2955, fx::list(107, 0, 0, fx::numbered(5)), 2);
    receive(2955, fx::list(106, 0, 0, fx::numbered(6)), 2);
    EXPECT_EQ(listener.heard,
        std::vector<std::string>(
            {"List:0", "PlaneList", "List:0", "SelfStock", "SelfStock", "HistoryStock"}));
    EXPECT_EQ(e->quoteLists().stocklistlist.size(), 2u);
    EXPECT_EQ(e->quoteLists().list.total, 40);
    EXPECT_EQ(e->quoteLists().planklist.size(), 3u);  // led by row 0 of the market list
    EXPECT_EQ(e->quoteLists().responsehistorylist.size(), 3u);
    ASSERT_EQ(e->quoteLists().selstockeditlist.size(), 4u);
    EXPECT_EQ(e->quoteLists().selstockeditlist[3]->name, "股600004");
    EXPECT_EQ(e->quoteLists().selstockeditlist[3]->type, 3);
    EXPECT_EQ(e->quoteLists().mainpageselfselstocklist.size(), 5u);
    ASSERT_EQ(e->queries().securityQueryData.size(), 6u);
    EXPECT_EQ(e->queries().securityQueryData[0]->code, "SH600001");
    EXPECT_EQ(e->quoteLists().list.wRow, 106);
    EXPECT_TRUE(pendingTypes().empty());

    listener.heard.clear();
    // Four empty answers, one of each kind, give three NoData calls, so one kind stays silent. The
    // rows already held are kept.
    for (const int kind : {0, 1, 2, 3})
        receive(2955, {}, kind);
    EXPECT_EQ(listener.heard, std::vector<std::string>({"NoData", "NoData", "NoData"}));
    EXPECT_EQ(e->quoteLists().stocklistlist.size(), 2u);
}

}  // namespace
