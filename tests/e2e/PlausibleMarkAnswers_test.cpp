/*
 * Checks information-mine times, ex-rights records and attention trends against the trading day
 * and the day bars of the same share. Requests go through the engine and exchange(), and each test
 * then repeats or varies a request to see what a second answer keeps, replaces or adds. One test
 * installs its own server handler to send a truncated answer. The engine's marks persist between
 * requests, so later checks in a test depend on the earlier ones.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/stockERListItem.h"
#include "e2e/EngineOverQuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The engine's own information-mine, ex-rights and attention requests, answered by the local
// quote server in step with its trading day and its day bars.
using PlausibleMarkAnswers = EngineOverQuoteServer;

// Looks for an exact date among the bars and gives false when there are none.
bool hasDayBar(const KLineArray& bars, int32_t date)
{
    return std::any_of(
        bars.begin(), bars.end(), [date](const KLineItem& bar) { return bar.date == date; });
}

TEST_F(PlausibleMarkAnswers, AShareHasAnInformationMarkAndExRightsRecordsOnItsDayBars)
{
    ASSERT_NO_FATAL_FAILURE(open("SH600519"));
    // Sends the time held so far; the answer puts the share's mark in its place.
    e->requestInfoMinTime("SH600519", e->marks().infoMineTime);
    ASSERT_NO_FATAL_FAILURE(exchange());
    const int32_t mark = e->marks().infoMineTime;
    // Times are written as HHMM, so the mark must fall into the morning or the afternoon session,
    // with 11:31 to 13:00 left out.
    EXPECT_TRUE((mark >= 930 && mark <= 1130) || (mark >= 1301 && mark <= 1500)) << mark;
    e->requestInfoMinTime("SH600519", mark);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Asking again with the time already held must leave it unchanged.
    EXPECT_EQ(e->marks().infoMineTime, mark);

    // 480 day bars reach back far enough to contain the dates of both records, which are looked up
    // in them below.
    e->requestKline("SH600519", 7, 0, 480);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->kline().stk_kline, nullptr);
    e->requestStockEXRight("SH600519", 0, true);
    // Read before exchange(), so it doesn't rest on the answer.
    EXPECT_EQ(e->marks().stockERType, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->marks().stockERList.size(), 2u);
    for (const auto& record : e->marks().stockERList) {
        EXPECT_TRUE(hasDayBar(*e->kline().stk_kline, record->date)) << record->date;
        // 10000 divides the two kinds: records of kind 0 stay below it and have negative
        // additions, while the newest record of kind 1 further down lies above it.
        EXPECT_LT(record->mutiplier, 10000);
        EXPECT_LT(record->addnumber, 0);
    }
    EXPECT_LT(e->marks().stockERList[0]->date, e->marks().stockERList[1]->date);
    // The older record also takes the later payout into account.
    EXPECT_LT(e->marks().stockERList[0]->addnumber, e->marks().stockERList[1]->addnumber);

    e->requestStockEXRight("SH600519", 1, true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->marks().stockERType, 1);
    ASSERT_EQ(e->marks().stockERList.size(), 2u);
    EXPECT_GT(e->marks().stockERList[1]->mutiplier, 10000);
    // For kind 1 the sums build up the other way, so here the later record has the larger
    // addition.
    EXPECT_GT(e->marks().stockERList[1]->addnumber, e->marks().stockERList[0]->addnumber);

    e->requestStockEXRight("SH000001", 0, false);  // an index pays nothing: the records stay
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->marks().stockERList.size(), 2u);
    // The records stay tied to the share they came for, even though the last request named an
    // index.
    EXPECT_TRUE(e->holdsExRightsOf("SH600519")) << "the share's records";
    EXPECT_FALSE(e->holdsExRightsOf("SH000001"));
}

TEST_F(PlausibleMarkAnswers, ExRightsRecordsCutShortKeepTheWholeOnes)
{
    // A server whose answer announces three records but ends in the middle of the third.
    server_.setHandler(2958, [](const QuoteRequest& request) {
        AnswerBody body;
        // A count of 3, then three 32-bit numbers for each record: date, multiplier and addition.
        // The third record has only its date, so the body holds 30 bytes where 38 are announced.
        body.i16(3).i32(20100715).i32(7692).i32(-1154).i32(20110603).i32(10000).i32(-1600).i32(
            20120518);
        return std::vector{QuoteReply::answer(request, body.bytes())};
    });
    e->requestStockEXRight("SH600519", 0, true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The record that ends early is dropped whole, and the announced count of 3 isn't taken over.
    ASSERT_EQ(e->marks().stockERList.size(), 2u);
    EXPECT_EQ(e->marks().stockERList[1]->date, 20110603);
    EXPECT_EQ(e->marks().stockERList[1]->addnumber, -1600);
}

TEST_F(PlausibleMarkAnswers, AttentionTrendsFollowTheDayBarsAndARefreshAddsANewDay)
{
    ASSERT_NO_FATAL_FAILURE(show("SH600519"));
    e->requestAttentionTrendPlate("SH600519", 26, false);
    ASSERT_NO_FATAL_FAILURE(exchange());
    e->requestAttentionTrendStock("SH600519", 26, false);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->attention().stockAttentionTrendList.size(), 26u);
    ASSERT_EQ(e->attention().plantAttentionTrendList.size(), 26u);
    EXPECT_EQ(e->attention().attentionPlantName, "酿酒");
    EXPECT_GE(e->attention().attenSortId, 1);
    EXPECT_LE(e->attention().attenSortId, 7);
    AttentionTrendListItem& newest = *e->attention().stockAttentionTrendList.back();
    EXPECT_EQ(newest.date, 20120509);
    // Month and day only: 20120509 becomes 05/09.
    EXPECT_EQ(newest.getDateString(), "05/09");
    EXPECT_EQ(newest.price, e->security().stk_dynamic->newprice);
    EXPECT_GT(newest.attention, 0);
    // Both lists must match index by index, so a share's value and its sector's value at one
    // position belong to the same day.
    for (size_t i = 0; i < 26; ++i)
        EXPECT_EQ(e->attention().plantAttentionTrendList[i]->date,
            e->attention().stockAttentionTrendList[i]->date)
            << i;

    // As if the lists were fetched the day before: the refresh brings the trading day.
    EngineInternals::attention(*e).stockAttentionTrendList.pop_back();
    // With the trading day removed, the last of the 25 remaining items is the day before; its
    // value is kept to show that the refresh doesn't alter it.
    const int32_t dayBefore = e->attention().stockAttentionTrendList.back()->attention;
    e->requestAttentionTrendStock("SH600519", 26, true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->attention().stockAttentionTrendList.size(), 26u);
    EXPECT_EQ(e->attention().stockAttentionTrendList.back()->date, 20120509);
    // Index 24 was the last item before the refresh, and the new day follows it at 25.
    EXPECT_EQ(e->attention().stockAttentionTrendList[24]->attention, dayBefore);

    // The trading day is held by now, so another refresh must not add it twice.
    e->requestAttentionTrendStock("SH600519", 26, true);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->attention().stockAttentionTrendList.size(), 26u);

    e->requestAttentionTrendStock("SH000001", 26, false);  // no attention for an index
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->attention().stockAttentionTrendList.size(), 26u);
}

}  // namespace
