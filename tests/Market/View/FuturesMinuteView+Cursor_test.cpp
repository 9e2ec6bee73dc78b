/*
 * Drives the touch cursor of the futures minute chart, both the plain one and the full-screen one,
 * and checks the selected point, the floating panel and the cross. The fixtures put a contract and
 * a day of points into the shared engine, build the chart, let it calculate and render, and only
 * then send touches through the host. Data changed before the calculation shapes the chart, while
 * data removed afterwards tests the touch alone. Time is moved by advancing the main run loop,
 * which is how the delayed hiding of the cursor is reached.
 */
#include "Market/View/FuturesMinuteViewTest.h"
#include "Market/DataProvider/Minute/TickState.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Util/Util.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

namespace {

// Counts its own drawing passes, so a test can tell a cursor move from a redrawn chart.
class CountingFuturesMinuteView : public FuturesMinuteView {
public:
    using FuturesMinuteView::FuturesMinuteView;
    void drawRect(const Rect& rect) override
    {
        // Only this view's own passes are counted; the cross and the panel are separate views and
        // do not add to it.
        ++passes;
        FuturesMinuteView::drawRect(rect);
    }
    int passes = 0;
};

constexpr double kTop = 20;  // below the status bar

}  // namespace

class FuturesMinuteCursorTest : public FuturesMinuteViewTest {
protected:
    void SetUp() override
    {
        FuturesMinuteViewTest::SetUp();
        // The price pane then spans 2940 to 3060, 60 on either side of 3000, and the day's 250
        // points are numbered 0 to 249.
        holdContract(3000, 2950, 3060, 2990);
        holdDay(250, 3030, 10);
    }
    // A chart whose price pane is 271 pixels wide at x 0: one pixel per minute of the day.
    void showChart()
    {
        // At this width a touch at x selects point x - 1 in the tests below: 101 gives 100, and
        // 201 gives 200.
        chart = std::make_shared<CountingFuturesMinuteView>(Rect{0, kTop, 271, 300}, nullptr);
        window->addSubview(chart);
        chart->reCalcData();
        host.render();
    }
    bool cursorShown() const
    {
        // Both parts must be there. The panel is null until a touch has needed it, so that is
        // tested before it is asked whether it is hidden.
        return chart->floatPanel() != nullptr && !chart->floatPanel()->isHidden() &&
            !chart->crossView().segments().empty();
    }

    std::shared_ptr<CountingFuturesMinuteView> chart;
};

TEST_F(FuturesMinuteCursorTest, TouchSelectsThePointUnderTheFingerAndPanelStandsAway)
{
    showChart();
    // The panel keeps 5 pixels from the chart's edge: at the right its x is 271 - 5 - its width,
    // at the left 5.
    const double panelWidth = 5.0 * StandardFonts::GetSysFontWidth();
    struct Case {
        double x;
        int point;
        double panelX;
    };
    // Up to point 135 the panel stands at the right, beyond it at the left.
    for (const Case& c : {Case{101, 100, 271 - 5 - panelWidth}, Case{201, 200, 5}}) {
        host.touchDown({c.x, kTop + 100});
        EXPECT_EQ(chart->selectedIndex(), c.point);
        ASSERT_TRUE(cursorShown());
        EXPECT_FLOAT_EQ(float(chart->floatPanel()->frame().x), float(c.panelX)) << c.x;
        const auto& items = chart->floatPanel()->items();
        ASSERT_EQ(items.size(), 6u);
        EXPECT_EQ(items[5]->title, "持");
        EXPECT_EQ(items[5]->value, "5000");
        // Lifting does not take the cursor away at once, so the cross of the second case, point
        // 200, can still be read after the loop.
        host.touchUp({c.x, kTop + 100});
    }
    // The cross through point 200 at the price's y: 3030 of 2940-3060 in the 210-pixel pane.
    const auto& cross = chart->crossView().segments();
    ASSERT_EQ(cross.size(), 3u);
    EXPECT_DOUBLE_EQ(cross[0].from.x, 200);
    // 3030 lies halfway between 2940 and 3060, so the horizontal line runs through the middle of
    // the pane; int drops any fraction, as the chart's own y has none.
    EXPECT_DOUBLE_EQ(cross[2].from.y, int(Util::mappingAsixYValue(3060, 2940, 3030, 0, 210)));

    SavePictureOnFailure keep(host.render());
    saveScreenshotForReview("futures-minute-cursor");
}

