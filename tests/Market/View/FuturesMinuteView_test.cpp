/*
 * Checks how the futures minute chart turns the engine's held records into price and volume
 * ranges, a point count, labels and a grid. A test first holds a contract, which also replaces the
 * minute record with an empty one, and then fills that record with points; the other order would
 * lose the points. The range and count functions are static and read what they are given or the
 * shared engine, while a chart object works out its ranges in reCalcData and is drawn afterwards.
 * Drawing is recorded as operations, or rendered to pixels where the exact place matters.
 */
#include "Market/View/FuturesMinuteViewTest.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/LabelPatches.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the texts in drawing order, so callers can check labels by position and may pass a
// recording that ends with the call.
std::vector<std::string> drawnTexts(const RecordingContext& context)
{
    std::vector<std::string> out;
    for (const auto& operation : context.operations(RecordingContext::Kind::Text)) {
        out.push_back(operation.text);
    }
    return out;
}

}  // namespace

// The range reaches equally far above and below the reference, by the larger of the distances to
// the day's high and low. With settlement 3000, high 3060 and low 2990 the distances are 60 and
// 10, so it runs from 2940 to 3060. A high and low of 0 count as prices 3000 away, which gives 0
// to 6000.
TEST_F(FuturesMinuteViewTest, PriceRangeIsSymmetricAboutTheReference)
{
    struct Case {
        int32_t settlement, close, high, low;
        int32_t max, min;
    };
    const Case cases[] = {
        {3000, 2950, 3060, 2990, 3060, 2940},
        {0, 2500, 2520, 2450, 2550, 2450},  // no settlement: about the previous close
        {3000, 2950, 0, 0, 6000, 0},        // nothing traded yet
        {3000, 2950, 3000, 3000, 3000, 3000},
    };
    for (const Case& c : cases) {
        holdContract(c.settlement, c.close, c.high, c.low);
        // Starting from -1, which no case expects, shows that both outputs were written.
        int32_t max = -1, min = -1;
        FuturesMinuteView::getMaxMinPriceValue(
            engine().security().securitydynamiclist.get(), max, min);
        EXPECT_EQ(max, c.max) << c.settlement << " " << c.high;
        EXPECT_EQ(min, c.min) << c.settlement << " " << c.high;
    }
    // Without a dynamic record the outputs stay; without a static record the reference is 0.
    int32_t max = 7, min = 3;
    FuturesMinuteView::getMaxMinPriceValue(nullptr, max, min);
    EXPECT_EQ(max, 7);
    EXPECT_EQ(min, 3);
    // The last case's dynamic record is still held, with 3000 as both high and low, so about a
    // reference of 0 the range is -3000 to 3000.
    EngineInternals::security(engine()).securitystaticlist.reset();
    FuturesMinuteView::getMaxMinPriceValue(engine().security().securitydynamiclist.get(), max, min);
    EXPECT_EQ(max, 3000);
    EXPECT_EQ(min, -3000);
}

// A price, average or cumulative volume of 0 takes the value of the minute before, and xs gets the
// growth over that minute: volumes 100, 0, 250, 250 become 100, 100, 250, 250, with minute volumes
// 100, 0, 150, 0. The second pass works on values already filled and must leave them as they are.
TEST_F(FuturesMinuteViewTest, GapsAreFilledAndMinuteVolumesWrittenOnce)
{
    holdContract(3000, 3000, 3060, 2990);
    holdPoints({{0, 0, 100}, {3010, 3005, 0}, {0, 0, 250}, {3020, 0, 250}});
    for (int pass = 0; pass < 2; ++pass) {
        engine().completeMinuteValues();
        const auto& list = engine().ticks().securityminvallist->minvallist;
        const std::vector<int32_t> prices{
            list[0].newprice, list[1].newprice, list[2].newprice, list[3].newprice};
        const std::vector<int32_t> averages{
            list[0].avgprice, list[1].avgprice, list[2].avgprice, list[3].avgprice};
        const std::vector<int32_t> volumes{
            list[0].volume, list[1].volume, list[2].volume, list[3].volume};
        const std::vector<int32_t> minuteVolumes{list[0].xs, list[1].xs, list[2].xs, list[3].xs};
        // A leading gap keeps 0: the fill starts from nothing, not from the settlement.
        EXPECT_EQ(prices, (std::vector<int32_t>{0, 3010, 3010, 3020})) << pass;
        EXPECT_EQ(averages, (std::vector<int32_t>{0, 3005, 3005, 3005})) << pass;
        EXPECT_EQ(volumes, (std::vector<int32_t>{100, 100, 250, 250})) << pass;
        EXPECT_EQ(minuteVolumes, (std::vector<int32_t>{100, 0, 150, 0})) << pass;
    }
}

