/*
 * Checks that what the engine holds after asking for K-lines, order book, breadth, index bars and
 * lookups is consistent with the dynamic quote of the same security. A test opens a security,
 * queues a request on the engine, runs exchange() to have it answered, and only then reads the
 * engine's state. Paging requests build on the bars already held, so their order within a test
 * matters. The fixture's helpers check that the bars rise in time and point to their predecessors,
 * also where minute bars pass from one month into the next.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "e2e/EngineOverQuoteServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The engine's own requests for K-lines, the order book, breadth, the index bar and the lookups,
// answered by the local quote server.
class PlausibleKLineAnswers : public EngineOverQuoteServer {
protected:
    // Day, week and month dates rise; minute bars carry no month, so their day of the month
    // falls back once a month and only their time within a day must rise.
    void expectAscendingAndLinked() const
    {
        // Dereferences the held array, so a K-line answer must have arrived before this is called.
        // With fewer than two bars there is no pair to compare.
        const KLineArray& bars = *e->kline().stk_kline;
        for (size_t i = 1; i < bars.size(); ++i) {
            const int32_t before = bars[i - 1].date, after = bars[i].date;
            // Minute bars are exempt wherever the day differs, in either direction. A bar at 15:00
            // on the 30th packs to 62400 and one at 10:00 on the 2nd to 4736, which is smaller
            // though later.
            const bool nextDayOfMinutes = bars[i].ktype == 1 && day(after) != day(before);
            if (!nextDayOfMinutes) {
                EXPECT_LT(before, after) << i;
            }
            // Compares addresses, not dates: putting older bars in front moves the held ones, and
            // a link still pointing at the old place would fail here.
            EXPECT_EQ(bars[i].preKItem, &bars[i - 1]) << i;
        }
    }
    // The shift binds tighter than the mask, so this takes bits 11 to 15. The 9th at 15:00 is 9 *
    // 2048 + 15 * 64 = 19392, and 19392 >> 11 gives 9.
    static int32_t day(int32_t minuteDate) { return minuteDate >> 11 & 0x1F; }
    // The dates of the minute bars held, as the order of days they go through.
    std::vector<int32_t> days() const
    {
        // Only neighbours are merged, so a day number that returns in the following month is
        // listed again.
        std::vector<int32_t> out;
        for (const KLineItem& bar : *e->kline().stk_kline) {
            if (out.empty() || out.back() != day(bar.date))
                out.push_back(day(bar.date));
        }
        return out;
    }
};

TEST_F(PlausibleKLineAnswers, DayBarsPageBackAndRefreshAroundTheDynamicQuote)
{
    ASSERT_NO_FATAL_FAILURE(open("SH600519"));
    e->requestKline("SH600519", 7, 0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->kline().stk_kline, nullptr);
    ASSERT_EQ(e->kline().stk_kline->size(), 150u);
    // Within this test the name hides the fixture's day(). The checks after the paging request
    // read stk_kline afresh instead of using this reference.
    const KLineArray& day = *e->kline().stk_kline;
    EXPECT_EQ(day.back().date, 20120509);
    EXPECT_EQ(day.back().close, e->security().stk_dynamic->newprice);
    // Of 150 bars, index 148 is the one before the trading day, so its close is the previous close
    // of the quote.
    EXPECT_EQ(day[148].close, e->security().stk_dynamic->lastclose);
    EXPECT_EQ(day.back().ktype, 7);

    // Copied before paging, because front() is a different bar once older ones are put before it.
    const int32_t oldest = day.front().date;
    e->requestMargKline(0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->kline().stk_kline->size(), 299u);  // the repeat of the oldest held bar is left out
    // 150 + 150 - 1 = 299: the 149 new bars take indexes 0 to 148 and push the formerly oldest one
    // to 149.
    EXPECT_EQ(e->kline().stk_kline->at(149).date, oldest);
    expectAscendingAndLinked();

    // With 1 as first argument the request refreshes the newest end, where 0 paged back. The
    // trading day's bar is already held, so the count must not grow.
    e->requestMargKline(1, 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->kline().stk_kline->size(), 299u);
    EXPECT_EQ(e->kline().stk_kline->back().close, e->security().stk_dynamic->newprice);
}

TEST_F(PlausibleKLineAnswers, EveryCycleEndsAtTheLastPrice)
{
    ASSERT_NO_FATAL_FAILURE(open("SZ000001"));
    for (const int8_t cycle : {1, 2, 3, 4, 5, 7, 8, 9}) {
        // Converted to int because an int8_t would be printed as a character.
        SCOPED_TRACE(int(cycle));
        e->requestKline("SZ000001", cycle, 0, 150);
        ASSERT_NO_FATAL_FAILURE(exchange());
        ASSERT_NE(e->kline().stk_kline, nullptr);
        ASSERT_FALSE(e->kline().stk_kline->empty());
        EXPECT_EQ(e->kline().stk_kline->back().close, e->security().stk_dynamic->newprice);
        // The bar type is coarser than the cycle: 1 to 5 give 1, 7 gives 7, and 8 and 9 both give
        // 8.
        EXPECT_EQ(e->kline().stk_kline->back().ktype, cycle == 7 ? 7 : cycle > 7 ? 8 : 1);
        expectAscendingAndLinked();
    }
    // The bars are still those of the loop's last cycle, 9.
    EXPECT_EQ(
        e->kline().stk_kline->back().date, 20120509);  // the month bar ends on the trading day
    // The last 60-minute bar ends the day at 15:00 on the 9th.
    e->requestKline("SZ000001", 5, 0, 4);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Unpacks a minute date: the minute is in bits 0 to 5, the hour in bits 6 to 10 and the day in
    // bits 11 to 15.
    const int32_t packed = e->kline().stk_kline->back().date;
    EXPECT_EQ(packed >> 11 & 0x1F, 9);
    EXPECT_EQ(packed >> 6 & 0x1F, 15);
    EXPECT_EQ(packed & 0x3F, 0);
}

TEST_F(PlausibleKLineAnswers, MinuteBarsCrossAMonthEndInOneAnswerAndAcrossPages)
{
    ASSERT_NO_FATAL_FAILURE(open("SH600000"));
    e->requestKline("SH600000", 5, 0, 150);  // 60 minutes: 150 bars span more than a month
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->kline().stk_kline, nullptr);
    ASSERT_EQ(e->kline().stk_kline->size(), 150u);
    // The day ends at bit 15, so anything from bit 16 upwards would be a month.
    for (const KLineItem& bar : *e->kline().stk_kline)
        EXPECT_EQ(bar.date >> 16, 0);  // the month is not sent
    const std::vector<int32_t> walked = days();
    EXPECT_NE(std::find(walked.begin(), walked.end(), 30), walked.end());  // 30 April, then
    EXPECT_EQ(walked.back(), 9);                                           // up to 9 May
    expectAscendingAndLinked();

    const int32_t oldest = e->kline().stk_kline->front().date;
    e->requestMargKline(0, 150);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(
        e->kline().stk_kline->size(), 160u);  // what is left of two months, without the repeat
    // Only ten bars were added although 150 were asked for, so the formerly oldest one moves from
    // index 0 to 10.
    EXPECT_EQ(e->kline().stk_kline->at(10).date, oldest);
    expectAscendingAndLinked();

    e->requestMargKline(1, 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->kline().stk_kline->size(), 160u);
    EXPECT_EQ(e->kline().stk_kline->back().close, e->security().stk_dynamic->newprice);
}

TEST_F(PlausibleKLineAnswers, TheFuturesContractsBarsCarryTheOpenInterest)
{
    ASSERT_NO_FATAL_FAILURE(open("SCRB2410"));
    e->requestKline("SCRB2410", 7, 0, 30);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->kline().stk_kline->size(), 30u);
    for (const KLineItem& bar : *e->kline().stk_kline)
        EXPECT_GT(bar.position, 0);
}

TEST_F(PlausibleKLineAnswers, TheBookBreadthIndexBarAndLookupsAgreeWithTheMarket)
{
    ASSERT_NO_FATAL_FAILURE(open("SH600000"));
    e->requestBuySell("SH600000");
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->orderBook().buyselldata, nullptr);
    ASSERT_EQ(e->orderBook().buyselldata->buysellitem.size(), 10u);
    // Slot 5 is the first of the second half of the ten, and it must stand at the last price.
    EXPECT_EQ(
        e->orderBook().buyselldata->buysellitem[5].price, e->security().stk_dynamic->newprice);
    EXPECT_EQ(e->level2().l2exbuysellinfo->L2Exbuyselllist.size(), 20u);

    ASSERT_NO_FATAL_FAILURE(open("SH000001"));
    e->requestUpDown("SH000001");
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->orderBook().updowninfo, nullptr);
    // Rising, unchanged and falling must add up to the whole market, however the shares are spread
    // over the three counts.
    EXPECT_EQ(e->orderBook().updowninfo->uprise + e->orderBook().updowninfo->pin +
            e->orderBook().updowninfo->downfall,
        950);

    // This request is built by hand instead of queued by the engine, so it has to carry the
    // engine's current generation in the low six bits of its tag.
    carry(RawSocketClient::request(uint8_t(EngineInternals::ctag__(*e) & 0x3F), 2207, 0, {}));
    ASSERT_EQ(e->orderBook().indexlist.size(), 2u);
    EXPECT_EQ(e->orderBook().indexlist[0]->indexname, "上证指数");
    // The comparison holds because SH000001 is the security opened last, so the dynamic quote is
    // that of the index itself.
    EXPECT_EQ(e->orderBook().indexlist[0]->price, e->security().stk_dynamic->newprice);

    e->requestSecurityQuery("600");
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->queries().securityQueryData.size(), 3u);
    EXPECT_EQ(e->queries().securityQueryData[0]->code, "SH600000");
    EXPECT_EQ(e->queries().securityQueryData[0]->type, 3);
    e->requestKeyQuery("平安");
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->queries().keyquery.size(), 2u);
    EXPECT_EQ(e->queries().keyquery[1]->name, "平安银行");
}

}  // namespace
