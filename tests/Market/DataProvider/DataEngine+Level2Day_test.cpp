/*
 * Feeds day series answers (2918, 2919, 2920 and 2928) to an engine holding day bars and checks
 * that the values join the bars by date. A request comes first because it tells the engine which
 * security the next answer belongs to; then bars are put in place, and then the answer is
 * received. Besides the bar fields, the tests follow the begin and end dates kept for each series,
 * the announcements made, and the conditions under which requests are queued.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Level2AnswerFixtures;
class Level2DayAnswers : public ListeningEngineTest {
protected:
    // Copies the ddxvalue of the bars in bar order, so a whole series can be compared at once. It
    // dereferences stk_kline, so bars have to be held before the call.
    std::vector<float> ddx() const
    {
        std::vector<float> values;
        for (const KLineItem& bar : *e->kline().stk_kline)
            values.push_back(bar.ddxvalue);
        return values;
    }
};

TEST_F(Level2DayAnswers, EachSeriesKeepsItsValueInItsOwnField)
{
    // The member pointer lets one loop check four different fields; wide selects the larger record
    // value that 2920 uses, since 123456 would not fit in 16 bits.
    struct Case {
        uint16_t type;
        bool wide;
        int32_t raw;
        float KLineItem::*field;
        float stored;
    };
    // The first three series are stored as raw / 1000, down to the lowest 16-bit value. The
    // capital line is stored as 50 + raw / 100: 1234 gives 62.34 and -5000 gives 0.
    const Case cases[] = {
        {2918, false, -32768, &KLineItem::ddxvalue, -32.768f},
        {2918, false, 1234, &KLineItem::ddxvalue, 1.234f},
        {2919, false, -7, &KLineItem::ddyvalue, -0.007f},
        {2920, true, 123456, &KLineItem::ddzvalue, 123.456f},
        {2928, false, 0, &KLineItem::suplvalue, 50.0f},
        {2928, false, -5000, &KLineItem::suplvalue, 0.0f},
        {2928, false, 1234, &KLineItem::suplvalue, 62.34f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.raw);
        // The records carry dates and values but no security, so each series has to be requested
        // for the security of the bars or its answer would not be written.
        e->requestLevel2DDX("SH600000", 0, 5);
        e->requestLevel2DDY("SH600000", 0, 5);
        e->requestLevel2DDZ("SH600000", 0, 5);
        e->requestCapitalLine("SH600000", 0, 5);
        holdDayBars(*e, 5);
        receive(c.type, daySeries({{20120503, c.raw}}, c.wide));
        // The held bars are dated from 20120501 on, one per day, so 20120503 is the bar at index
        // 2.
        const KLineItem& bar = (*e->kline().stk_kline)[2];
        EXPECT_FLOAT_EQ(bar.*c.field, c.stored);
        // A bar without a record keeps 0, also in the capital line, where a record of raw 0 would
        // have stored 50.
        EXPECT_EQ((*e->kline().stk_kline)[1].*c.field, 0.0f);
    }
}

// Values land on the bars of their dates, in whatever order the records come; a date no bar
// has is dropped.
TEST_F(Level2DayAnswers, ValuesLandOnTheBarsOfTheirDates)
{
    // begin and end are the range expected afterwards. It spans the dates that found a bar, not
    // the dates received.
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> records;
        std::vector<float> expected;
        int32_t begin, end;
    };
    // For the missing dates, 20120430 and 20120520 match no bar, so the range is 20120503 at both
    // ends. Of two records for one date the later wins, giving .031. With no match at all the
    // range stays 0.
    const Case cases[] = {
        {"bars 3, 4 and 7", {{20120503, 30}, {20120504, 40}, {20120507, 70}},
            {0, 0, .03f, .04f, 0, 0, .07f, 0}, 20120503, 20120507},
        {"missing dates", {{20120430, 1}, {20120503, 30}, {20120520, 9}},
            {0, 0, .03f, 0, 0, 0, 0, 0}, 20120503, 20120503},
        {"out of order", {{20120507, 70}, {20120502, 20}, {20120504, 40}},
            {0, .02f, 0, .04f, 0, 0, .07f, 0}, 20120502, 20120507},
        {"a date twice", {{20120503, 30}, {20120503, 31}}, {0, 0, .031f, 0, 0, 0, 0, 0}, 20120503,
            20120503},
        {"none matching", {{20120430, 1}}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->requestLevel2DDX("SH600000", 0, 8);
        holdDayBars(*e, 8);
        // The range left by the previous case is cleared by hand; otherwise the last case, which
        // matches nothing, could not be told from one that kept old dates.
        EngineInternals::barSeries(*e).ddxBeginDate = EngineInternals::barSeries(*e).ddxEndDate = 0;
        recorder.heard.clear();
        receive(2918, daySeries(c.records));
        const std::vector<float> values = ddx();
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_FLOAT_EQ(values[i], c.expected[i]) << i;
        EXPECT_EQ(e->barSeries().ddxBeginDate, c.begin);
        EXPECT_EQ(e->barSeries().ddxEndDate, c.end);
        // Heard once per answer, even when none of its dates matched a bar.
        EXPECT_EQ(recorder.heard, std::vector<std::string>{"Level2DDX"});
    }
}

// The readers are called directly here, so the test itself picks merging or replacing. A date
// inside 20120503 to 20120505 changes nothing, 20120502 and 20120507 push out both ends, and the
// replacing reader then narrows the range to the single date it was given.
TEST_F(Level2DayAnswers, TheReplacingReaderSetsTheRangeAndTheMergingOneWidensIt)
{
    holdDayBars(*e, 8);
    EngineInternals::barSeries(*e).ddzBeginDate = 20120503;
    EngineInternals::barSeries(*e).ddzEndDate = 20120505;
    const Bytes inside = daySeries({{20120504, 1}}, true);
    ASSERT_TRUE(KLineFamily::of(*e).parseMargLevel2DDZ(inside.data(), int(inside.size())));
    EXPECT_EQ(std::pair(e->barSeries().ddzBeginDate, e->barSeries().ddzEndDate),
        std::pair(20120503, 20120505));
    const Bytes wider = daySeries({{20120502, 1}, {20120507, 1}}, true);
    ASSERT_TRUE(KLineFamily::of(*e).parseMargLevel2DDZ(wider.data(), int(wider.size())));
    EXPECT_EQ(std::pair(e->barSeries().ddzBeginDate, e->barSeries().ddzEndDate),
        std::pair(20120502, 20120507));
    ASSERT_TRUE(KLineFamily::of(*e).parseLevel2DDZ(inside.data(), int(inside.size())));
    EXPECT_EQ(std::pair(e->barSeries().ddzBeginDate, e->barSeries().ddzEndDate),
        std::pair(20120504, 20120504));
}

// With no bars to write into, the DDX answer passes silently, while the capital line is still
// announced.
TEST_F(Level2DayAnswers, WithoutBarsOnlyTheCapitalLineIsAnnounced)
{
    e->requestLevel2DDX("SH600000", 0, 5);
    e->requestCapitalLine("SH600000", 0, 5);
    receive(2918, daySeries({{20120503, 30}}));
    receive(2928, daySeries({{20120503, 30}}));
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"CapitalLine"});
}

// A late answer asked for before the user opened another security, or for a security other
// than that of the bars held, is not written into them.
TEST_F(Level2DayAnswers, AnAnswerForAnotherSecurityLeavesTheBarsAlone)
{
    e->requestLevel2DDX("SH600000", 0, 5);
    holdDayBars(*e, 5);
    // Here the security matches the bars and only the generation differs; in the second answer the
    // generation is current and only the requested security differs. Neither may write a value,
    // move the range or be announced.
    receive(2918, daySeries({{20120503, 30}}), 0, 0, /*otherGeneration=*/1);
    e->requestLevel2DDX("SZ000001", 0, 5);
    receive(2918, daySeries({{20120503, 30}}));
    EXPECT_EQ(ddx(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(e->barSeries().ddxEndDate, 0);
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(Level2DayAnswers, ACutAnswerLeavesTheBarsAndRangesAsTheyWere)
{
    holdDayBars(*e, 8);
    expectEveryCutRefused<KLineFamily>({
        {&KLineFamily::parseLevel2DDX, daySeries({{20120502, 20}, {20120504, 40}})},
        {&KLineFamily::parseMargLevel2DDY, daySeries({{20120502, 20}, {20120504, 40}})},
        {&KLineFamily::parseMargLevel2DDZ, daySeries({{20120502, 20}, {20120504, 40}}, true)},
        {&KLineFamily::parseCapitalLine, daySeries({{20120502, 20}, {20120504, 40}})},
    });
    for (const KLineItem& bar : *e->kline().stk_kline) {
        // The records are all positive, so stored values could not cancel out and a sum of 0 means
        // that none was written.
        EXPECT_EQ(bar.ddxvalue + bar.ddyvalue + bar.ddzvalue + bar.suplvalue, 0.0f) << bar.date;
    }
    // One date from each of the four series is enough, because dates are positive and any that was
    // set would show in the sum.
    EXPECT_EQ(e->barSeries().ddxBeginDate + e->barSeries().ddyEndDate + e->barSeries().ddzEndDate +
            e->barSeries().capLineBeginDate,
        0);
}

TEST_F(Level2DayAnswers, RequestsCarryCodeEndDateAndDays)
{
    e->requestCapitalLine("SH600000", 20120509, 150);
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 1u);
    // The first byte is left out of the comparison. 0x70 0x0B is 0x0B70 = 2928, low byte first; 16
    // is the body length, 2 + 8 for the code, 4 for the date and 2 for the days. 0x013303BD is
    // 20120509.
    const Bytes& sent = EngineInternals::requestQueue(*e)[0]->data;
    const Bytes expected = {0x70, 0x0B, 0, 0, 16, 0, 8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0',
        0xBD, 0x03, 0x33, 0x01, 150, 0};
    EXPECT_EQ(Bytes(sent.begin() + 1, sent.end()), expected);

    // The body may hold 100 bytes: 2 + 93 + 4 + 2 = 101 is refused without queueing anything, and
    // 92 characters make exactly 100.
    e->requestLevel2DDX(std::string(93, 'X'), 0, 150);  // does not fit the body
    EXPECT_EQ(EngineInternals::requestQueue(*e).size(), 1u);
    e->requestLevel2DDX(std::string(92, 'X'), 0, 150);
    EXPECT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
}

// These requests take no code, so the engine must supply it. Each of the first four lacks
// something else: the static record, any bars, a bar in the list, and bars of the same security.
TEST_F(Level2DayAnswers, IncrementalRequestsNeedBarsOfTheCurrentSecurity)
{
    e->requestMargLevel2DDX(20120503, 20);
    holdStatic(*e, "SH600000");
    e->requestMargLevel2DDY(20120503, 20);
    holdDayBars(*e, 0);
    e->requestMargLevel2DDZ(20120503, 20);
    holdDayBars(*e, 3, "SZ000001");
    e->requestMargCapitalLine(20120503, 20);
    EXPECT_TRUE(EngineInternals::requestQueue(*e).empty());

    holdDayBars(*e, 3, "SH600000");
    e->requestMargLevel2DDX(20120503, 20);
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 1u);
    // The low byte of the code's length: 8 for SH600000, which the caller never passed.
    EXPECT_EQ(EngineInternals::requestQueue(*e)[0]->data[7], 8);
}

