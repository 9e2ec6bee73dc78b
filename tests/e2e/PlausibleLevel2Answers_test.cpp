/*
 * Cross-checks Level-2, buy/sell-point and index-analysis answers against data the engine got from
 * other requests. The bars or the minute trend are fetched first and serve as the yardstick: day
 * series must start and end on held bars, and minute series must have as many points as the trend.
 * Every queued request needs its exchange() before the state is read. Later steps also compare
 * Level-2 answers with one another, so the earlier answer has to be in place by then.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/IndexBigItem.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "e2e/EngineOverQuoteServer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The engine's own Level-2, buy/sell-point and index-analysis requests, answered by the local
// quote server in step with its K-lines and minute trends.
using PlausibleLevel2Answers = EngineOverQuoteServer;

TEST_F(PlausibleLevel2Answers, DaySeriesAndPointsLandOnTheDayBars)
{
    ASSERT_NO_FATAL_FAILURE(show("SH600519"));
    // The bars come first, since the series below are matched to them by date.
    e->requestKline("SH600519", 7, 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->kline().stk_kline->size(), 150u);
    e->requestLevel2DDX("SH600519", 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->barSeries().ddxBeginDate, e->kline().stk_kline->front().date);
    EXPECT_EQ(e->barSeries().ddxEndDate, 20120509);
    e->requestLevel2DDZ("SH600519", 0, 50);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // 50 points ending at the last of 150 bars begin at index 150 - 50 = 100.
    EXPECT_EQ(e->barSeries().ddzBeginDate, e->kline().stk_kline->at(100).date);
    e->requestCapitalLine("SH600519", 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->barSeries().capLineEndDate, 20120509);
    e->requestBSPoint("SH600519", 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, e->kline().stk_kline->front().date);
    EXPECT_EQ(e->barSeries().bsInfoEndDate, 20120509);

    // The trading day's DDX is where the day's minutes end.
    e->requestLevel2MinDDX("SH600519");
    ASSERT_NO_FATAL_FAILURE(exchange());
    // 121 minutes from 09:30 to 11:30 and 120 from 13:01 to 15:00 make 241.
    ASSERT_EQ(e->level2().minddx_count, 241);
    // The minute values are increments, so their sum, not the last one, equals the day's value.
    // Adding 241 floats rounds a little, hence the tolerance below.
    const float running =
        std::accumulate(e->level2().minddx_ddx.begin(), e->level2().minddx_ddx.end(), 0.0f);
    EXPECT_NEAR(e->kline().stk_kline->back().ddxvalue, running, 1e-3f);
    for (const KLineItem& bar : *e->kline().stk_kline) {
        // Every bar needs its own point, because the request covered the same 150 bars.
        ASSERT_NE(bar.bsitem, nullptr) << bar.date;
        EXPECT_GE(bar.suplvalue, 0.0f);
        EXPECT_LE(bar.suplvalue, 100.0f);
    }
    EXPECT_NE(
        e->kline().stk_kline->back().bsitem->getBSString().find("能量级别"), std::string::npos);

    // Paging back: older bars, then their series and points.
    const int32_t oldest = e->kline().stk_kline->front().date;
    e->requestMargKline(0, 50);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // 150 + 50 - 1 = 199, as the oldest held bar is sent again and dropped.
    ASSERT_EQ(e->kline().stk_kline->size(), 199u);
    e->requestMargLevel2DDX(oldest, 50);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The start of the series has to move back to the new front bar. This needs the older bars to
    // be held before their series is requested.
    EXPECT_EQ(e->barSeries().ddxBeginDate, e->kline().stk_kline->front().date);
    e->requestMargeBSPoint(oldest, 50, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, e->kline().stk_kline->front().date);
    EXPECT_NE(e->kline().stk_kline->front().bsitem, nullptr);
}

TEST_F(PlausibleLevel2Answers, MinuteSeriesFollowTheMinuteTrend)
{
    ASSERT_NO_FATAL_FAILURE(show("SZ000858"));
    e->requestMinute("SZ000858");
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The length of the minute trend is the measure for each minute series that follows.
    const size_t minutes = e->security().stk_minute->mins.size();
    e->requestLevel2MinDiffer("SZ000858");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(size_t(e->level2().mindiffer_count), minutes);
    e->requestLevel2BuySellVol("SZ000858");
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->level2().level2minbuysellvollist.size(), minutes);
    // This row covers the day so far, not a single minute, which is why it can be compared with
    // the day's volume.
    const Level2MinBuySellVolItem& last = *e->level2().level2minbuysellvollist.back();
    EXPECT_LE(last.numbuy + last.numsell, e->security().stk_dynamic->vol);
    // Together with the line above this allows a small unassigned rest: for a volume of 1000 the
    // sum must lie between 901 and 1000.
    EXPECT_GT(last.numbuy + last.numsell, e->security().stk_dynamic->vol * 9 / 10);

    // An incremental refresh gets the last minute again and nothing new after the close.
    e->requestMargLevel2MinDDX();  // needs points held first
    // Looks at the queue before any exchange(), which shows that the request was dropped and not
    // merely left unanswered.
    EXPECT_TRUE(EngineInternals::requestQueue(*e).empty());
    e->requestLevel2MinDDX("SZ000858");
    ASSERT_NO_FATAL_FAILURE(exchange());
    // A copy, because the refresh changes the held vector and the comparison needs its earlier
    // content.
    const std::vector<float> whole = e->level2().minddx_ddx;
    e->requestMargLevel2MinDDX();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->level2().minddx_ddx.size(), whole.size());
    // The last minute is sent again, so it must replace the held value; adding it on top would
    // change the number.
    EXPECT_NEAR(e->level2().minddx_ddx.back(), whole.back(), 1e-4f);
    e->requestMargLevel2MinDiffer();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(size_t(e->level2().mindiffer_count), minutes);
    e->requestMargLevel2BuySellVol();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->level2().level2minbuysellvollist.size(), minutes);
}

TEST_F(PlausibleLevel2Answers, TheBookQueuesAndMoneyFlowOfAShare)
{
    ASSERT_NO_FATAL_FAILURE(show("SH600000"));
    e->requestBuySell("SH600000");
    ASSERT_NO_FATAL_FAILURE(exchange());
    e->requestLevel2BuySellInfo("SH600000");
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The reference is still used after the delegate-queue exchange, so it relies on the engine
    // keeping this same object until then.
    const L2EXbuySellInfo& book = *e->level2().l2exbuysellinfo;
    ASSERT_EQ(book.L2Exbuyselllist.size(), 20u);
    EXPECT_EQ(book.count, 10);
    // Prices fall by one unit from slot to slot across both sides. With the last price P in slot
    // 10, slot 0 stands at P + 10 and slot 19 at P - 9.
    for (size_t slot = 1; slot < 20; ++slot)
        EXPECT_EQ(book.L2Exbuyselllist[slot].price, book.L2Exbuyselllist[slot - 1].price - 1)
            << slot;
    EXPECT_EQ(book.L2Exbuyselllist[10].price, e->security().stk_dynamic->newprice);

    // Sends the query id held at this moment; the answer then leaves 1 in its place.
    e->requestDelegateQueue("SH600000", e->level2().wtqueryid);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->level2().wtqueryid, 1);
    EXPECT_EQ(e->level2().wttype1_sell, 2);
    // The queues belong to the two prices that meet in the middle of the book: slot 9 is the
    // lowest sell price and slot 10 the highest buy price.
    EXPECT_EQ(e->level2().wtprice_sell, book.L2Exbuyselllist[9].price);
    EXPECT_EQ(e->level2().wtprice_buy, book.L2Exbuyselllist[10].price);
    EXPECT_EQ(e->level2().wtarray_sellcount, 12);

    e->requestCapitalInfo("SH600000");
    ASSERT_NO_FATAL_FAILURE(exchange());
    const CapitalInfoItem& flow = *e->level2().capitalinfoitem;
    EXPECT_LE(flow.buycount + flow.sellcount, e->security().stk_dynamic->vol);
    e->requestLevel2Scatter("SH600000", 0, 16);
    ASSERT_NO_FATAL_FAILURE(exchange());
    const Level2Catter& distribution = *e->level2().level2catter;
    EXPECT_LE(distribution.items.size(), 16u);
    // Two separate answers must give the same figure, so the capital info has to be fetched before
    // the distribution.
    EXPECT_EQ(distribution.jgbuyunit, flow.bigbig_buy);
    // Rows run from the newest to the oldest, and equal dates may follow each other.
    for (size_t i = 1; i < distribution.items.size(); ++i)
        EXPECT_GE(distribution.items[i - 1].date, distribution.items[i].date) << i;
    e->requestStockScatter("SH600000");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->level2().stockscatteritem->midper_buy, distribution.midper);
}

TEST_F(PlausibleLevel2Answers, IndexAnalysisListsTheMarketsShares)
{
    e->requestIndexGX("SH000001", 1, 0, 30);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->indexAnalysis().indexgxlist.size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_GE(
            e->indexAnalysis().indexgxlist[i - 1]->bit, e->indexAnalysis().indexgxlist[i]->bit)
            << i;
    for (const auto& row : e->indexAnalysis().indexgxlist)
        EXPECT_TRUE(row->code.starts_with("SH")) << row->code;
    // The second argument turns the order round, 0 being ascending, and the third is the first row
    // wanted: starting at 1 leaves 3 of the 4 rows.
    e->requestIndexGX("SH000001", 0, 1, 30);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->indexAnalysis().indexgxlist.size(), 3u);
    EXPECT_LE(e->indexAnalysis().indexgxlist[0]->bit, e->indexAnalysis().indexgxlist[1]->bit);

    e->requestIndexBigInfo("SZ399001", 0, 30);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Stops the test here on an empty list, since front() and back() below need at least one row.
    ASSERT_FALSE(e->indexAnalysis().indexbiglist.empty());
    EXPECT_LE(e->indexAnalysis().indexbiglist.size(), 30u);
    // The index chooses the market: this one lists SZ shares, as SH000001 listed SH ones above.
    for (const auto& row : e->indexAnalysis().indexbiglist)
        EXPECT_TRUE(row->code.starts_with("SZ")) << row->code;
    EXPECT_GE(e->indexAnalysis().indexbiglist.front()->time,
        e->indexAnalysis().indexbiglist.back()->time);
}

}  // namespace