// The range runs over the per-minute volumes, so the points must be completed before it is read:
// 100, 300, 200 gives 100, 200, -100 and a range of -100 to 200. With no points, or with equal
// minutes, the maximum is put one above the minimum.
TEST_F(FuturesMinuteViewTest, VolumeRangeNeverEmpty)
{
    struct Case {
        std::vector<int32_t> cumulative;
        int32_t max, min;
    };
    const Case cases[] = {
        {{}, 1, 0}, {{0, 0, 0}, 1, 0}, {{100, 0, 250, 250}, 150, 0},
        {{100, 300, 200}, 200, -100},  // a cumulative volume that goes down stays negative
    };
    for (const Case& c : cases) {
        holdContract(3000, 3000, 3060, 2990);
        std::vector<PointValues> points;
        for (int32_t volume : c.cumulative) {
            points.push_back({3000, 3000, volume});
        }
        holdPoints(points);
        engine().completeMinuteValues();
        int32_t max = -7, min = -7;
        FuturesMinuteView::getMaxMinVolValue(engine().ticks().securityminvallist.get(), max, min);
        EXPECT_EQ(max, c.max) << c.cumulative.size();
        EXPECT_EQ(min, c.min) << c.cumulative.size();
    }
}

TEST_F(FuturesMinuteViewTest, PointCountFollowsTheAnnouncementElseTheMarket)
{
    holdContract(3000, 3000, 3060, 2990, 9);
    EXPECT_EQ(FuturesMinuteView::minutePointCount(), 271);
    holdContract(3000, 3000, 3060, 2990, 1);
    EXPECT_EQ(FuturesMinuteView::minutePointCount(), 241);
    // The market is still 1, whose own count is 241, so 225 shows that an announced count goes
    // before the market's.
    EngineInternals::ticks(engine()).futureMinLineDspNum = 225;
    EXPECT_EQ(FuturesMinuteView::minutePointCount(), 225);
}

TEST_F(FuturesMinuteViewTest, LabelsReadTheRangeAndTheSettlementText)
{
    holdContract(3000, 2950, 3060, 2990);
    holdDay(200, 3030, 10);
    auto chart = std::make_shared<FuturesMinuteView>(Rect{0, 20, 320, 300}, nullptr);
    // The render further down needs the chart in the window; recording its drawing does not.
    window->addSubview(chart);
    chart->reCalcData();
    EXPECT_EQ(chart->pricemaxvalue(), 3060);
    EXPECT_EQ(chart->priceminvalue(), 2940);
    const std::vector<std::string> texts = drawnTexts(record(*chart));
    // The middle price label is the static record's own settlement text, so it is compared with
    // that rather than with a formatted 3000.
    const std::string settlement = engine().security().securitystaticlist->getTotalEquityString();
    ASSERT_EQ(texts.size(), 7u);
    const std::vector<std::string> prices(texts.begin(), texts.begin() + 5);
    // Five labels from top to bottom split the range into quarters: 3060 - 2940 = 120, hence steps
    // of 30.
    EXPECT_EQ(prices, (std::vector<std::string>{"3060", "3030", settlement, "2970", "2940"}));
    // Every minute traded 10: the volume range is widened to 10-11.
    EXPECT_EQ(texts[5], "11");
    // The lower volume label is half the maximum, 11 / 2 cut to 5, not the middle of the range.
    EXPECT_EQ(texts[6], "5");

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("futures-minute-view");
    // The highest price's digits stand whole under the pane's top line (left-aligned: the day's
    // line holds more than half of the 271 minutes).
    EXPECT_EQ(pixelsIn(screen, {0, 20, 40, 2}, reddish), 0);
    // A missing label would pass the check above, so this one asks for red digits from row 22
    // down.
    EXPECT_GT(pixelsIn(screen, {0, 22, 40, 14}, reddish), 20);
}

