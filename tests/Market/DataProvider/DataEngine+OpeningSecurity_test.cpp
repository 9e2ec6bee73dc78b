/*
 * Checks the state DataEngine keeps about the security being opened. An origin names the list the
 * security was picked from and the row in it; opening sets the code, name and type, and moving
 * through the list changes the row of whichever origin is set. A futures contract takes a separate
 * path that leaves the current security alone. The last test fills the records shown for a
 * security and checks that forgetting drops just the ones named.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/ShownRecord.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using OpeningSecurity = EngineTest;
using List = DataEngine::SecurityOriginList;

// The rows held for each list of origin, in the order stk_curIndex, stk_indexGXIndex,
// stk_selfSelIndex, stk_homePageSelfSelIndex.
std::array<int32_t, 4> heldRows(const SecurityState& s)
{
    // Copies the four rows, so two moments can be compared as plain arrays without following later
    // changes in the state.
    return {s.stk_curIndex, s.stk_indexGXIndex, s.stk_selfSelIndex, s.stk_homePageSelfSelIndex};
}

TEST_F(OpeningSecurity, OpeningSetsTheSecurityAndKeepsTheOriginUnlessGiven)
{
    DataEngine& e = DataEngine::Instance();
    // The origin is set before opening, and openSecurity is called without one, so list 4 and row
    // 3 must survive the opening.
    e.setSecurityOrigin({.list = List::OwnStocks, .row = 3});
    e.openSecurity({.code = "SH600000", .name = "浦发银行", .type = 1});
    // A reference to the engine's live state, not a copy: the checks after each later call see the
    // new values through it.
    const SecurityState& s = e.security();
    EXPECT_EQ(s.stk_code, "SH600000");
    EXPECT_EQ(s.stk_name, "浦发银行");
    EXPECT_EQ(s.stk_tmpCode, "SH600000");
    EXPECT_EQ(s.stk_type, 1);
    EXPECT_EQ(s.stk_curType, 4);
    EXPECT_EQ(s.stk_selfSelIndex, 3);

    // A market origin without a row keeps the row the market list held.
    e.setSecurityOrigin({.list = List::Market, .row = 7});
    e.openSecurity({.code = "SZ000001",
        .name = "平安银行",
        .type = 1,
        .origin = DataEngine::SecurityOrigin{.list = List::Market}});
    // OwnStocks was 4 and Market is 0. The origin given here names only the list, so row 7 from
    // the call before must stay and not fall back to 0.
    EXPECT_EQ(s.stk_curType, 0);
    EXPECT_EQ(s.stk_curIndex, 7);

    // A futures contract leaves the current security as it is: it becomes the code last opened
    // and the product list's contract, under its name; a reset chart forgets the code.
    e.openFuturesContract("SCRB2410", "螺纹钢2410");
    // The current code and the code last opened now differ, which is the one point in this test
    // where confusing the two would show.
    EXPECT_EQ(s.stk_code, "SZ000001");
    EXPECT_EQ(s.stk_tmpCode, "SCRB2410");
    EXPECT_EQ(e.futuresProducts().productCode, "SCRB2410");
    EXPECT_EQ(e.futuresProducts().securityMinuteTitle, "螺纹钢2410");
    e.forgetOpenedCode();
    EXPECT_TRUE(s.stk_tmpCode.empty());
}

TEST_F(OpeningSecurity, EachListOfOriginHoldsItsOwnRowAndTheWalkMovesIt)
{
    struct Case {
        List list;
        std::array<int32_t, 4> rows;  // after the origin's row 5, then the walk to row 6
        std::array<int32_t, 4> walked;
    };
    // Seven origins share four row fields: Sector uses the market row and RecentlyViewed the
    // own-stocks row. Each case also expects zeros elsewhere, so a row written to a second field
    // fails.
    const Case cases[] = {
        {List::Market, {5, 0, 0, 0}, {6, 0, 0, 0}},
        {List::Sector, {5, 0, 0, 0}, {6, 0, 0, 0}},
        {List::IndexContribution, {0, 5, 0, 0}, {0, 6, 0, 0}},
        {List::OwnStocks, {0, 0, 5, 0}, {0, 0, 6, 0}},
        {List::RecentlyViewed, {0, 0, 5, 0}, {0, 0, 6, 0}},
        {List::HomeOwnStocks, {0, 0, 0, 5}, {0, 0, 0, 6}},
        // The product list holds its row itself.
        {List::Products, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so the rows start from 0 and nothing is left from the list
        // before. References into the old engine must not be kept across this call.
        DataEngine::destroyInstance();
        DataEngine& e = DataEngine::Instance();
        e.setSecurityOrigin({.list = c.list, .row = 5});
        EXPECT_EQ(e.security().stk_curType, int32_t(c.list));
        EXPECT_EQ(heldRows(e.security()), c.rows) << int(c.list);
        // The walk passes only a row, so the field to change follows from the origin set above.
        // For Products none of the four moves.
        e.moveToOriginRow(6);
        EXPECT_EQ(heldRows(e.security()), c.walked) << int(c.list);
    }
}

TEST_F(OpeningSecurity, ForgettingDropsOnlyTheRecordsNamed)
{
    // Every record is filled by hand, so an empty one later can only come from forgetShown. The
    // records are spread over the security, order book, important index and tick states.
    DataEngine& e = DataEngine::Instance();
    SecurityState& security = EngineInternals::security(e);
    security.securitystaticlist = std::make_shared<SecurityStatic>();
    security.securitydynamiclist = std::make_shared<SecurityDynamic>();
    security.stk_dynamic = std::make_shared<Stkdynamic>();
    security.stk_minute = std::make_shared<StkMinute>();
    EngineInternals::orderBook(e).buyselldata = std::make_shared<BuySellData>();
    EngineInternals::orderBook(e).updowninfo = std::make_shared<UpDownInfo>();
    EngineInternals::importantIndexes(e).adjsItemList = std::make_shared<ZDJSItem>();
    TickState& ticks = EngineInternals::ticks(e);
    ticks.securitymindatalist = std::make_shared<SecurityMinData>();
    ticks.pricevolumeList.push_back(std::make_shared<SecurityMinDataItem>());
    // The total belongs to the page in pricevolumeList, so both must go together; a total left at
    // 1 would describe rows no longer held.
    ticks.pvl.total = 1;
    ticks.mintradelistex.push_back(std::make_shared<SecurityMinDataItem>());
    ticks.securityminvallist = std::make_shared<SecurityMinVal>();

    using Shown = DataEngine::ShownRecord;
    // Names one part of several look-alike pairs, so the checks can tell them apart: static but
    // not dynamic data, and the tick page but not its position. Here updowninfo goes although
    // UpDownCounts is not named, and adjsItemList stays.
    e.forgetShown({Shown::SecurityStatic, Shown::Quote, Shown::MarketBreadth, Shown::TickPage});
    EXPECT_FALSE(security.securitystaticlist);
    EXPECT_TRUE(security.securitydynamiclist);
    EXPECT_FALSE(security.stk_dynamic);
    EXPECT_TRUE(security.stk_minute);
    EXPECT_TRUE(e.orderBook().buyselldata);
    EXPECT_FALSE(e.orderBook().updowninfo);
    EXPECT_TRUE(e.importantIndexes().adjsItemList);
    EXPECT_TRUE(ticks.securitymindatalist);
    EXPECT_TRUE(ticks.pricevolumeList.empty());
    EXPECT_EQ(ticks.pvl.total, 0);
    EXPECT_EQ(ticks.mintradelistex.size(), 1u);
    EXPECT_TRUE(ticks.securityminvallist);

    // Names the kinds left out above. Together the two calls cover every record filled, so each is
    // seen both surviving and dropped, or dropped at once.
    e.forgetShown({Shown::SecurityDynamic, Shown::MinuteTrend, Shown::OrderBook,
        Shown::UpDownCounts, Shown::TickPagePosition, Shown::TickWindow, Shown::MinuteValues});
    EXPECT_FALSE(security.securitydynamiclist);
    EXPECT_FALSE(security.stk_minute);
    EXPECT_FALSE(e.orderBook().buyselldata);
    EXPECT_FALSE(e.importantIndexes().adjsItemList);
    EXPECT_FALSE(ticks.securitymindatalist);
    EXPECT_TRUE(ticks.mintradelistex.empty());
    EXPECT_FALSE(ticks.securityminvallist);
}

}  // namespace