TEST_F(FuturesMinuteCursorTest, TouchPastTheLastPointSelectsNothing)
{
    // Replaces the 250 points of SetUp and has to come before showChart, which calculates from
    // what is held.
    holdDay(150, 3030, 10);
    showChart();
    host.touchDown({101, kTop + 100});
    ASSERT_TRUE(cursorShown());
    // The volume pane selects as the price pane does; right of point 149 there is no point.
    host.touchMove({201, kTop + 280});
    // The index stops at 150, the number of points, although x 201 would stand for point 200. It
    // is one past the last point, so it must not be used to fetch one.
    EXPECT_EQ(chart->selectedIndex(), 150);
    EXPECT_TRUE(chart->floatPanel()->isHidden());
    EXPECT_TRUE(chart->crossView().segments().empty());
    host.touchMove({51, kTop + 280});
    EXPECT_EQ(chart->selectedIndex(), 50);
    EXPECT_TRUE(cursorShown());
}

TEST_F(FuturesMinuteCursorTest, TouchWithoutStaticRecordSelectsNothing)
{
    showChart();
    // Dropped only after the chart has been calculated and drawn, so it is the touch alone that
    // meets the missing record. The index stays -1 and no panel is made.
    EngineInternals::security(engine()).securitystaticlist.reset();
    host.touchDown({101, kTop + 100});
    EXPECT_EQ(chart->selectedIndex(), -1);
    EXPECT_EQ(chart->floatPanel(), nullptr);
}

// Lift at 0, touch again at 1 and lift at 2: the first lift's hide takes the cursor at 3.
TEST_F(FuturesMinuteCursorTest, TheFirstLiftsHideTakesTheCursorLiftedAgain)
{
    showChart();
    host.touchDown({101, kTop + 100});
    host.touchUp({101, kTop + 100});
    RunLoop::main().advance(1);
    host.touchDown({121, kTop + 100});
    RunLoop::main().advance(1);
    host.touchUp({121, kTop + 100});
    // The clock stands at 2.9, just before the first lift's hide; the next step takes it to 3.1.
    RunLoop::main().advance(0.9);
    EXPECT_TRUE(cursorShown());
    RunLoop::main().advance(0.2);
    // A hide counted from the second lift would come only at 5, so the cursor's absence at 3.1
    // shows that the first one took it.
    EXPECT_FALSE(cursorShown());
    EXPECT_EQ(chart->selectedIndex(), 120);  // kept while hidden
}

TEST_F(FuturesMinuteCursorTest, FingerOnTheChartKeepsTheCursor)
{
    showChart();
    host.touchDown({101, kTop + 100});
    host.touchUp({101, kTop + 100});
    host.touchDown({111, kTop + 100});
    // The first lift's hide falls due at 3, within these 4 seconds, but the finger is down again
    // by then.
    RunLoop::main().advance(4);
    EXPECT_TRUE(cursorShown());
}

TEST_F(FuturesMinuteCursorTest, MovingTheCursorRedrawsOnlyTheOverlay)
{
    showChart();
    host.touchDown({31, kTop + 100});
    // Rendered before the count is read, so that a pass caused by the first touch is not blamed on
    // the moves.
    host.render();
    const int passes = chart->passes;
    for (int x = 32; x < 60; x += 3) {
        host.touchMove({double(x), kTop + 100});
        host.render();
    }
    // The last of the ten moves is at x 59, which selects point 58; this proves that the moves did
    // arrive although the chart was not redrawn.
    EXPECT_EQ(chart->selectedIndex(), 58);
    EXPECT_EQ(chart->passes, passes);
}