// Stale ranges would describe values that the new or cleared bars no longer have, so both ways of
// dropping the bars must reset the dates of all series.
TEST_F(Level2DayAnswers, NewBarsAndAClearedChartForgetEveryRange)
{
    // The unary plus turns each lambda into a plain function pointer, which gives the two list
    // elements one common type.
    for (auto reset : {+[](DataEngine& engine) { engine.requestKline("SH600000", 7, 0, 150); },
             +[](DataEngine& engine) { engine.clearKlineData(); }}) {
        for (int32_t* date : {&EngineInternals::barSeries(*e).ddxBeginDate,
                 &EngineInternals::barSeries(*e).ddyEndDate,
                 &EngineInternals::barSeries(*e).ddzBeginDate,
                 &EngineInternals::barSeries(*e).capLineBeginDate,
                 &EngineInternals::barSeries(*e).capLineEndDate,
                 &EngineInternals::barSeries(*e).bsInfoBeginDate,
                 &EngineInternals::barSeries(*e).bsInfoEndDate})
            *date = 20120503;
        reset(*e);
        EXPECT_EQ(e->barSeries().ddxBeginDate + e->barSeries().ddyEndDate +
                e->barSeries().ddzBeginDate + e->barSeries().capLineBeginDate +
                e->barSeries().capLineEndDate + e->barSeries().bsInfoBeginDate +
                e->barSeries().bsInfoEndDate,
            0);
    }
}

}  // namespace
