/*
 * Feeds minute series answers (2922, 2923 and 2924) to the engine and checks how they replace or
 * extend the points held. Merging follows one rule: the first point of the answer overwrites the
 * last one held, since that minute may still have been running, and the rest are appended. The
 * running DDX merges only when the answer's kind is 1, the other two whenever points are held.
 * Requests send the number of points held, and a request for the whole series empties it first.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace Level2AnswerFixtures;

using Level2MinuteAnswers = ListeningEngineTest;

// The values are differences of scaled numbers, so they are compared within 1e-5. A wrong size
// ends this helper before an index can run out of range, but the calling test goes on.
void expectNear(const std::vector<float>& values, const std::vector<float>& expected)
{
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
}

// Copies the numbers out of the items. Merging overwrites an item in place, so a copy of the
// pointers would change along with it and be no use as an earlier state.
std::vector<std::pair<int32_t, int32_t>> volumes(const DataEngine& e)
{
    std::vector<std::pair<int32_t, int32_t>> held;
    for (const auto& item : e.level2().level2minbuysellvollist)
        held.emplace_back(item->numbuy, item->numsell);
    return held;
}

TEST_F(Level2MinuteAnswers, MinuteDDXIsTheChangeOfTheRunningDDXAndMergesFromTheLastMinute)
{
    // Running values in thousandths become changes: 120, then 150 - 120 = 30, then 90 - 150 = -60.
    receive(2922, runningDDX({120, 150, 90}));
    expectNear(e->level2().minddx_ddx, {0.120f, 0.030f, -0.060f});
    EXPECT_EQ(e->level2().minddx_count, 3);

    // 100 replaces the running value 90 of the third minute and is measured from the 150 before
    // it: 100 - 150 = -50. Then 130 - 100 = 30 is appended.
    receive(2922, runningDDX({100, 130}), /*kind=*/1);
    expectNear(e->level2().minddx_ddx, {0.120f, 0.030f, -0.050f, 0.030f});
    EXPECT_EQ(e->level2().minddx_count, 4);
    // The changes add up to the latest running value, 130 / 1000, which holds only if the replaced
    // minute was recomputed and not just added to.
    EXPECT_NEAR(std::accumulate(e->level2().minddx_ddx.begin(), e->level2().minddx_ddx.end(), 0.0f),
        0.130f, 1e-5f);

    // A single point is the last minute's latest value.
    receive(2922, runningDDX({160}), 1);
    // The fourth minute is measured again from the third's running value: 160 - 100 = 60.
    expectNear(e->level2().minddx_ddx, {0.120f, 0.030f, -0.050f, 0.060f});
    // An incremental answer without points leaves the series alone, yet it is one of the five
    // announcements counted below.
    receive(2922, runningDDX({}), 1);
    EXPECT_EQ(e->level2().minddx_count, 4);

    // Far-apart values do not wrap.
    receive(2922, runningDDX({-30000, 30000}));
    expectNear(e->level2().minddx_ddx, {-30.0f, 60.0f});
    EXPECT_EQ(recorder.heard, std::vector<std::string>(5, "Level2MinDDX"));
}

// Without a held last minute there is nothing to overwrite, so the first value is its own change,
// as in a full answer.
TEST_F(Level2MinuteAnswers, AnIncrementalAnswerWithNothingHeldIsTheWholeSeries)
{
    receive(2922, runningDDX({120, 150}), 1);
    expectNear(e->level2().minddx_ddx, {0.120f, 0.030f});
    EXPECT_EQ(e->level2().minddx_count, 2);
}

TEST_F(Level2MinuteAnswers, DifferencesAndVolumesMergeWhilePointsAreHeld)
{
    receive(2923, differences({-1, 16, 3, 4, 5}));
    EXPECT_EQ(e->level2().mindiffer_value, (std::vector<int32_t>{-1, 16, 3, 4, 5}));
    // No kind is passed, yet the answer merges because points are held: 50 takes the place of 5,
    // and 60 and 70 are appended, making 5 - 1 + 3 = 7 points.
    receive(2923, differences({50, 60, 70}));
    EXPECT_EQ(e->level2().mindiffer_value, (std::vector<int32_t>{-1, 16, 3, 4, 50, 60, 70}));
    EXPECT_EQ(e->level2().mindiffer_count, 7);
    receive(2923, differences({80}));
    EXPECT_EQ(e->level2().mindiffer_value.back(), 80);
    EXPECT_EQ(e->level2().mindiffer_count, 7);

    receive(2924, buySellVolumes({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}));
    const auto fourth = e->level2().level2minbuysellvollist[4];
    receive(2924, buySellVolumes({{90, 100}}));
    EXPECT_EQ(e->level2().level2minbuysellvollist.size(), 5u);
    EXPECT_EQ(e->level2().level2minbuysellvollist[4], fourth);  // the same item, overwritten
    EXPECT_EQ(volumes(*e).back(), std::pair(90, 100));
    // 91 and 101 overwrite the last pair once more, and only the second pair lengthens the list,
    // from five to six.
    receive(2924, buySellVolumes({{91, 101}, {95, 105}}));
    EXPECT_EQ(volumes(*e),
        (std::vector<std::pair<int32_t, int32_t>>{
            {1, 2}, {3, 4}, {5, 6}, {7, 8}, {91, 101}, {95, 105}}));
}

