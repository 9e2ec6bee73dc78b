#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Foundation/RunLoop.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr double kTop = 20;  // below the status bar
constexpr const char* kFund = "OF160105";

}  // namespace

class OpenFundMinuteViewTest : public DrawnViewTest {
protected:
    static DataEngine& engine() { return DataEngine::Instance(); }

    // A fund of four digits with `count` dates, the unit value rising from 1.0000 by `step` and
    // the accumulated value 0.5000 above it, held as the chart's fund's.
    static void holdFund(int count, int32_t step = 10)
    {
        FundState& funds = EngineInternals::funds(engine());
        funds.openfund_code = kFund;
        EngineInternals::holdAsOf(funds.infoOwner, kFund);
        EngineInternals::holdAsOf(funds.trendOwner, kFund);
        EngineInternals::funds(engine()).openfund_static = std::make_shared<OpenFundStatic>();
        EngineInternals::funds(engine()).openfund_static->name = "成长先锋";
        EngineInternals::funds(engine()).openfund_static->type = 2;
        EngineInternals::funds(engine()).openfund_static->bit = 4;
        auto& trend = EngineInternals::funds(engine()).openfundtrendlist;
        trend.clear();
        for (int i = 0; i < count; ++i) {
            auto point = std::make_shared<OpenFundTrendItem>();
            point->date = 20260101 + i;
            point->value = 10000 + step * i;
            point->lastvalue = 15000 + step * i;
            trend.push_back(point);
        }
    }
    // A chart whose value area is `areaWidth` wide.
    void showChart(double areaWidth)
    {
        const double strip = 4.0 * StandardFonts::GetSysFontWidth();
        chart = std::make_shared<OpenFundMinuteView>(
            Rect{0, kTop, strip + areaWidth + 1, 300}, nullptr);
        window->addSubview(chart);
        chart->responseOpenFundTrend(nullptr);
        host.render();
    }
    bool cursorShown() const
    {
        return chart->floatPanel() != nullptr && !chart->floatPanel()->isHidden() &&
            !chart->crossView().segments().empty();
    }

    std::shared_ptr<OpenFundMinuteView> chart;
};

TEST_F(OpenFundMinuteViewTest, RangeRunsFromLowestUnitToHighestAccumulatedValue)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> points;  // unit, accumulated
        int32_t max, min;
    };
    const Case cases[] = {
        {{{10000, 15000}, {9000, 16000}, {11000, 14000}}, 16000, 9000},
        {{{0, 0}, {0, 0}}, 0, 0},                  // nothing counts: flat, not upside down
        {{{0, 0}, {12000, 13000}}, 13000, 12000},  // a point without values does not count
        {{{2000000, 2500000}, {2100000, 2600000}}, 2600000,
            2000000},  // values above the old start values
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<OpenFundTrendItem>> trend;
        for (const auto& [unit, accumulated] : c.points) {
            trend.push_back(std::make_shared<OpenFundTrendItem>());
            trend.back()->value = unit;
            trend.back()->lastvalue = accumulated;
        }
        int32_t max = -1, min = -1;
        OpenFundMinuteView::getMaxMinPriceValue(trend, max, min);
        EXPECT_EQ(max, c.max) << c.points.size() << " " << c.points[0].first;
        EXPECT_EQ(min, c.min) << c.points.size() << " " << c.points[0].first;
    }
}

TEST_F(OpenFundMinuteViewTest, TouchSelectsThePointDrawnUnderTheFinger)
{
    holdFund(120);
    showChart(240);
    const double left = chart->rtMin().x;
    ASSERT_DOUBLE_EQ(chart->rtMin().width, 240);
    struct Case {
        double offset;
        int point;
    };
    // Points stand 2 pixels apart; the extra column right of the area still selects the last.
    for (const Case& c : {Case{120, 59}, Case{1, 0}, Case{240, 119}, Case{240.5, 119}}) {
        host.touchDown({left + c.offset, kTop + 100});
        EXPECT_EQ(chart->selectedIndex(), c.point) << c.offset;
        host.touchUp({left + c.offset, kTop + 100});
    }
    host.touchDown({left + 120, kTop + 100});
    ASSERT_TRUE(cursorShown());
    EXPECT_DOUBLE_EQ(chart->crossView().segments()[0].from.x, left + 118);
    // Left of the area (over the strip) selects nothing.
    host.touchMove({left - 10, kTop + 100});
    EXPECT_EQ(chart->selectedIndex(), -1);
    EXPECT_FALSE(cursorShown());
}

TEST_F(OpenFundMinuteViewTest, PanelCoversTheUpperHalfOfTheStrip)
{
    holdFund(120);
    showChart(240);
    host.touchDown({chart->rtMin().x + 200, kTop + 100});
    ASSERT_NE(chart->floatPanel(), nullptr);
    const Rect strip = chart->rtLeftText();
    EXPECT_EQ(chart->floatPanel()->frame(),
        (Rect{strip.x, strip.y, strip.width, float(chart->rtMin().height * 0.5 + 1)}));
    const auto& items = chart->floatPanel()->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->value, "20260200");  // point 99: the dates are numbered, not calendar days
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("open-fund-trend");
}

