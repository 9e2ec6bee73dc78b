/*
 * Checks how buy and sell points are requested and laid on the held K-line bars. A request notes
 * the date it asks for, and when its answer arrives the last entry goes on the bar of that date
 * and the earlier ones on the bars before it. The range of dates covered so far is kept in the bar
 * series state and widened by later answers. The last test covers the text one point shows.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Level2AnswerFixtures;

class BuySellPointAnswers : public ListeningEngineTest {
protected:
    // For each bar, the udd of its point (which tells the entries apart), or -1 without one.
    std::vector<int32_t> laid() const
    {
        std::vector<int32_t> marks;
        for (const KLineItem& bar : *e->kline().stk_kline)
            marks.push_back(bar.bsitem ? bar.bsitem->udd : -1);
        return marks;
    }
    // Builds the expected row of marks: marks(10, 7, 100, 3) is seven times -1, then 100, 101 and
    // 102.
    static std::vector<int32_t> marks(size_t bars, size_t from, int32_t firstUdd, size_t count)
    {
        std::vector<int32_t> expected(bars, -1);
        for (size_t i = 0; i < count; ++i)
            expected[from + i] = firstUdd + int32_t(i);
        return expected;
    }
};

// The entries end on the bar of the date asked for, the newest for date 0; those before the
// oldest held bar are dropped.
TEST_F(BuySellPointAnswers, EntriesEndOnTheBarOfTheDateAskedFor)
{
    struct Case {
        int32_t date;
        int entries;
        std::vector<int32_t> expected;
        int32_t begin, end;
    };
    // The ten bars run from 20120501 to 20120510 and the entries count up from 100. With 15
    // entries the last, 114, lies on the tenth bar, so 100 to 104 have no bar and the first bar
    // gets 105. For 20120503 with six entries only 103, 104 and 105 find a bar.
    const Case cases[] = {
        {0, 10, marks(10, 0, 100, 10), 20120501, 20120510},
        {0, 3, marks(10, 7, 100, 3), 20120508, 20120510},
        {0, 15, marks(10, 0, 105, 10), 20120501, 20120510},
        {20120506, 4, marks(10, 2, 100, 4), 20120503, 20120506},
        {20120503, 6, marks(10, 0, 103, 3), 20120501, 20120503},
        {20120501, 1, marks(10, 0, 100, 1), 20120501, 20120501},
        {20120520, 4, marks(10, 0, 0, 0), 0, 0},  // no bar of that date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        SCOPED_TRACE(c.entries);
        // The bars are laid afresh and the range is zeroed for each case, so marks and dates of
        // the case before cannot pass for new ones.
        holdDayBars(*e, 10);
        EngineInternals::barSeries(*e).bsInfoBeginDate =
            EngineInternals::barSeries(*e).bsInfoEndDate = 0;
        e->requestBSPoint("SH600000", c.date, c.entries);
        EXPECT_EQ(e->barSeries().requestDate, c.date);
        receive(2933, points(c.entries));
        EXPECT_EQ(laid(), c.expected);
        EXPECT_EQ(e->barSeries().bsInfoBeginDate, c.begin);
        EXPECT_EQ(e->barSeries().bsInfoEndDate, c.end);
    }
}

TEST_F(BuySellPointAnswers, OlderAndNewerEntriesWidenTheRangeOnDayBarsOnly)
{
    holdStatic(*e);
    holdDayBars(*e, 10);
    EngineInternals::barSeries(*e).bsInfoBeginDate = 20120505;
    EngineInternals::barSeries(*e).bsInfoEndDate = 20120507;
    // Direction 0 asks for older entries and is answered with kind 1: three entries ending on
    // 20120505 reach back to 20120503, which becomes the new begin. Direction 1 below asks for
    // newer ones, is answered with kind 2 and moves the end alone.
    e->requestMargeBSPoint(20120505, 3, 0);
    receive(2933, points(3), /*kind=*/1);
    EXPECT_EQ(laid(), marks(10, 2, 100, 3));
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, 20120503);
    e->requestMargeBSPoint(20120509, 2, 1);
    receive(2933, points(2), 2);
    EXPECT_EQ(e->barSeries().bsInfoEndDate, 20120509);
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, 20120503);
    EXPECT_EQ(laid()[8], 101);

    (*e->kline().stk_kline)[1].ktype = 8;  // not a day bar
    e->requestMargeBSPoint(20120502, 2, 0);
    // The entries fall on the first two bars. The second is no longer a day bar, so 101 is
    // skipped, while 100 is laid and moves the begin to 20120501.
    receive(2933, points(2), 1);
    EXPECT_EQ(laid()[0], 100);
    EXPECT_EQ(laid()[1], -1);
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, 20120501);

    receive(2933, points(2), 3);  // kind 3 is not read, but heard
    EXPECT_EQ(recorder.heard, std::vector<std::string>(4, "BSPoint"));
}