TEST_F(FuturesMinuteCursorTest, ResetClearsTheCursorOnly)
{
    showChart();
    host.touchDown({101, kTop + 100});
    chart->reset();
    EXPECT_EQ(chart->selectedIndex(), -1);
    EXPECT_FALSE(cursorShown());
    // The points belong to the engine, not to the chart, and outlive its reset.
    EXPECT_NE(engine().ticks().securityminvallist, nullptr);
}

TEST_F(FuturesMinuteCursorTest, KindWithoutPanelStillShowsTheCross)
{
    // Set before the chart is built, so the chart knows the contract as this kind from its first
    // calculation. cursorShown() cannot serve here because it demands a panel; the cross is
    // checked by itself.
    EngineInternals::security(engine()).securitystaticlist->type = 3;
    showChart();
    host.touchDown({101, kTop + 100});
    EXPECT_EQ(chart->floatPanel(), nullptr);
    EXPECT_EQ(chart->crossView().segments().size(), 3u);
}

class FuturesMinuteFullScreenTest : public FuturesMinuteViewTest {
protected:
    void SetUp() override
    {
        FuturesMinuteViewTest::SetUp();
        holdContract(3000, 2950, 3060, 2990);
        holdDay(100, 3030, 10);
        chart = std::make_shared<FuturesMinuteFullScreen>(Rect{0, kTop, 480, 280}, nullptr);
        window->addSubview(chart);
        chart->reCalcData();
        host.render();
    }
    std::shared_ptr<FuturesMinuteFullScreen> chart;
};

TEST_F(FuturesMinuteFullScreenTest, LabelColumnAtTheLeftAndPanesEndFiveAboveTheBottom)
{
    const double column = 5.0 * StandardFonts::GetSysFontWidth();
    // Of the 280 pixels of height the lowest 5 stay free. The other 275 are split seven to three:
    // 192.5 for prices and 82.5 for volume.
    EXPECT_EQ(chart->rtLeftText(), (Rect{0, 0, column, 275}));
    EXPECT_EQ(chart->rtMin(), (Rect{column, 0, 480 - column, 192.5}));
    EXPECT_EQ(chart->rtVol(), (Rect{column, 192.5, 480 - column, 82.5}));
    // A morning chart keeps its labels right-aligned in the column, 3 before its edge.
    const RecordingContext drawn = record(*chart);
    const auto texts = drawn.operations(RecordingContext::Kind::Text);
    ASSERT_EQ(texts.size(), 7u);
    for (const auto& text : texts) {
        EXPECT_DOUBLE_EQ(text.rect.x, 0) << text.text;
        EXPECT_DOUBLE_EQ(text.rect.width, column - 3) << text.text;
        EXPECT_EQ(text.alignment, TextAlignment::Right) << text.text;
    }
}

TEST_F(FuturesMinuteFullScreenTest, PanelCoversTheLabelColumnWhereverTheCursorIs)
{
    const double column = 5.0 * StandardFonts::GetSysFontWidth();
    // The finger goes down inside the label column, left of the panes, where there is no point to
    // select. The moves below carry the same touch into the price pane, and only then does the
    // panel appear.
    host.touchDown({column / 2, kTop + 100});
    EXPECT_EQ(chart->selectedIndex(), -1);
    EXPECT_EQ(chart->floatPanel(), nullptr);
    for (double x : {column + 20, column + 100}) {
        host.touchMove({x, kTop + 100});
        ASSERT_NE(chart->floatPanel(), nullptr);
        EXPECT_FALSE(chart->floatPanel()->isHidden());
        // Unlike the panel of the plain chart, this one has the same frame for both positions: the
        // full column, as high as the price pane.
        EXPECT_EQ(chart->floatPanel()->frame(), (Rect{0, 0, column, chart->rtMin().height}));
    }
    SavePictureOnFailure keep(host.render());
    saveScreenshotForReview("futures-minute-landscape");
}
