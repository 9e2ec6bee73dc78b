/*
 * Delivers answers 2964, the table of indexes, and 2965, the series of up and down counts, and
 * checks both the state they leave and whether observers hear of them. The table is replaced by
 * each accepted answer. The series is replaced for kind 0 and merged for kind 1, where the first
 * new value overwrites the last one held. Cut bodies are also given straight to the parsers, to
 * see their result without the dispatch. The final test checks that the requests ask with the
 * matching kind.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using MarketAnswerFixtures::upDownCounts;

// One table row in the order in which importantIndexes writes it. The widths matter: samples and
// sort go out as 16 bits, the numbers between them as 32.
struct IndexRow {
    std::string code;
    int16_t samples;
    int32_t close, samplePrice, amount, average, totalAmount, percent, pe;
    int16_t sort;
};

Bytes importantIndexes(int16_t total, const std::vector<IndexRow>& rows)
{
    AnswerBody body;
    // The total is passed in separately, since it need not match the rows in this answer; the
    // second number is the actual row count.
    body.i16(total).i16(int16_t(rows.size()));
    for (const IndexRow& r : rows) {
        body.text(r.code)
            .i16(r.samples)
            .i32(r.close)
            .i32(r.samplePrice)
            .i32(r.amount)
            .i32(r.average);
        body.i32(r.totalAmount).i32(r.percent).i32(r.pe).i16(r.sort);
    }
    return body.bytes();
}

const IndexRow kShanghai{"SH000001", 3, 306120, 58950, 9202, 305890, 2264671, 7431, 40, 1};
const IndexRow kShenzhen{"SZ399001", 2, 1021300, 7967, 4459, 1020870, 782540, 2568, 38, 2};

// The fixture is its own observer and counts announcements, so a test can tell an answer that was
// dropped from one that was handled without changing anything.
class ImportantIndexAnswers : public QueuedEngineTest, public DataEngineOberverInterface {
protected:
    void SetUp() override
    {
        QueuedEngineTest::SetUp();
        // Needs the engine, so the base set-up runs first; TearDown goes in the reverse order and
        // detaches while the engine is still there.
        e->observer->attachObserver(this);
    }
    void TearDown() override
    {
        e->observer->deatchObserver(this);
        QueuedEngineTest::TearDown();
    }
    void responseImportantIndex(const void*) override { ++importantIndexHeard; }
    void responseZDJS(const void*) override { ++upDownHeard; }

    void holdSeries(const std::optional<std::vector<int32_t>>& values)
    {
        // No value means no series object at all, which is a different starting point from an
        // object with an empty series.
        EngineInternals::importantIndexes(*e).adjsItemList.reset();
        if (!values)
            return;
        // A new object for each call, so a pointer to an earlier series that a test still holds is
        // not changed from here.
        EngineInternals::importantIndexes(*e).adjsItemList = std::make_shared<ZDJSItem>();
        EngineInternals::importantIndexes(*e).adjsItemList->zdjsData = *values;
        // Keeps the position equal to the number of values, the same relation that the tests
        // expect after an answer.
        EngineInternals::importantIndexes(*e).adjsItemList->curPos = int32_t(values->size());
    }

    int importantIndexHeard = 0;
    int upDownHeard = 0;
};

TEST_F(ImportantIndexAnswers, AnAnswerReplacesTheRowsInTheirOrder)
{
    receive(2964, importantIndexes(30, {kShanghai, kShenzhen}));
    ASSERT_EQ(e->importantIndexes().importantIndexList.size(), 2u);
    EXPECT_EQ(e->importantIndexes().iptIndexlistCount, 30);
    const ImportantaIndexListItem& first = *e->importantIndexes().importantIndexList[0];
    EXPECT_EQ(first.code, "SH000001");
    // Nine different values in wire order, so two fields read in the wrong order would show.
    EXPECT_EQ(std::vector<int32_t>(
                  {first.nSampleStkNum, first.closePrice, first.samplePrice, first.amount,
                      first.average, first.totalAmount, first.percent, first.PERadio, first.sort}),
        std::vector<int32_t>({3, 306120, 58950, 9202, 305890, 2264671, 7431, 40, 1}));
    EXPECT_EQ(e->importantIndexes().importantIndexList[1]->code, "SZ399001");
    EXPECT_EQ(importantIndexHeard, 1);

    // An empty body changes nothing and is not announced; a count of 0 or below empties the list.
    receive(2964, {});
    EXPECT_EQ(e->importantIndexes().importantIndexList.size(), 2u);
    EXPECT_EQ(importantIndexHeard, 1);
    // The total is taken even though the row count is -1, and this answer is announced like any
    // other.
    receive(2964, AnswerBody().i16(7).i16(-1).bytes());
    EXPECT_TRUE(e->importantIndexes().importantIndexList.empty());
    EXPECT_EQ(e->importantIndexes().iptIndexlistCount, 7);
    EXPECT_EQ(importantIndexHeard, 2);
}

TEST_F(ImportantIndexAnswers, ACodeIsCutToItsFieldAndOneThatIsNotUtf8ReadsEmpty)
{
    IndexRow longCode = kShanghai;
    // 299 bytes is more than the 255 a code can keep.
    longCode.code = std::string(299, 'A');
    IndexRow garbled = kShenzhen;
    garbled.code = "SZ\xff\xfe";
    receive(2964, importantIndexes(2, {longCode, garbled}));
    ASSERT_EQ(e->importantIndexes().importantIndexList.size(), 2u);
    EXPECT_EQ(e->importantIndexes().importantIndexList[0]->code, std::string(255, 'A'));
    EXPECT_EQ(
        e->importantIndexes().importantIndexList[0]->sort, 1);  // read on after the whole code
    // The row is kept although its code is unreadable, and its numbers are still read from the
    // right place.
    EXPECT_EQ(e->importantIndexes().importantIndexList[1]->code, "");
    EXPECT_EQ(e->importantIndexes().importantIndexList[1]->nSampleStkNum, 2);
}

TEST_F(ImportantIndexAnswers, UpDownAnswersReplaceOrMergeByTheirRequestKind)
{
    using Series = std::optional<std::vector<int32_t>>;
    struct Case {
        const char* what;
        Series held;
        int kind;
        Bytes body;
        Series expected;
        int announced;
    };
    // In the merge case {1, 2, 3} gets {4, 120, -120}: the 3 becomes 4 and the other two are
    // appended, giving 3 - 1 + 3 = 5 values. A merge of none must not drop the last value, and
    // without anything held the new values simply become the series. Kinds 2 and 3 leave the
    // series alone but are still announced, whereas an empty or cut body is not.
    const Case cases[] = {
        {"full", std::vector<int32_t>{1, 2, 3}, 0, upDownCounts({5, -5, 0}),
            std::vector<int32_t>{5, -5, 0}, 1},
        {"full of none", std::vector<int32_t>{1, 2}, 0, upDownCounts({}), std::vector<int32_t>{},
            1},
        {"full, negative count", std::vector<int32_t>{1, 2}, 0, AnswerBody().i16(-3).bytes(),
            std::vector<int32_t>{}, 1},
        {"merge rewrites the last and appends", std::vector<int32_t>{1, 2, 3}, 1,
            upDownCounts({4, 120, -120}), std::vector<int32_t>{1, 2, 4, 120, -120}, 1},
        {"merge of none", std::vector<int32_t>{1, 2}, 1, upDownCounts({}),
            std::vector<int32_t>{1, 2}, 1},
        {"merge without a series", std::nullopt, 1, upDownCounts({7, 8}),
            std::vector<int32_t>{7, 8}, 1},
        {"merge into an empty series", std::vector<int32_t>{}, 1, upDownCounts({7, 8}),
            std::vector<int32_t>{7, 8}, 1},
        {"kind 2 is not read", std::vector<int32_t>{1, 2}, 2, upDownCounts({9}),
            std::vector<int32_t>{1, 2}, 1},
        {"kind 3 is not read", std::nullopt, 3, upDownCounts({9}), std::nullopt, 1},
        {"empty body", std::vector<int32_t>{1, 2}, 0, {}, std::vector<int32_t>{1, 2}, 0},
        {"values cut short", std::vector<int32_t>{1, 2}, 1, AnswerBody().i16(3).i8(1).i8(2).bytes(),
            std::vector<int32_t>{1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdSeries(c.held);
        // The counter runs on across cases, so it is reset to let each case expect 0 or 1.
        upDownHeard = 0;
        receive(2965, c.body, c.kind);
        EXPECT_EQ(upDownHeard, c.announced);
        if (!c.expected) {
            // Where no series is expected, even an empty object would be wrong. The continue also
            // avoids reading through the null pointer.
            EXPECT_EQ(e->importantIndexes().adjsItemList, nullptr);
            continue;
        }
        ASSERT_NE(e->importantIndexes().adjsItemList, nullptr);
        EXPECT_EQ(e->importantIndexes().adjsItemList->zdjsData, *c.expected);
        // The position has to follow the new length after a merge too, 5 in the example with the
        // appended values.
        EXPECT_EQ(e->importantIndexes().adjsItemList->curPos, int32_t(c.expected->size()));
    }
}

TEST_F(ImportantIndexAnswers, EveryCutAnswerLeavesTheHeldDataAsItWas)
{
    receive(2964, importantIndexes(2, {kShanghai}));
    holdSeries(std::vector<int32_t>{1, 2, 3});
    const auto rows = e->importantIndexes().importantIndexList;
    // Shares the object with the engine instead of copying it. The pointer comparison at the end
    // therefore shows that the series was not replaced, and the comparison of its values that it
    // was not changed in place.
    const auto series = e->importantIndexes().adjsItemList;
    const Bytes indexes = importantIndexes(2, {kShanghai, kShenzhen});
    // The body states two rows, so even a cut right after the first complete row has to fail.
    for (size_t cut = 0; cut < indexes.size(); ++cut)
        EXPECT_FALSE(ImportantIndexFamily::of(*e).parseImportantIndex(indexes.data(), int(cut)))
            << cut;
    const Bytes counts = upDownCounts({4, 5, 6});
    for (size_t cut = 0; cut < counts.size(); ++cut) {
        // Each cut is tried with both values of the last argument, as replacing and merging must
        // both check the length before touching the series.
        EXPECT_FALSE(ImportantIndexFamily::of(*e).parseZDJSData(counts.data(), int(cut), false))
            << cut;
        EXPECT_FALSE(ImportantIndexFamily::of(*e).parseZDJSData(counts.data(), int(cut), true))
            << cut;
    }
    EXPECT_EQ(e->importantIndexes().importantIndexList, rows);
    EXPECT_EQ(e->importantIndexes().iptIndexlistCount, 2);
    EXPECT_EQ(e->importantIndexes().adjsItemList, series);
    EXPECT_EQ(series->zdjsData, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ImportantIndexAnswers, RequestsCarryTheirWindowAndKind)
{
    // Four requests are made, but the last has a code too long for its body and is not queued,
    // which is why three are expected below.
    e->requestImportantIndex(20, 300);
    e->requestZDJSData("SH000001", 0);
    // The values after the minute points held go on from the index's own series only.
    EngineInternals::holdAsOf(EngineInternals::importantIndexes(*e).upDownOwner, "SH000001");
    e->requestZDJSData("SH000001", 240);
    e->requestZDJSData(std::string(300, 'S'), 1);  // does not fit the body
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 3u);
    const Bytes& indexes = EngineInternals::requestQueue(*e)[0]->data;
    // Type 0x0B94 is 2964. The arguments go out as 16 bits, low byte first, so 300 (0x012C)
    // becomes 2C 01.
    EXPECT_EQ(Bytes(indexes.begin() + 1, indexes.end()),
        (Bytes{0x94, 0x0B, 0, 0, 4, 0, 20, 0, 0x2C, 0x01}));
    EXPECT_EQ(indexes[0] >> 6, 0);
    const Bytes& full = EngineInternals::requestQueue(*e)[1]->data;
    // The length 12 is made up of 2 for the string length, 8 letters and 2 for the position 0.
    EXPECT_EQ(Bytes(full.begin() + 1, full.end()),
        (Bytes{0x95, 0x0B, 0, 0, 12, 0, 8, 0, 'S', 'H', '0', '0', '0', '0', '0', '1', 0, 0}));
    EXPECT_EQ(full[0] >> 6, 0);
    const Bytes& incremental = EngineInternals::requestQueue(*e)[2]->data;
    EXPECT_EQ(Bytes(incremental.end() - 2, incremental.end()), (Bytes{240, 0}));
    // Kind 1 asks for a merge: the position is above 0 and the series held belongs to this same
    // index. The request from position 0 above went out with kind 0.
    EXPECT_EQ(incremental[0] >> 6, 1);
}

}  // namespace
