#include "Market/View/MinuteViewTest.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/RunLoop.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

namespace {

// Counts its own drawing passes, so a test can tell a cursor move from a redrawn chart.
class CountingMinuteView : public MinuteView {
public:
    using MinuteView::MinuteView;
    void drawRect(const Rect& rect) override
    {
        ++passes;
        MinuteView::drawRect(rect);
    }
    int passes = 0;
};

}  // namespace

class MinuteCursorTest : public MinuteViewTest {
protected:
    void SetUp() override
    {
        MinuteViewTest::SetUp();
        holdSecurity(1, 1000, 1050, 950);
        holdDay(241, 1040, 980, 10);
        chart = std::make_shared<CountingMinuteView>(Rect{0, 20, 320, 300}, nullptr);
        window->addSubview(chart);
        chart->responseMinute(0);
        host.render();
    }
    // The window position over point i of 241 (the view starts 20 points down).
    static Point overPoint(int i, double y = 100) { return {1 + (i + 0.5) * 320.0 / 241, 20 + y}; }

    std::shared_ptr<CountingMinuteView> chart;
};

TEST_F(MinuteCursorTest, PanelStandsAwayFromTheSelectedMinute)
{
    struct Case {
        int point;
        double panelX;  // 5 from the pane's edge
    };
    const double panelWidth = 5.0 * StandardFonts::GetSysFontWidth();
    for (const Case& c : {Case{10, 320 - 5 - panelWidth}, Case{200, 5}}) {
        host.touchDown(overPoint(c.point));
        EXPECT_EQ(chart->selectedIndex(), c.point);
        ASSERT_NE(chart->floatPanel(), nullptr);
        EXPECT_FALSE(chart->floatPanel()->isHidden());
        EXPECT_FLOAT_EQ(float(chart->floatPanel()->frame().x), float(c.panelX)) << c.point;
        EXPECT_EQ(chart->floatPanel()->items()[0]->value,
            engine().security().stk_minute->mins[c.point].getTimeString());
        host.touchUp(overPoint(c.point));
    }
    // The cross through point 200: vertical at its x, horizontal at the price's y (1040 of
    // 950-1050 in the 210-point pane).
    const auto& cross = chart->crossView().segments();
    ASSERT_EQ(cross.size(), 3u);
    EXPECT_FLOAT_EQ(float(cross[0].from.x), float(1 + 200 * 318.0 / 241));
    EXPECT_EQ(cross[2].from.y, 21);

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("minute-view-cursor");
}

TEST_F(MinuteCursorTest, MovingTheCursorRedrawsOnlyTheOverlay)
{
    host.touchDown(overPoint(30));
    host.render();
    const int passes = chart->passes;
    for (int i = 31; i < 40; ++i) {
        host.touchMove(overPoint(i));
        host.render();
    }
    EXPECT_EQ(chart->selectedIndex(), 39);
    EXPECT_EQ(chart->passes, passes);
}

TEST_F(MinuteCursorTest, TouchRightOfTheLastPointHidesTheCursor)
{
    holdDay(100, 1040, 980, 10);
    chart->responseMinute(0);
    host.touchDown(overPoint(50));
    EXPECT_TRUE(chart->getFloatPannelStatus());
    host.touchMove(overPoint(150));
    EXPECT_TRUE(chart->floatPanel()->isHidden());
    EXPECT_TRUE(chart->crossView().segments().empty());
    EXPECT_FALSE(chart->getFloatPannelStatus());
}

// Lift at 0, touch again at 1 and lift at 2: the first lift's hide takes the cursor at 3.
TEST_F(MinuteCursorTest, TheFirstLiftsHideTakesTheCursorLiftedAgain)
{
    host.touchDown(overPoint(10));
    host.touchUp(overPoint(10));
    RunLoop::main().advance(1);
    host.touchDown(overPoint(20));
    RunLoop::main().advance(1);
    host.touchUp(overPoint(20));
    RunLoop::main().advance(0.9);
    EXPECT_FALSE(chart->floatPanel()->isHidden());
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(chart->floatPanel()->isHidden());
    EXPECT_TRUE(chart->crossView().segments().empty());
    EXPECT_TRUE(chart->getFloatPannelStatus());  // the selection stays until reset
    chart->reset();
    EXPECT_FALSE(chart->getFloatPannelStatus());
}

TEST_F(MinuteCursorTest, HideWhileTheFingerIsDownDoesNothing)
{
    host.touchDown(overPoint(10));
    chart->hideCursor();
    EXPECT_FALSE(chart->floatPanel()->isHidden());
}

TEST_F(MinuteCursorTest, IndexPanelKeepsItsSizeForALaterStock)
{
    EngineInternals::security(engine()).stk_type = 0;
    host.touchDown(overPoint(10));
    host.touchUp(overPoint(10));
    EngineInternals::security(engine()).stk_type = 1;
    host.touchDown(overPoint(20));
    EXPECT_FLOAT_EQ(
        float(chart->floatPanel()->frame().width), float(5.5 * StandardFonts::GetSysFontWidth()));
    EXPECT_FLOAT_EQ(
        float(chart->floatPanel()->frame().height), float(6.5 * StandardFonts::GetSysFontHeight()));
}

// Down at point 100, then moves: each move selects the point under the finger, and a step then
// goes one point the way the finger moved last (a finger that came back to where it was goes on
// to the right); the ends hold.
TEST_F(MinuteCursorTest, AStepFollowsTheDirectionOfTheLatestMove)
{
    host.touchDown(overPoint(100));
    struct Case {
        int moveTo;
        int selectedAfterStep;
    };
    for (const Case& c : {Case{105, 106}, Case{103, 102}, Case{103, 104}}) {
        host.touchMove(overPoint(c.moveTo));
        EXPECT_EQ(chart->calcMoveCurSel(), 241);
        EXPECT_EQ(chart->selectedIndex(), c.selectedAfterStep) << c.moveTo;
    }
    host.touchMove(overPoint(240));
    chart->calcMoveCurSel();
    EXPECT_EQ(chart->selectedIndex(), 241);  // past the last point, and no further
    host.touchMove(overPoint(239));
    chart->calcMoveCurSel();
    EXPECT_EQ(chart->selectedIndex(), 238);
}

// With the panel switched off a touch selects the minute but shows neither panel nor cross.
TEST_F(MinuteCursorTest, APanelSwitchedOffKeepsTheCursorHidden)
{
    chart->switchFloatInfoShow(false);
    host.touchDown(overPoint(10));
    EXPECT_EQ(chart->selectedIndex(), 10);
    ASSERT_NE(chart->floatPanel(), nullptr);
    EXPECT_TRUE(chart->floatPanel()->isHidden());
    EXPECT_TRUE(chart->crossView().segments().empty());
    chart->switchFloatInfoShow(true);
    host.touchMove(overPoint(12));
    EXPECT_FALSE(chart->floatPanel()->isHidden());
    EXPECT_FALSE(chart->crossView().segments().empty());
}
