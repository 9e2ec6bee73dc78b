/*
 * Tests the minute chart with a third, Level-2 pane below price and volume, which shows DDX, order
 * count difference or buy and sell volume in turn. The fixture holds a security and a day of
 * minutes in the engine before building the chart; each test then adds the Level-2 series it
 * needs. Taps drive the switching, the response methods stand in for server answers, and recorded
 * drawing operations show where lines and texts land. A tap on a series that is not held sends a
 * request and leaves the chart busy, and further taps do nothing until a Level-2 answer arrives.
 */
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/Level2MinView.h"
#include "support/EngineInternals.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/Level2MinBuySellVolItem.h"
#include "Market/View/Level2MinutePanes.h"
#include "Market/View/MinuteViewTest.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

// Sets up the held data and the chart, and offers helpers to fill the three Level-2 series, tap
// the pane and find its zero line.
class Level2MinViewTest : public MinuteViewTest {
protected:
    void SetUp() override
    {
        MinuteViewTest::SetUp();
        holdSecurity(1, 1000, 1050, 950);
        EngineInternals::security(engine()).securitystaticlist->code = "SH600000";
        holdDay(120, 1040, 980, 10);
        // 400 high below the status bar: price 0-200, volume 200-300, Level-2 300-400.
        chart = std::make_shared<Level2MinView>(Rect{0, 20, 320, 400}, nullptr);
        window->addSubview(chart);
        chart->responseMinute(0);
    }
    static void holdDDX(std::vector<float> values)
    {
        // The count is taken before the vector is moved from; after the move its size could no
        // longer be relied on.
        EngineInternals::level2(engine()).minddx_count = int32_t(values.size());
        EngineInternals::level2(engine()).minddx_ddx = std::move(values);
    }
    static void holdDiffer(std::vector<int32_t> values)
    {
        EngineInternals::level2(engine()).mindiffer_count = int32_t(values.size());
        EngineInternals::level2(engine()).mindiffer_value = std::move(values);
    }
    // Appends to the rows already held, unlike the two helpers above, which replace their series.
    // Row i holds 100 * (i + 1) bought and 80 * (i + 1) sold, so the last row has the largest
    // totals.
    static void holdBuySell(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<Level2MinBuySellVolItem>();
            row->numbuy = 100 * (i + 1);
            row->numsell = 80 * (i + 1);
            EngineInternals::level2(engine()).level2minbuysellvollist.push_back(row);
        }
    }
    // The requests sent and awaiting their answers.
    std::size_t queued() const { return EngineInternals::requestObserver(engine()).size(); }
    // 350 is the middle of the Level-2 pane, and 20 is the chart's offset in the window.
    void tapLevel2Pane() { host.tap({160, 20 + 350}); }
    // The y where the last dashed line drawn starts (the pane's zero line); -1 without one.
    static double dashedLineY(const RecordingContext& drawn)
    {
        double y = -1;
        bool dashed = false;
        for (const auto& operation : drawn.operations()) {
            if (operation.kind == RecordingContext::Kind::SetLineDash) {
                // A pattern of more than one value means dashed; a shorter one returns to solid
                // lines and ends the search for a start point.
                dashed = operation.values.size() > 1;
            } else if (dashed && operation.kind == RecordingContext::Kind::MoveTo) {
                // Only the first MoveTo after a dash pattern counts. A later dashed line
                // overwrites the result, so the pane's zero line wins over dashed lines drawn
                // before it.
                y = operation.points.back().y;
                dashed = false;
            }
        }
        return y;
    }

    std::shared_ptr<Level2MinView> chart;
};

TEST_F(Level2MinViewTest, PanesShareTheHeightHalfAndTwoQuarters)
{
    auto tall = std::make_shared<Level2MinView>(Rect{0, 0, 320, 480}, nullptr);
    EXPECT_EQ(tall->rtMin(), (Rect{0, 0, 320, 240}));
    EXPECT_EQ(tall->rtVol(), (Rect{0, 240, 320, 120}));
    EXPECT_EQ(tall->rtL2tech(), (Rect{0, 360, 320, 120}));
}

TEST_F(Level2MinViewTest, TapsCycleTheSeriesAskingOnlyForAMissingOne)
{
    // DDX and the buy and sell rows are held but the differences are not, so just one of the three
    // taps that switch should send a request.
    holdDDX({0.2f, -0.1f});
    holdBuySell(3);
    chart->responseLevel2MinDDX(nullptr);
    ASSERT_FALSE(chart->isBusy());

    // The requests are compared with a count taken just before the tap, because setting up the
    // chart may already have queued some.
    std::size_t before = queued();
    tapLevel2Pane();
    EXPECT_EQ(chart->techType(), Level2MinView::OrderCountDifference);
    EXPECT_EQ(queued(), before + 1);  // the differences were not held
    EXPECT_TRUE(chart->isBusy());
    tapLevel2Pane();  // ignored until the answer
    EXPECT_EQ(chart->techType(), Level2MinView::OrderCountDifference);

    holdDiffer({30, -10});
    chart->responseLevel2MinDiffer(nullptr);
    // Counted afresh, so that the request for the differences is not charged to the next two taps.
    before = queued();
    tapLevel2Pane();
    EXPECT_EQ(chart->techType(), Level2MinView::BuySellVolume);
    tapLevel2Pane();
    EXPECT_EQ(chart->techType(), Level2MinView::MinuteDDX);
    EXPECT_EQ(queued(), before);
    EXPECT_FALSE(chart->isBusy());
}