TEST_F(Level2MinuteAnswers, AnEmptyBodyIsAnnouncedAndAZeroCountEmptiesTheSeries)
{
    // A body without even a count is still announced, unlike a cut one, which is refused.
    receive(2923, {});
    receive(2924, {});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"Level2MinDiffer", "Level2BuySellVol"}));
    receive(2922, runningDDX({1, 2}));
    // A zero count in a full answer clears the DDX series, whereas the same body sent as
    // incremental keeps it.
    receive(2922, runningDDX({}));
    EXPECT_EQ(e->level2().minddx_count, 0);
    EXPECT_TRUE(e->level2().minddx_ddx.empty());
}

TEST_F(Level2MinuteAnswers, ACutAnswerLeavesTheSeriesAsTheyWere)
{
    receive(2922, runningDDX({120, 150, 90}));
    receive(2923, differences({1, 2, 3}));
    receive(2924, buySellVolumes({{1, 2}, {3, 4}}));
    const std::vector<float> ddx = e->level2().minddx_ddx;
    const std::vector<int32_t> differ = e->level2().mindiffer_value;
    const auto vols = volumes(*e);
    // Both the replacing and the merging reader of each series are tried, since a merging one
    // could spoil the last held point before it notices that the body ends early.
    expectEveryCutRefused<Level2Family>({
        {&Level2Family::parseLevel2MinDDX, runningDDX({5, 6})},
        {&Level2Family::parseMargLevel2MinDDX, runningDDX({5, 6})},
        {&Level2Family::parseLevel2MinDiffer, differences({5, 6})},
        {&Level2Family::parseMargLevel2MinDiffer, differences({5, 6})},
        {&Level2Family::parseLevel2BuySellVol, buySellVolumes({{5, 6}, {7, 8}})},
        {&Level2Family::parseMargLevel2BuySellVol, buySellVolumes({{5, 6}, {7, 8}})},
    });
    EXPECT_EQ(e->level2().minddx_ddx, ddx);
    EXPECT_EQ(e->level2().minddx_count, 3);
    EXPECT_EQ(e->level2().mindiffer_value, differ);
    EXPECT_EQ(volumes(*e), vols);
}

TEST_F(Level2MinuteAnswers, RequestsAskFromThePointsHeld)
{
    // Nothing is held yet, so there is no point to continue from and none of the three requests is
    // queued.
    e->requestMargLevel2MinDDX();
    e->requestMargLevel2MinDiffer();
    e->requestMargLevel2BuySellVol();
    receive(2922, runningDDX({1, 2, 3}));
    receive(2923, differences({1, 2}));
    receive(2924, buySellVolumes({{1, 2}}));
    e->requestMargLevel2MinDDX();
    EXPECT_TRUE(EngineInternals::requestQueue(*e).empty());  // no static record yet

    holdStatic(*e, "SH600000");
    Level2State& held = EngineInternals::level2(*e);
    // The points arrived without a request that named a security, so the three series are assigned
    // by hand to the security of the static record.
    for (RecordOwner* owner : {&held.ddxOwner, &held.differOwner, &held.buySellVolOwner})
        EngineInternals::holdAsOf(*owner, "SH600000");
    e->requestMargLevel2MinDDX();
    e->requestMargLevel2MinDiffer();
    e->requestMargLevel2BuySellVol();
    e->requestLevel2BuySellVol("SH600000");
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 4u);
    const Bytes code = {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0'};
    // The kind sits in the top two bits of the first byte, and type is the low byte of the request
    // number: 0x0B6A is 2922. Only the DDX request marks itself incremental; the others differ
    // from a full request just in the held count.
    const struct {
        uint8_t kind;
        uint8_t type;
        uint8_t held;
    } expected[] = {{1, 0x6A, 3}, {0, 0x6B, 2}, {0, 0x6C, 1}, {0, 0x6C, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const Bytes& sent = EngineInternals::requestQueue(*e)[i]->data;
        EXPECT_EQ(sent[0] >> 6, expected[i].kind) << i;
        EXPECT_EQ(sent[1], expected[i].type) << i;
        // The body length: 2 + 8 bytes for the code and 4 for the number of points held, whose low
        // byte is at 7 + 10 = 17.
        EXPECT_EQ(sent[5], 14) << i;
        EXPECT_EQ(sent[17], expected[i].held) << i;
    }
    EXPECT_EQ(Bytes(EngineInternals::requestQueue(*e)[0]->data.begin() + 7,
                  EngineInternals::requestQueue(*e)[0]->data.begin() + 17),
        code);
    // The full request emptied the list as it was queued. Its answer would otherwise be merged
    // into the old points, because volumes merge whenever some are held.
    EXPECT_TRUE(e->level2().level2minbuysellvollist.empty());

    e->requestLevel2MinDDX("SH600000");
    EXPECT_EQ(e->level2().minddx_count, 0);
    // 2 + 95 + 4 = 101 bytes is one too many, so the fifth entry in the queue is the DDX request
    // above.
    e->requestLevel2MinDiffer(std::string(95, 'X'));  // does not fit the body
    EXPECT_EQ(EngineInternals::requestQueue(*e).size(), 5u);
}

TEST_F(Level2MinuteAnswers, VolumesShowInTheVolumeColour)
{
    Level2MinBuySellVolItem item;
    item.numbuy = 123456;
    item.numsell = 0;
    // 123456 / 10000 = 12.3456, rounded to two decimals; a volume of 0 is shown as two dashes and
    // not as a number.
    EXPECT_EQ(item.getNumBuyString(), "12.35万");
    EXPECT_EQ(item.getNumSellString(), "--");
    EXPECT_EQ(item.getNUmBuyColor(), RecordFormat::namedColor("clrVol"));
}

}  // namespace