// The labels keep to the half that the day's line leaves free. With 271 slots the turn is at 271 /
// 2 = 135: 134 points still put them at the right edge, 135 move them to the left.
TEST_F(FuturesMinuteViewTest, LabelsStandWhereTheLineHasNotReached)
{
    struct Case {
        int held;
        double x;
        TextAlignment alignment;
    };
    // The right-hand column starts five system-font widths before the chart's right edge at 320.
    const double column = 5.0 * StandardFonts::GetSysFontWidth();
    // 271 slots: below 135 held points the day's line covers the left half only.
    for (const Case& c : {Case{100, 320 - column, TextAlignment::Right},
             Case{134, 320 - column, TextAlignment::Right}, Case{135, 0, TextAlignment::Left}}) {
        holdContract(3000, 2950, 3060, 2990);
        holdDay(c.held, 3030, 10);
        auto chart = std::make_shared<FuturesMinuteView>(Rect{0, 20, 320, 300}, nullptr);
        chart->reCalcData();
        const RecordingContext drawn = record(*chart);
        const auto labels = drawn.operations(RecordingContext::Kind::Text);
        for (const auto& text : labels) {
            EXPECT_DOUBLE_EQ(text.rect.x, c.x) << c.held << " " << text.text;
            EXPECT_EQ(text.alignment, c.alignment) << c.held << " " << text.text;
            // Clear of the quote summary beside the chart.
            EXPECT_LE(text.rect.x + text.rect.width, 317) << c.held << " " << text.text;
        }
        EXPECT_EQ(labelsOnPatches(drawn).size(), 0u) << c.held << ": over the line, hiding none";
    }
}

TEST_F(FuturesMinuteViewTest, WithoutPointsOrStaticRecordOnlyTheGridIsDrawn)
{
    holdContract(3000, 2950, 3060, 2990);
    auto chart = std::make_shared<FuturesMinuteView>(Rect{0, 20, 320, 300}, nullptr);
    const std::vector<std::function<void()>> takeAway = {
        [] { EngineInternals::ticks(engine()).securityminvallist->minvallist.clear(); },
        [] { EngineInternals::ticks(engine()).securityminvallist.reset(); },
        [] { EngineInternals::security(engine()).securitystaticlist.reset(); },
    };
    for (const auto& take : takeAway) {
        // Each round builds the contract and its points anew, since the round before took some of
        // them away.
        holdContract(3000, 2950, 3060, 2990);
        holdDay(50, 3030, 10);
        chart->reCalcData();
        // The data goes after the ranges were worked out, so the drawing itself has to notice that
        // it is missing; ranges left from reCalcData must not bring out labels.
        take();
        const RecordingContext drawn = record(*chart);
        EXPECT_TRUE(drawn.operations(RecordingContext::Kind::Text).empty());
        EXPECT_FALSE(drawn.operations().empty());  // the frame and the grid
    }
}

// clearViewData resets the engine's shared records, not just the chart's own state, so other
// readers of the engine lose them too.
TEST_F(FuturesMinuteViewTest, ClearingLetsGoOfTheContractButKeepsTheRanges)
{
    holdContract(3000, 2950, 3060, 2990);
    holdDay(50, 3030, 10);
    FuturesMinuteView chart(Rect{0, 0, 320, 300}, nullptr);
    chart.reCalcData();
    chart.clearViewData();
    EXPECT_EQ(engine().security().securitystaticlist, nullptr);
    EXPECT_EQ(engine().security().securitydynamiclist, nullptr);
    EXPECT_EQ(engine().ticks().securityminvallist, nullptr);
    // The maximum is the chart's own value from reCalcData, so it outlives the records it came
    // from.
    EXPECT_EQ(chart.pricemaxvalue(), 3060);
    EXPECT_EQ(chart.getTitle(), std::nullopt);
}
