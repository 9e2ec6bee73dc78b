/*
 * Sends the engine's list requests to the quote server and checks the rows, totals and listener
 * calls that come back. The list number decides where an answer lands: the market lists fill
 * stocklistlist, a sector's members planklist, and own and recently viewed stocks have lists of
 * their own. A listener records each announcement, so a test can tell an answer with rows from one
 * without data. Some tests write the engine's stored lists or the opened sector directly, which
 * must happen before the request that reads them.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/WithEngineListener.h"
#include "Socket/ServerInfoList.h"
#include "e2e/EngineOverQuoteServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Turns each callback into text, in the order of arrival. The record grows until a test clears it,
// so comparing it whole also proves that nothing else was announced.
struct ListListener : DataEngineOberverInterface {
    std::vector<std::string> heard;
    void responseList(int32_t kind) override { heard.push_back("List:" + std::to_string(kind)); }
    void responsePlaneList(const void*) override { heard.push_back("PlaneList"); }
    void responseHistoryStock(const void*) override { heard.push_back("HistoryStock"); }
    void responseNoData() override { heard.push_back("NoData"); }
};

// The engine's list requests carried to the local quote server, its answers read back through
// the dispatch.
class PlausibleListAnswers : public WithEngineListener<EngineOverQuoteServer, ListListener> {
protected:
    // Keeps the order of the rows and copies the codes, so the result outlives the rows when the
    // next answer replaces them.
    std::vector<std::string> codes(const DataEngine::RefList<StockList>& rows) const
    {
        std::vector<std::string> out;
        for (const auto& row : rows)
            out.push_back(row->code);
        return out;
    }
};

TEST_F(PlausibleListAnswers, TheSharesArePagedInTheOrderOfTheRequestedColumn)
{
    // Asks for three rows from row 0, ordered by column 1 with the largest first. The total still
    // counts all seven shares.
    e->requestStockList(0, 509, 1, 0, 0, 3);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->quoteLists().stocklistlist.size(), 3u);
    EXPECT_EQ(e->quoteLists().list.total, 7);
    EXPECT_EQ(listener.heard, std::vector<std::string>({"List:0"}));
    std::vector<std::string> seen = codes(e->quoteLists().stocklistlist);
    for (size_t i = 1; i < e->quoteLists().stocklistlist.size(); ++i)
        EXPECT_GE(e->quoteLists().stocklistlist[i - 1]->changeRatio(),
            e->quoteLists().stocklistlist[i]->changeRatio());
    const StockList& first = *e->quoteLists().stocklistlist[0];
    EXPECT_GT(first.vol, 0);
    EXPECT_GT(first.hs, 0);
    // 509 has bits 0 and 2 to 8 set; a field outside the mask keeps its zero.
    EXPECT_EQ(first.sellvol, 0);  // not in mask 509
    EXPECT_EQ(first.nType, 3);

    e->requestStockList(0, 509, 1, 0, 5, 3);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Starting at row 5 of 7, only two of the three rows asked for exist.
    ASSERT_EQ(e->quoteLists().stocklistlist.size(), 2u);
    EXPECT_GE(e->quoteLists().stocklistlist[0]->changeRatio(),
        e->quoteLists().stocklistlist[1]->changeRatio());
    for (const std::string& code : codes(e->quoteLists().stocklistlist))
        seen.push_back(code);
    // 3 + 2 distinct codes show that the two pages share no row. Rows 3 and 4 are never asked for.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 5u);

    e->requestStockList(0, 509, 9, 1, 0, 5);  // codes, descending
    ASSERT_NO_FATAL_FAILURE(exchange());
    const std::vector<std::string> byCode = codes(e->quoteLists().stocklistlist);
    // Read backwards the codes must rise, which means that they fall from front to back.
    EXPECT_TRUE(std::is_sorted(byCode.rbegin(), byCode.rend()));
}

TEST_F(PlausibleListAnswers, EveryMaskReadsBackWhole)
{
    // Besides mixed masks this has the empty one, the four top bits alone and all sixteen; the
    // loop adds each of the lower twelve bits by itself. A field read with the wrong width would
    // shift everything after it.
    std::vector<uint16_t> masks = {0, 509, 2177, 1025, 233, 0xF000, 0xFFFF};
    for (int bit = 0; bit < 12; ++bit)
        masks.push_back(uint16_t(1u << bit));
    for (const uint16_t list : {0, 101, 102}) {
        for (const uint16_t mask : masks) {
            SCOPED_TRACE(testing::Message() << list << " mask " << mask);
            // Emptied each time, so that rows left from the previous mask can't pass for this
            // answer.
            EngineInternals::quoteLists(*e).stocklistlist.clear();
            e->requestStockList(list, mask, 3, 0, 0, 20);
            ASSERT_NO_FATAL_FAILURE(exchange());
            EXPECT_EQ(
                e->quoteLists().stocklistlist.size(), list == 0 ? 7u : (list == 101 ? 2u : 3u));
            EXPECT_EQ(e->quoteLists().list.wField, mask);
        }
    }
    // The rows are those of the last round, list 102 with every mask bit set, ordered by column 3.
    EXPECT_EQ(codes(e->quoteLists().stocklistlist)[0], "IXHSI");  // the largest turnover first
}

// The sector index list names each sector's member list, which then answers that sector.
TEST_F(PlausibleListAnswers, TheSectorIndexesNameTheirMembersLists)
{
    e->requestStockList(105, 17, 1, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    std::map<std::string, int> sectors;
    // Keyed by code and name, so the comparison doesn't depend on the order of the rows. The pid
    // is the number to request for the members: 202 for BK202, as the next test does.
    for (const auto& row : e->quoteLists().stocklistlist)
        sectors[row->code + " " + row->name] = row->pid;
    EXPECT_EQ(sectors,
        (std::map<std::string, int>{
            {"BK201 银行", 201}, {"BK202 酿酒", 202}, {"BK203 保险", 203}}));
    EXPECT_EQ(e->quoteLists().list.total, 3);
}

TEST_F(PlausibleListAnswers, ASectorsMembersFollowTheOpenedSector)
{
    e->requestStockList(101, 17, 4, 0, 0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Marks the first row of list 101 as the opened sector. That list has to be loaded first,
    // because the members' list takes its leading row from there.
    EngineInternals::quoteLists(*e).parentPlantItemIndex = 0;
    e->requestStockList(202, 129, 4, 0, 0, 19);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The sector's own row plus two members make three, whereas pk.total counts the members only.
    ASSERT_EQ(e->quoteLists().planklist.size(), 3u);
    EXPECT_EQ(e->quoteLists().planklist[0]->code, e->quoteLists().stocklistlist[0]->code);
    EXPECT_EQ(e->quoteLists().planklist[1]->code, "SH600519");  // the higher price first
    EXPECT_EQ(e->quoteLists().planklist[2]->code, "SZ000858");
    EXPECT_GT(e->quoteLists().planklist[2]->vol, 0);
    EXPECT_EQ(e->quoteLists().pk.total, 2);

    // Cleared so that only the answer to the next request is recorded.
    listener.heard.clear();
    e->requestStockList(299, 129, 4, 0, 0, 19);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(listener.heard, std::vector<std::string>({"NoData"}));
    // An unknown sector leaves the members shown before in place.
    EXPECT_EQ(e->quoteLists().planklist.size(), 3u);
}

// 51 own stocks of which the market knows eight: two packets, and the short list is announced.
TEST_F(PlausibleListAnswers, OwnStocksTheServerPartlyKnowsAreAnnouncedOnce)
{
    std::vector<std::string> held = {"SH000001", "SZ399001", "SH600000", "SH600519", "SH601318",
        "SZ000001", "SZ000858", "SCRB2410"};
    // Runs on the size of the list, not on i: 43 made-up codes, SH681000 to SH681042, fill the
    // eight real ones up to 51.
    for (int i = 0; held.size() < 51; ++i)
        held.push_back("SH68" + std::to_string(1000 + i));
    EngineInternals::settings(*e).selfselstocklist = held;
    e->requestStockList(107, 2177, 1, 0, 0, 100);
    // Both packets belong to a single queue entry, and this has to be checked before exchange()
    // takes it.
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 1u);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(listener.heard, std::vector<std::string>({"List:1"}));
    ASSERT_EQ(e->quoteLists().responseselfsellist.size(), 8u);
    // The known stocks come back in the order in which they are held, without gaps for the unknown
    // ones.
    EXPECT_EQ(codes(e->quoteLists().responseselfsellist),
        std::vector<std::string>(held.begin(), held.begin() + 8));
    EXPECT_NE(e->quoteLists().responseselfsellist[2]->ddx, 0);
}

TEST_F(PlausibleListAnswers, TheRecentlyViewedListAndItsNames)
{
    EngineInternals::settings(*e).historystocklist = {"SZ000858", "SH000001"};
    e->requestStockList(106, 509, 1, 0, 0, 100);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The rows follow the order of viewing, not the requested column.
    EXPECT_EQ(codes(e->quoteLists().responsehistorylist), e->settings().historystocklist);
    // The same list number sent through this request brings names and types instead of quotes.
    // They land in securityQueryData and are announced as HistoryStock.
    e->requestSelfStockList(106, 0, 0, 50);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->queries().securityQueryData.size(), 2u);
    EXPECT_EQ(e->queries().securityQueryData[0]->name, "五粮液");
    EXPECT_EQ(e->queries().securityQueryData[1]->type, 0);
    EXPECT_EQ(listener.heard, std::vector<std::string>({"List:0", "HistoryStock"}));
}

}  // namespace