TEST_F(BuySellPointAnswers, EachAnswerIsLaidAgainstTheDateOfItsOwnRequest)
{
    holdStatic(*e);
    holdDayBars(*e, 10);
    e->requestBSPoint("SH600000", 0, 2);
    e->requestMargeBSPoint(20120503, 2, 0);  // asked before the first answer came
    // By now the date noted last is 20120503. The first answer must still use date 0 and end on
    // the newest bar, while the second ends on the third bar.
    receive(2933, points(2));
    receive(2933, points(2), 1);
    const std::vector<int32_t> expected = {-1, 100, 101, -1, -1, -1, -1, -1, 100, 101};
    EXPECT_EQ(laid(), expected);
}

TEST_F(BuySellPointAnswers, APointForAnotherSecurityOrWithoutBarsIsNotLaid)
{
    receive(2933, points(2));  // no bars: heard, nothing laid
    holdDayBars(*e, 5);
    e->requestBSPoint("SZ000001", 0, 2);
    receive(2933, points(2));
    e->requestBSPoint("SH600000", 0, 2);
    receive(2933, points(2), 0, 0, /*otherGeneration=*/1);
    EXPECT_EQ(laid(), std::vector<int32_t>(5, -1));
    // The single announcement is from the answer that came without bars; those for another
    // security and of another generation are not announced at all.
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"BSPoint"});

    e->requestMargeBSPoint(20120503, 2, 0);  // no static record
    // The two entries come from the requestBSPoint calls; without a static record the merging
    // request queues nothing.
    EXPECT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
}

TEST_F(BuySellPointAnswers, ACutAnswerLaysNothing)
{
    holdDayBars(*e, 5);
    const Bytes whole = points(3);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // Both parsers must refuse each shortened length, from empty to one byte short, before
        // they touch a bar or the date range.
        EXPECT_FALSE(KLineFamily::of(*e).parseBSPoint(whole.data(), int(cut))) << cut;
        EXPECT_FALSE(KLineFamily::of(*e).parseMargeBSPoint(whole.data(), int(cut), 1)) << cut;
    }
    EXPECT_EQ(laid(), std::vector<int32_t>(5, -1));
    EXPECT_EQ(e->barSeries().bsInfoBeginDate, 0);
}

TEST_F(BuySellPointAnswers, RequestsCarryDateCountAndDirection)
{
    holdStatic(*e);
    holdDayBars(*e, 5);
    e->requestBSPoint("SH600000", 20120509, 150);
    e->requestMargeBSPoint(20120502, 20, 0);
    e->requestMargeBSPoint(20120504, 20, 1);
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 3u);
    // The type 2933 is 0x0B75, sent low byte first. The body length 16 is made of two bytes of
    // text length, eight of code, four of date (0x013303BD is 20120509) and two of count.
    const Bytes first = {0x75, 0x0B, 0, 0, 16, 0, 8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0',
        0xBD, 0x03, 0x33, 0x01, 150, 0};
    EXPECT_EQ(Bytes(EngineInternals::requestQueue(*e)[0]->data.begin() + 1,
                  EngineInternals::requestQueue(*e)[0]->data.end()),
        first);
    EXPECT_EQ(EngineInternals::requestQueue(*e)[0]->data[0] >> 6, 0);
    EXPECT_EQ(EngineInternals::requestQueue(*e)[1]->data[0] >> 6, 1);
    EXPECT_EQ(EngineInternals::requestQueue(*e)[2]->data[0] >> 6, 2);
    EXPECT_EQ(e->barSeries().requestDate, 20120504);
}

// The prices are whole numbers with two decimals, so 1001 reads 10.01. In these cases tags 5 and 1
// quote udd and tags 6 and 0 quote upp, while tag 6 alone has the short line upward and quotes ls
// instead of hs.
TEST(BSItemText, DescribesThePointPhaseAndEnergy)
{
    struct Case {
        uint8_t tag;
        const char* text;
    };
    const Case cases[] = {
        {5,
            "BS点: B点,明收 < 10.01 , 出现S点\n 短线: 向下,明收 > 10.04, 买入机会\n 能量级别: "
            "12.34 级"},
        {1,
            "BS点: 持股,明收 < 10.01 , 出现S点\n 短线: 向下,明收 > 10.04, 买入机会\n 能量级别: "
            "12.34 级"},
        {6,
            "BS点: S点,明收 > 10.02, 出现B点\n 短线: 向上,明收 < 10.03, 卖出机会\n 能量级别: 12.34 "
            "级"},
        {0,
            "BS点: 持币,明收 > 10.02, 出现B点\n 短线: 向下,明收 > 10.04, 买入机会\n 能量级别: "
            "12.34 级"},
    };
    for (const Case& c : cases) {
        BSItem item;
        item.tag = c.tag;
        item.udd = 1001;
        item.upp = 1002;
        item.ls = 1003;
        item.hs = 1004;
        item.d3 = 1234;
        item.bit = 2;
        // The tag has to be parsed before the text is asked for, since the wording depends on it.
        item.parsetag();
        EXPECT_EQ(item.getBSString(), c.text) << int(c.tag);
    }
}

}  // namespace