TEST_F(OpenFundMinuteViewTest, OnePointDrawsNoLinesAndNoDates)
{
    holdFund(1);
    showChart(240);
    const RecordingContext drawn = record(*chart);
    // Only the five labels; no date under the chart.
    EXPECT_EQ(texts(drawn).size(), 5u);
    size_t longestPath = 0;
    for (const auto& operation : drawn.operations()) {
        longestPath = std::max(longestPath, operation.points.size());
    }
    EXPECT_LE(longestPath, 2u);  // grid segments only
    host.touchDown({chart->rtMin().x + 200, kTop + 100});
    EXPECT_EQ(chart->selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(chart->crossView().segments()[0].from.x, chart->rtMin().x);
}

// The record and the trend are drawn only while both are the chart's fund's: after a quick walk
// the engine may hold those of the fund left.
TEST_F(OpenFundMinuteViewTest, AnotherFundsRecordOrTrendIsNotDrawn)
{
    for (RecordOwner FundState::*owner : {&FundState::infoOwner, &FundState::trendOwner}) {
        holdFund(30, 100);
        EngineInternals::holdAsOf(EngineInternals::funds(engine()).*owner, "OF519001");
        showChart(240);
        EXPECT_TRUE(texts(record(*chart)).empty());
        EXPECT_EQ(chart->getTitle(),
            owner == &FundState::infoOwner ? std::nullopt : std::optional<std::string>("成长先锋"));
    }
}

TEST_F(OpenFundMinuteViewTest, LabelsAndDatesReadTheFund)
{
    holdFund(30, 100);
    showChart(240);
    const auto drawn = texts(record(*chart));
    ASSERT_EQ(drawn.size(), 7u);
    // 1.0000 to 1.5000 + 29 steps of 0.0100: 1.0000 .. 1.7900, quarters of 0.1975.
    std::vector<std::string> labels;
    for (size_t i = 0; i < 5; ++i) {
        labels.push_back(drawn[i].text);
    }
    EXPECT_EQ(labels,
        (std::vector<std::string>{Util::FormatPrice(17900, 7, 4), Util::FormatPrice(15925, 7, 4),
            Util::FormatPrice(13950, 7, 4), Util::FormatPrice(11975, 7, 4),
            Util::FormatPrice(10000, 7, 4)}));
    EXPECT_EQ(drawn[5].text, "20260101");
    EXPECT_EQ(drawn[6].text, "20260130");
    EXPECT_EQ(drawn[6].alignment, TextAlignment::Right);
}

TEST_F(OpenFundMinuteViewTest, WithoutRecordsOnlyTheGridAndTheRangeStays)
{
    holdFund(30, 100);
    showChart(240);
    chart->clearViewData();
    EXPECT_EQ(engine().funds().openfund_static, nullptr);
    EXPECT_TRUE(engine().funds().openfundtrendlist.empty());
    EXPECT_TRUE(texts(record(*chart)).empty());
    chart->responseOpenFundTrend(nullptr);
    EXPECT_EQ(chart->prciemaxvalue(), 17900);
    EXPECT_EQ(chart->getTitle(), std::nullopt);
}

// Lift at 0, touch again at 1 and lift at 2: the first lift's hide takes the cursor at 3.
TEST_F(OpenFundMinuteViewTest, TheFirstLiftsHideTakesTheCursorLiftedAgain)
{
    holdFund(120);
    showChart(240);
    const Point at{chart->rtMin().x + 50, kTop + 100};
    host.touchDown(at);
    host.touchUp(at);
    RunLoop::main().advance(1);
    host.touchDown(at);
    RunLoop::main().advance(1);
    host.touchUp(at);
    RunLoop::main().advance(0.9);
    EXPECT_TRUE(cursorShown());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(cursorShown());
}

// 120 points 2 pixels apart: steps go one point the way the finger moved last, down to -1.
TEST_F(OpenFundMinuteViewTest, AStepFollowsTheDirectionOfTheLatestMove)
{
    holdFund(120);
    showChart(240);
    const double left = chart->rtMin().x;
    host.touchDown({left + 5, kTop + 100});
    ASSERT_EQ(chart->selectedIndex(), 2);
    host.touchMove({left + 21, kTop + 100});
    EXPECT_EQ(chart->calcMoveCurSel(), 120);
    EXPECT_EQ(chart->selectedIndex(), 11);
    host.touchMove({left + 3, kTop + 100});
    for (int step = 0; step < 3; ++step)
        chart->calcMoveCurSel();
    // The first step went left; the later ones found no move since and went right.
    EXPECT_EQ(chart->selectedIndex(), 2);
    host.touchMove({left + 1, kTop + 100});
    chart->calcMoveCurSel();
    host.touchMove({left, kTop + 100});
    chart->calcMoveCurSel();
    EXPECT_EQ(chart->selectedIndex(), -1);
    chart->calcMoveCurSel();  // no move since: a step goes right
    EXPECT_EQ(chart->selectedIndex(), 0);
}