// No time-out frees the pane: taps wait for the next Level-2 minute answer, whoever asked.
TEST_F(Level2MinViewTest, AnUnansweredRequestKeepsTapsWaitingUntilALevel2Answer)
{
    // Answers first, so that the pane accepts the tap that follows.
    chart->responseLevel2MinDDX(nullptr);
    tapLevel2Pane();
    ASSERT_TRUE(chart->isBusy());
    // Three times the lifetime of a pending request, well past the moment when a time-out would
    // have shown itself.
    RunLoop::main().advance(3 * DataEngine::kPendingLifetime);
    EXPECT_TRUE(chart->isBusy());
    tapLevel2Pane();
    EXPECT_EQ(chart->techType(), Level2MinView::OrderCountDifference);

    // The pending request was for the differences, yet an answer for buy and sell volume frees the
    // pane as well.
    chart->responseLevel2BuySellVol(nullptr);
    EXPECT_FALSE(chart->isBusy());
    tapLevel2Pane();
    EXPECT_EQ(chart->techType(), Level2MinView::BuySellVolume);
}

TEST_F(Level2MinViewTest, LiftHidesTheCursorAtOnce)
{
    host.touchDown({50, 20 + 100});
    ASSERT_TRUE(chart->getFloatPannelStatus());
    EXPECT_FALSE(chart->crossView().segments().empty());
    // The cross runs down through the Level-2 pane.
    EXPECT_EQ(chart->crossView().segments()[1].to.y, 398);
    host.touchUp({50, 20 + 100});
    // No time is advanced between the lift and these checks, so a delayed hiding would fail here.
    EXPECT_FALSE(chart->getFloatPannelStatus());
    EXPECT_TRUE(chart->floatPanel()->isHidden());
}

TEST_F(Level2MinViewTest, DDXPaneScalesEachSideToItsExtreme)
{
    struct Case {
        std::vector<float> values;
        double zeroLine;  // the dashed line's y
    };
    // The graph runs from 302 + T (the text row) to 400.
    const double top = 302 + StandardFonts::GetSysFontHeight2(13);
    // For 0.2 and -0.1 the line lies 0.2 / 0.3 of the way down the graph, less one point. In the
    // second case the share is 0.3 / 0.4, the larger magnitude over the sum of both, although the
    // larger value is the negative one. The float casts keep the expected values in single
    // precision.
    const Case cases[] = {
        {{0.2f, -0.1f}, float((400 - float(top)) * 0.2f / 0.3f + float(top) - 1)},
        {{0.1f, -0.3f}, float((400 - float(top)) * 0.3f / 0.4f + float(top) - 1)},
        {{0.0f, 0.0f}, 399},  // nothing off zero: the line at the bottom
    };
    for (const Case& c : cases) {
        holdDDX(c.values);
        const RecordingContext drawn = record(*chart);
        EXPECT_NEAR(dashedLineY(drawn), c.zeroLine, 0.01);
        // The text is the same for all three cases, whatever values are held.
        EXPECT_NE(std::find(drawn.texts().begin(), drawn.texts().end(), "DDX:0.000"),
            drawn.texts().end());
    }
    host.render();
    saveScreenshotForReview("level2-minute-view");
}

TEST_F(Level2MinViewTest, OrderCountDifferenceZeroLineFollowsTheExtremes)
{
    struct Case {
        std::vector<int32_t> values;
        double zeroLine;
    };
    // The graph runs from 302 to 400.
    const Case cases[] = {
        {{30, -10}, float(30.0f / 40.0f * 98 + 302 + 1)},
        {{0, 0}, float(302 + 98 * 0.5)},  // no extreme at all: mid-height
    };
    chart->swicthTech(Level2MinView::OrderCountDifference);
    for (const Case& c : cases) {
        holdDiffer(c.values);
        const RecordingContext drawn = record(*chart);
        EXPECT_NEAR(dashedLineY(drawn), c.zeroLine, 0.01);
    }
}

TEST_F(Level2MinViewTest, BuySellLinesStopAtADayOfMinutes)
{
    // More rows than the 241 minutes that are drawn, so the lines have to be cut short.
    holdBuySell(300);
    chart->swicthTech(Level2MinView::BuySellVolume);
    const RecordingContext drawn = record(*chart);
    // Two polylines of 241 points: a move and 240 line segments each.
    std::size_t lines = 0;
    // Counts the segments of the current path and starts again at each stroke, so that the pieces
    // of other paths do not add up to 240 by accident.
    std::size_t segments = 0;
    for (const auto& operation : drawn.operations()) {
        if (operation.kind == RecordingContext::Kind::LineTo) {
            ++segments;
        } else if (operation.kind == RecordingContext::Kind::StrokePath) {
            if (segments == 240) {
                ++lines;
            }
            segments = 0;
        }
    }
    EXPECT_EQ(lines, 2u);
    // No touch yet: the newest row's totals.
    const auto texts = drawn.texts();
    // The totals come from the 300th row, although the lines stop at the 241st.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                  "总买 " + engine().level2().level2minbuysellvollist.back()->getNumBuyString()),
        texts.end());
}

TEST_F(Level2MinViewTest, TheDaysDDXComesFromTheCapitalFlowSummary)
{
    // Without a summary the text is empty; with one, DDX is shown in thousandths, so 1234 reads
    // 1.234.
    EngineInternals::level2(engine()).capitalinfoitem = nullptr;
    EXPECT_EQ(Level2MinutePanes::getCalc(), "");
    EngineInternals::level2(engine()).capitalinfoitem = std::make_shared<CapitalInfoItem>();
    engine().level2().capitalinfoitem->ddx = 1234;
    EXPECT_EQ(Level2MinutePanes::getCalc(), "1.234");
}
