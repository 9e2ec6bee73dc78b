/*
 * Checks the life of the held bars: full answers replace them, incremental ones are merged at
 * either end, and stale, cut or mismatched ones are dropped. Parser tests go through hold and
 * merge with kline_type and margKLineType set by hand; engine tests queue requests and feed
 * message 2944 through receive, where answers are matched to requests in order. Whoever changes
 * the bars must keep three things in step: the preKItem links, the calculators built over the
 * earlier array, and the bound on the number of bars.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/KLineAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/WithEngineListener.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/Tech/CMA.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace kx = KLineAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using kx::at;
using kx::bar;

// Counts the announcements, so a test can tell an answer that was taken from one that was dropped
// silently.
struct KlineListener : DataEngineOberverInterface {
    int heard = 0;
    void responseKline(const void*) override { ++heard; }
};

// Offers two ways in: hold and merge call the parsers directly, while receive passes through the
// engine's matching of answers to requests. The helpers that read the bars back dereference
// stk_kline, so bars must be held before they are called.
class KLineAnswers : public WithEngineListener<QueuedEngineTest, KlineListener> {
protected:
    std::vector<int32_t> dates() const
    {
        std::vector<int32_t> out;
        for (const KLineItem& b : *e->kline().stk_kline)
            out.push_back(b.date);
        return out;
    }
    std::vector<int32_t> closes() const
    {
        std::vector<int32_t> out;
        for (const KLineItem& b : *e->kline().stk_kline)
            out.push_back(b.close);
        return out;
    }
    // Every bar links to the one before it in the array.
    void expectLinked() const
    {
        const KLineArray& bars = *e->kline().stk_kline;
        // The links are raw addresses into the array, so a merge that moves or copies bars has to
        // set them again. A link that still leads into an earlier array fails here.
        for (size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(bars[i].preKItem, i == 0 ? nullptr : &bars[i - 1]) << i;
    }
    // Loads the bars as a full answer does, replacing what is held. The tag gives their class: '0'
    // for day, '1' for week and '2' for minute bars.
    void hold(const std::vector<kx::Bar>& bars, char tag)
    {
        const Bytes body = kx::body(bars);
        ASSERT_TRUE(KLineFamily::of(*e).parseKline(body.data(), int(body.size()), tag));
    }
    // Works by the state set beforehand: margKLineType chooses the end to merge at, and kline_type
    // is the cycle in use. The result is false when the answer is refused.
    bool merge(const std::vector<kx::Bar>& bars, char tag)
    {
        const Bytes body = kx::body(bars);
        return KLineFamily::of(*e).parseMargKline(body.data(), int(body.size()), tag);
    }
    // Hides the base's receive and fills in the message number. kind is the class of the bars, 0
    // for day and 2 for minute bars, and a nonzero otherGeneration makes the answer one of an
    // earlier generation.
    void receive(const Bytes& body, int kind, uint16_t attributes = 0, uint8_t otherGeneration = 0)
    {
        QueuedEngineTest::receive(2944, body, kind, attributes, otherGeneration);
    }
    // Incremental requests go out only while the current security is the one the held bars belong
    // to, so tests call this before them.
    void openSecurity(const std::string& code)
    {
        auto record = std::make_shared<SecurityStatic>();
        record->code = code;
        HeldSecurity::holdStatic(*e, record);
    }
};

// One merge: held is loaded first, then answer is merged in under cycle and mode. dates and closes
// are what must be held afterwards; for a refused answer they are the held bars unchanged.
struct MergeCase {
    const char* name;
    std::vector<kx::Bar> held;
    int32_t cycle;
    int32_t mode;  // 0 older bars, 1 newer bars
    char tag;
    std::vector<kx::Bar> answer;
    bool accepted;
    std::vector<int32_t> dates;
    std::vector<int32_t> closes;
};

// Minute stamps are compared without their month, so a day that falls, as from the 31st to the
// 1st, is read as the next month and not as disorder. A time that goes back or repeats within one
// day is refused.
TEST_F(KLineAnswers, MergesOlderBarsInFrontAndNewerBarsAtTheEnd)
{
    const int32_t d = 20120507, d2 = 20120508, d3 = 20120509;
    // At the overlap the two modes favour different sides. A newer bar takes the place of the last
    // held one (115 over 110), while an older page leaves out its copy of the first held bar (110
    // stays and 111 is dropped). Empty answers and bars that add nothing still count as accepted;
    // refusal is for answers out of order, with a repeated stamp or of another class.
    const MergeCase cases[] = {
        {"day bar of the last date replaces it", {bar(d, 100), bar(d2, 110)}, 7, 1, '0',
            {bar(d2, 115)}, true, {d, d2}, {100, 115}},
        {"day bar of a later date is appended", {bar(d, 100), bar(d2, 110)}, 7, 1, '0',
            {bar(d3, 120)}, true, {d, d2, d3}, {100, 110, 120}},
        {"bar older than the last changes nothing", {bar(d2, 110), bar(d3, 120)}, 7, 1, '0',
            {bar(d, 99)}, true, {d2, d3}, {110, 120}},
        {"5 minutes: a bar of the last period replaces it",
            {bar(at(d, 1025), 10), bar(at(d, 1030), 11)}, 2, 1, '2', {bar(at(d, 1030), 12)}, true,
            {at(d, 1025), at(d, 1030)}, {10, 12}},
        {"5 minutes: a bar of the next period is appended",
            {bar(at(d, 1025), 10), bar(at(d, 1030), 11)}, 2, 1, '2', {bar(at(d, 1035), 13)}, true,
            {at(d, 1025), at(d, 1030), at(d, 1035)}, {10, 11, 13}},
        {"1 minute: five bars replace the held minute and append the rest",
            {bar(at(d, 1000), 1), bar(at(d, 1001), 2)}, 1, 1, '2',
            {bar(at(d, 1001), 20), bar(at(d, 1002), 21), bar(at(d, 1003), 22), bar(at(d, 1004), 23),
                bar(at(d, 1005), 24)},
            true, {at(d, 1000), at(d, 1001), at(d, 1002), at(d, 1003), at(d, 1004), at(d, 1005)},
            {1, 20, 21, 22, 23, 24}},
        {"a minute bar after a month end is appended",
            {bar(at(20120131, 1459), 5), bar(at(20120131, 1500), 6)}, 1, 1, '2',
            {bar(at(20120201, 931), 7)}, true,
            {at(20120131, 1459), at(20120131, 1500), at(20120201, 931)}, {5, 6, 7}},
        {"a refresh early on the 1st drops the bars of the month before",
            {bar(at(20120131, 1500), 5), bar(at(20120201, 931), 6)}, 1, 1, '2',
            {bar(at(20120131, 1459), 1), bar(at(20120131, 1500), 2), bar(at(20120201, 931), 7),
                bar(at(20120201, 932), 8)},
            true, {at(20120131, 1500), at(20120201, 931), at(20120201, 932)}, {5, 7, 8}},
        {"60 minutes: a bar of the 2nd after the 30th is appended",
            {bar(at(20120427, 1500), 5), bar(at(20120430, 1500), 6)}, 5, 1, '2',
            {bar(at(20120502, 1030), 7)}, true,
            {at(20120427, 1500), at(20120430, 1500), at(20120502, 1030)}, {5, 6, 7}},
        {"older minute bars across a month end go in front",
            {bar(at(20120301, 931), 10), bar(at(20120301, 932), 11)}, 1, 0, '2',
            {bar(at(20120228, 1500), 7), bar(at(20120229, 1500), 8), bar(at(20120301, 931), 9)},
            true, {at(20120228, 1500), at(20120229, 1500), at(20120301, 931), at(20120301, 932)},
            {7, 8, 10, 11}},
        {"an older page of more than a month keeps every bar before the held ones",
            {bar(at(20120320, 1030), 10)}, 5, 0, '2',
            {bar(at(20120203, 1500), 1), bar(at(20120229, 1500), 2), bar(at(20120301, 1030), 3),
                bar(at(20120319, 1500), 4), bar(at(20120320, 1030), 5)},
            true,
            {at(20120203, 1500), at(20120229, 1500), at(20120301, 1030), at(20120319, 1500),
                at(20120320, 1030)},
            {1, 2, 3, 4, 10}},
        {"minute bars whose time goes back within a day are refused", {bar(at(d, 1000), 1)}, 1, 1,
            '2', {bar(at(d, 1002), 2), bar(at(d, 1001), 3)}, false, {at(d, 1000)}, {1}},
        {"a minute twice is refused", {bar(at(d, 1000), 1)}, 1, 1, '2',
            {bar(at(d, 1001), 2), bar(at(d, 1001), 3)}, false, {at(d, 1000)}, {1}},
        {"older bars go in front in answer order", {bar(d2, 110), bar(d3, 120)}, 7, 0, '0',
            {bar(20120503, 90), bar(20120504, 95), bar(d, 100)}, true,
            {20120503, 20120504, d, d2, d3}, {90, 95, 100, 110, 120}},
        {"older bars leave out a repeat of the first held bar", {bar(d2, 110), bar(d3, 120)}, 7, 0,
            '0', {bar(d, 100), bar(d2, 111)}, true, {d, d2, d3}, {100, 110, 120}},
        {"no newer bars change nothing", {bar(d, 100)}, 7, 1, '0', {}, true, {d}, {100}},
        {"no older bars change nothing", {bar(d, 100)}, 7, 0, '0', {}, true, {d}, {100}},
        {"minute bars are refused over day bars", {bar(d, 100), bar(d2, 110)}, 7, 1, '2',
            {bar(at(d3, 931), 1)}, false, {d, d2}, {100, 110}},
        {"week bars are refused over minute bars", {bar(at(d, 1000), 1)}, 1, 0, '1',
            {bar(20120427, 1)}, false, {at(d, 1000)}, {1}},
        {"bars out of order are refused", {bar(d, 100)}, 7, 1, '0', {bar(d3, 120), bar(d2, 110)},
            false, {d}, {100}},
        {"a date twice is refused", {bar(d, 100)}, 7, 0, '0',
            {bar(20120503, 90), bar(20120503, 91)}, false, {d}, {100}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The held bars get the class of the case's own cycle, so in the two cases of mixed
        // classes only the answer's tag is at odds.
        hold(c.held, c.cycle == 7 ? '0' : c.cycle > 7 ? '1' : '2');
        EngineInternals::kline(*e).kline_type = c.cycle;
        EngineInternals::kline(*e).margKLineType = c.mode;
        EXPECT_EQ(merge(c.answer, c.tag), c.accepted);
        EXPECT_EQ(dates(), c.dates);
        EXPECT_EQ(closes(), c.closes);
        expectLinked();
    }
}

TEST_F(KLineAnswers, ADayBarThatTakesThePlaceOfTheLastKeepsWhatOtherAnswersWroteIntoIt)
{
    hold({bar(20120508, 100), bar(20120509, 110)}, '0');
    // A reference into the array held now, to be used only before the merge; the result is read
    // afresh from the state below.
    KLineItem& last = e->kline().stk_kline->back();
    last.ddxvalue = 1.5f;
    last.ddyvalue = 2.5f;
    last.ddzvalue = 3.5f;
    last.suplvalue = 4.5f;
    // The buy/sell point is only carried over, never looked into.
    const auto owner = std::make_shared<int>(0);
    // This constructor shares ownership with owner but points where it is told, so no BSItem has
    // to be built and none is destroyed at the end.
    const std::shared_ptr<BSItem> point(owner, reinterpret_cast<BSItem*>(owner.get()));
    last.bsitem = point;
    EngineInternals::kline(*e).kline_type = 7;
    EngineInternals::kline(*e).margKLineType = 1;

    ASSERT_TRUE(merge({bar(20120509, 118)}, '0'));
    const KLineItem& replaced = e->kline().stk_kline->back();
    EXPECT_EQ(replaced.close, 118);
    EXPECT_EQ(replaced.ktype, 7);
    EXPECT_EQ(replaced.bsitem, point);
    // 1.5 + 2.5 + 3.5 + 4.5 is exactly 12 in binary, so plain equality works, and losing one of
    // the four lowers the sum.
    EXPECT_EQ(
        replaced.ddxvalue + replaced.ddyvalue + replaced.ddzvalue + replaced.suplvalue, 12.0f);
    // The replacing bar must link to its neighbour in the array held now, whatever link the
    // replaced bar had.
    EXPECT_EQ(replaced.preKItem, &e->kline().stk_kline->front());
}

TEST_F(KLineAnswers, AFullAnswerOfMinuteBarsMayCrossMonthEnds)
{
    // The day goes down twice: a 60-minute answer spans more than a month.
    const std::vector<kx::Bar> bars = {bar(at(20120330, 1500), 1), bar(at(20120402, 1030), 2),
        bar(at(20120427, 1500), 3), bar(at(20120502, 1030), 4)};
    hold(bars, '2');
    EXPECT_EQ(closes(), (std::vector<int32_t>{1, 2, 3, 4}));
    expectLinked();
    // Bits above the minute's day are not read: a server that fills them is read the same.
    std::vector<kx::Bar> filled = bars;
    // The mask sets bits 16 to 26 of each stamp and leaves the lower 16 alone.
    for (kx::Bar& b : filled)
        b.date |= 0x7FF0000;
    hold(filled, '2');
    EngineInternals::kline(*e).kline_type = 5;
    EngineInternals::kline(*e).margKLineType = 1;
    // The new bar's stamp was not filled while the held ones were, yet it must be seen as the same
    // minute and replace the last bar instead of being appended.
    ASSERT_TRUE(merge({bar(at(20120502, 1030), 9)}, '2'));
    EXPECT_EQ(closes(), (std::vector<int32_t>{1, 2, 3, 9}));
}

TEST_F(KLineAnswers, TheCalculatorsKeepTheBarsTheyWereBuiltOverUntilTheRebuild)
{
    hold({bar(20120508, 100), bar(20120509, 110)}, '0');
    EngineInternals::kline(*e).kline_type = 7;
    e->_calcKTech(7);
    // Holds on to the array itself, so it can still be examined after the merge.
    const auto before = e->kline().stk_kline;
    EngineInternals::kline(*e).margKLineType = 0;
    ASSERT_TRUE(merge({bar(20120507, 90)}, '0'));
    EXPECT_EQ(e->kline().m_ma->m_klines(), before);
    // The merge builds another array instead of inserting into this one. An insertion would shift
    // the bars under the calculators while their results still had the old length.
    EXPECT_EQ(before->size(), 2u);
    // Only this call moves the calculators over to the merged bars, so it has to follow a merge
    // before bars and indicators are read together.
    e->_calcKTech(7);
    EXPECT_EQ(e->kline().m_ma->m_klines(), e->kline().stk_kline);
}

// A merge of newer bars notes the older bars as unchanged, and the refresh after it computes
// from the newest bar only; every other merge leaves the next computation comparing them all.
// Either way the indicators are those of a computation from nothing over the same bars.
TEST_F(KLineAnswers, AfterMergesTheIndicatorsAreThoseComputedFromNothing)
{
    struct Merge {
        int32_t mode;  // 0 older bars, 1 newer bars
        std::vector<kx::Bar> bars;
    };
    struct Case {
        const char* what;
        std::vector<Merge> merges;
        bool kept;  // the calculators computed again in place
    };
    const std::vector<kx::Bar> held = {bar(20120502, 100), bar(20120503, 104), bar(20120504, 99),
        bar(20120507, 107), bar(20120508, 111), bar(20120509, 108)};
    // Once an older merge is among them the calculators are not kept: a bar in front moves every
    // held bar up by one place, so earlier results no longer line up, even though the last merge
    // touched only the newest bar.
    const Case cases[] = {
        {"the newest bar replaced", {{1, {bar(20120509, 120)}}}, true},
        {"the newest bar replaced, then one added",
            {{1, {bar(20120509, 121)}}, {1, {bar(20120510, 95)}}}, true},
        {"older bars in front, then the newest replaced",
            {{0, {bar(20120430, 90)}}, {1, {bar(20120509, 122)}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(held, '0');
        EngineInternals::kline(*e).kline_type = 7;
        e->_calcKTech(7);
        const auto before = e->kline().m_ma;
        for (const Merge& m : c.merges) {
            EngineInternals::kline(*e).margKLineType = m.mode;
            ASSERT_TRUE(merge(m.bars, '0'));
        }
        e->_calcKTech(7);
        EXPECT_EQ(e->kline().m_ma == before, c.kept);
        // Copied, because the clear below releases the calculator that owns the results.
        const std::vector<MA_VALUE> computed = e->kline().m_ma->m_maValue();
        const auto bars = e->kline().stk_kline;

        e->clearKlineData();
        // No calculator is left to reuse and the array is a separate one, so this run starts at
        // the first bar. The local pointer keeps the merged array alive meanwhile.
        EngineInternals::kline(*e).stk_kline = std::make_shared<KLineArray>(*bars);
        e->_calcKTech(7);
        const std::vector<MA_VALUE>& fromNothing = e->kline().m_ma->m_maValue();
        ASSERT_EQ(computed.size(), fromNothing.size());
        EXPECT_EQ(
            std::memcmp(computed.data(), fromNothing.data(), computed.size() * sizeof(MA_VALUE)),
            0);
        e->clearKlineData();
    }
}

TEST_F(KLineAnswers, MinuteBarsStartANewPeriodOnlyPastTheCyclesLength)
{
    // The gap must exceed the cycle's minutes, not just reach them. Under cycle 2, of 5 minutes,
    // 10:25 to 10:30 is exactly 5 and stays in the period, while 10:25 to 10:35 is 10 and starts a
    // new one. Under cycle 3, of 15 minutes, a gap of 16 is enough.
    const struct {
        int32_t cycle, previous, current;
        bool fresh;
    } cases[] = {
        {2, at(20120509, 1025), at(20120509, 1030), false},
        {2, at(20120509, 1025), at(20120509, 1035), true},
        {3, at(20120509, 1000), at(20120509, 1016), true},
        {5, at(20120509, 1030), at(20120509, 1130), false},
        {6, at(20120509, 930), at(20120509, 1331), true},
        {1, at(20120509, 930), at(20120509, 1500), false},
        {7, 20120508, 20120509, false},
        {2, at(20120508, 1455), at(20120509, 935), false},
    };
    // Cycle 1 gives false even from 9:30 to 15:00, and so do two successive day bars and two
    // stamps on different days. False therefore does not by itself mean that two bars share a
    // period.
    for (const auto& c : cases)
        EXPECT_EQ(DataEngine::generateNewKline(c.cycle, c.previous, c.current), c.fresh)
            << c.cycle << " " << c.current;
}

TEST_F(KLineAnswers, EveryCutOrGarbledAnswerLeavesTheHeldBarsAsTheyWere)
{
    hold({bar(20120508, 100), bar(20120509, 110)}, '0');
    const auto held = e->kline().stk_kline;
    EngineInternals::kline(*e).kline_type = 7;
    EngineInternals::kline(*e).margKLineType = 1;
    // Open interest lengthens the body, so both layouts are cut at each length short of the whole,
    // and both parsers must refuse the same prefix.
    for (const bool withPosition : {false, true}) {
        const Bytes whole = kx::body({bar(20120509, 111), bar(20120510, 112)}, withPosition);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            const Bytes prefix(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
            EXPECT_FALSE(KLineFamily::of(*e).parseKline(prefix.data(), int(prefix.size()), '0'))
                << cut;
            EXPECT_FALSE(KLineFamily::of(*e).parseMargKline(prefix.data(), int(prefix.size()), '0'))
                << cut;
        }
    }
    Bytes negative = kx::body({});
    // The two bytes after the first hold the count; 0xFFFF there is -1 as a signed 16-bit number.
    negative[1] = negative[2] = 0xFF;
    EXPECT_FALSE(KLineFamily::of(*e).parseKline(negative.data(), int(negative.size()), '0'));
    // Compares pointers, so even a new array with equal bars would fail.
    EXPECT_EQ(e->kline().stk_kline, held);
    EXPECT_EQ(closes(), (std::vector<int32_t>{100, 110}));
}

TEST_F(KLineAnswers, BarsCarryTheirClassAndTheOpenInterestWhenFlagged)
{
    std::vector<kx::Bar> bars = {bar(20120508, 100), bar(20120509, 110)};
    bars[1].position = 1532000;
    const Bytes body = kx::body(bars, true);
    // The body was built with the flag for open interest, so the parser expects the longer bars.
    // Tag '1' gives them ktype 8.
    ASSERT_TRUE(KLineFamily::of(*e).parseKline(body.data(), int(body.size()), '1'));
    EXPECT_EQ(e->kline().stk_kline->at(1).position, 1532000);
    EXPECT_EQ(e->kline().stk_kline->at(1).ktype, 8);
    EXPECT_EQ(e->kline().stk_kline->at(1).amount, bars[1].amount);
    const Bytes plain = kx::body(bars);
    // These bodies lack the flag, so position reads 0. A tag that is none of '0', '1' and '2' is
    // still accepted by the full parser and gives ktype 0.
    for (const auto& [tag, ktype] :
        std::vector<std::pair<char, int32_t>>{{'0', 7}, {'2', 1}, {'\0', 0}}) {
        ASSERT_TRUE(KLineFamily::of(*e).parseKline(plain.data(), int(plain.size()), tag));
        EXPECT_EQ(e->kline().stk_kline->front().ktype, ktype);
        EXPECT_EQ(e->kline().stk_kline->front().position, 0);
    }
}

// Paging back and refreshing cannot grow the bars past the bound: the oldest go.
TEST_F(KLineAnswers, AMergeBeyondTheBoundKeepsTheNewestBars)
{
    const auto bound = static_cast<int32_t>(KLineState::kMaxHeldBars);
    std::vector<kx::Bar> held;
    // The dates are simply 1 up to the bound: the order check needs rising numbers here, not
    // calendar dates.
    for (int32_t i = 0; i < bound; ++i)
        held.push_back(bar(i + 1, i));
    hold(held, '0');
    // The order of the modes matters. The newer merge appends bound + 1 and pushes out date 1; the
    // older merge then offers date 1 again. That bar is now the oldest itself, so it is the one to
    // go and the front stays at 2, although the merge reports success.
    for (int32_t mode : {1, 0}) {
        EngineInternals::kline(*e).kline_type = 7;
        EngineInternals::kline(*e).margKLineType = mode;
        const int32_t first = e->kline().stk_kline->front().date;
        const int32_t last = e->kline().stk_kline->back().date;
        ASSERT_TRUE(merge({mode == 1 ? bar(last + 1, 7) : bar(first - 1, 7)}, '0')) << mode;
        ASSERT_EQ(e->kline().stk_kline->size(), KLineState::kMaxHeldBars) << mode;
        EXPECT_EQ(e->kline().stk_kline->back().date, mode == 1 ? last + 1 : last) << mode;
        EXPECT_EQ(e->kline().stk_kline->front().date, mode == 1 ? first + 1 : first) << mode;
        expectLinked();
    }
}

TEST_F(KLineAnswers, RequestsCarryCodeCycleEndDateAndCount)
{
    e->requestKline("SH600000", 7, 0, 150);
    EXPECT_EQ(e->kline().stk_kline, nullptr);
    // The request for older bars needs held bars and a current security, since it takes its end
    // date from the first held bar.
    receive(kx::body({bar(20120508, 100), bar(20120509, 110)}), 0);
    openSecurity("SH600000");
    e->requestMargKline(0, 150);
    e->requestFuturesMargKLine(1, 1);
    EngineInternals::kline(*e).kline_type = 9;
    e->requestMargKline(1, 1);
    EngineInternals::kline(*e).kline_type = 3;
    e->requestMargKline(1, 5);

    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 5u);
    // A body is the text length in two bytes, the code, the cycle, the end date in four bytes and
    // the count in two, low bytes first. In the second one 0x013303BC is 20120508, the first held
    // date; requests for newer bars send 0 there.
    const Bytes expected[] = {
        {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 7, 0, 0, 0, 0, 150, 0},
        {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 7, 0xBC, 0x03, 0x33, 0x01, 150, 0},
        {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 7, 0, 0, 0, 0, 1, 0},
        {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 9, 0, 0, 0, 0, 1, 0},
        {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 3, 0, 0, 0, 0, 5, 0},
    };
    // The class goes into the top two bits of the first byte: 0 for cycle 7, 1 for cycle 9 and 2
    // for cycle 3.
    const int kinds[] = {0, 0, 0, 1, 2};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Bytes& packet = EngineInternals::requestQueue(*e)[i]->data;
        EXPECT_EQ(packet[0] >> 6, kinds[i]) << i;
        // 0x0B80 is 2944, and the length 17 is 2 + 8 + 1 + 4 + 2.
        EXPECT_EQ(
            Bytes(packet.begin() + 1, packet.begin() + 7), (Bytes{0x80, 0x0B, 0x02, 0x00, 17, 0}))
            << i;
        EXPECT_EQ(Bytes(packet.begin() + 7, packet.end()), expected[i]) << i;
    }
    // Left by the last incremental request, which asked for newer bars; parseMargKline goes by it
    // when it chooses the end to merge at.
    EXPECT_EQ(e->kline().margKLineType, 1);
}

TEST_F(KLineAnswers, IncrementalRequestsNeedBarsOfTheCurrentSecurity)
{
    openSecurity("SH600000");
    e->requestMargKline(1, 1);  // no bars
    e->requestKline("SH600000", 7, 0, 150);
    receive(kx::body({bar(20120509, 110)}), 0);
    openSecurity("SZ000001");
    e->requestMargKline(1, 1);  // the bars are another security's
    // Without a current security nothing goes out either, so the queue still holds just the one
    // full request.
    HeldSecurity::holdStatic(*e, nullptr);
    e->requestMargKline(1, 1);
    EXPECT_EQ(EngineInternals::requestQueue(*e).size(), 1u);
    EXPECT_EQ(e->kline().stk_kline->size(), 1u);
}

TEST_F(KLineAnswers, OnlyTheAnswerOfTheLatestFullRequestReplacesTheBars)
{
    e->requestKline("SH600000", 2, 0, 150);  // 5 minutes
    e->requestKline("SH600000", 3, 0, 150);  // then 15 minutes before the first answer
    // Both answers are minute bars, so their class cannot tell them apart; the order of the
    // requests does. This one belongs to the replaced 5-minute request and is dropped.
    receive(kx::body({bar(at(20120509, 1035), 5)}), 2);
    EXPECT_EQ(e->kline().stk_kline, nullptr);
    receive(kx::body({bar(at(20120509, 1045), 15), bar(at(20120509, 1100), 16)}), 2);
    ASSERT_NE(e->kline().stk_kline, nullptr);
    EXPECT_EQ(closes(), (std::vector<int32_t>{15, 16}));
    EXPECT_EQ(listener.heard, 1);

    // A refresh in flight when another cycle is chosen answers for the old cycle.
    openSecurity("SH600000");
    e->requestMargKline(1, 1);
    e->requestKline("SH600000", 4, 0, 150);
    receive(kx::body({bar(at(20120509, 1100), 17)}), 2);
    // The new full request has let go of the 15-minute bars, and the late refresh must neither
    // bring them back nor pass for the new cycle's answer.
    EXPECT_EQ(e->kline().stk_kline, nullptr);
    receive(kx::body({bar(at(20120509, 1100), 30)}), 2);
    EXPECT_EQ(closes(), (std::vector<int32_t>{30}));

    // Later answers of the refresh are merged; an answer nobody asked for is dropped.
    e->requestMargKline(1, 1);
    receive(kx::body({bar(at(20120509, 1130), 31)}), 2);
    EXPECT_EQ(closes(), (std::vector<int32_t>{30, 31}));
    // The refresh was settled by the answer before, so this one finds no request to match.
    receive(kx::body({bar(at(20120509, 1330), 32)}), 2);
    EXPECT_EQ(closes(), (std::vector<int32_t>{30, 31}));
    // One call for each answer taken, two full and one merged; the three dropped answers are
    // silent.
    EXPECT_EQ(listener.heard, 3);
}

TEST_F(KLineAnswers, AnEmptyAnswerSettlesItsRequest)
{
    e->requestKline("SH999999", 7, 0, 150);  // a code the server does not know
    e->requestKline("SH600000", 7, 0, 150);
    // The empty body still uses up the first request. If it did not, the next answer would be
    // matched to SH999999 and dropped as stale, leaving no bars.
    receive({}, 0);
    receive(kx::body({bar(20120509, 110)}), 0);
    ASSERT_NE(e->kline().stk_kline, nullptr);
    EXPECT_EQ(closes(), (std::vector<int32_t>{110}));
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(KLineAnswers, AFullAnswerOfAnotherCycleIsDropped)
{
    e->requestKline("SH600000", 8, 0, 150);      // week
    // The answer matches the only request in order, but its class does not fit the week cycle, so
    // neither the bars nor the listener are touched.
    receive(kx::body({bar(20120509, 110)}), 0);  // day bars
    EXPECT_EQ(e->kline().stk_kline, nullptr);
    EXPECT_EQ(listener.heard, 0);
}

TEST_F(KLineAnswers, ACompressedAnswerIsExpandedAndAStaleOneDropped)
{
    e->requestKline("SH600000", 7, 0, 150);
    BitStreamEncoder::KLineSeries series;
    series.bars = {bar(20120507, 100), bar(20120508, 104), bar(20120509, 99)};
    const Bytes compressed = BitStreamEncoder::klineBody(series);
    // 0x02 in the attributes marks a compressed body. The same bytes are sent again below and
    // accepted, so the generation is what gets this one dropped.
    receive(compressed, 0, 0x02, 1);  // of an earlier generation
    EXPECT_EQ(e->kline().stk_kline, nullptr);
    e->requestKline("SH600000", 7, 0, 150);
    receive(compressed, 0, 0x02);
    ASSERT_NE(e->kline().stk_kline, nullptr);
    EXPECT_EQ(closes(), (std::vector<int32_t>{100, 104, 99}));
    // Bars expanded from the compressed form must be linked just like plain ones.
    expectLinked();
}

}  // namespace
