#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/View/MinuteViewTest.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "Market/View/LabelPatches.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Util/ColorConstant.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

struct RangeCase {
    const char* name;
    int32_t kind;  // 0 an index
    int32_t close, high, low;
    std::vector<MinuteViewTest::PointValues> points;
    int32_t max, min;
};

const RangeCase kRanges[] = {
    // Index: d = 30 of 2000 is 1.5 per cent, rounded up to 2.
    {"IndexRoundsUpToWholePercent", 0, 2000, 0, 0, {{2030, 2000, 10}, {2010, 1990, 20}}, 2040,
        1960},
    {"FlatIndexTakesTenPercent", 0, 1000, 0, 0, {{1000, 1000, 10}, {1000, 1000, 20}}, 1100, 900},
    {"FlatIndexTruncates", 0, 999, 0, 0, {{999, 999, 10}}, 1098, 899},
    {"StockReachesFartherExtreme", 1, 1000, 1050, 990, {{1020, 1010, 10}}, 1050, 950},
    {"UntradedStockTakesTenPercent", 1, 1000, 1000, 1000, {{1000, 1000, 0}}, 1100, 900},
};

// Up/down counts held as the index's, by default the one shown.
void holdUpDownCounts(
    std::vector<int32_t> values, const std::string& index = MinuteViewTest::kShownCode)
{
    ImportantIndexState& held = EngineInternals::importantIndexes(DataEngine::Instance());
    held.adjsItemList = std::make_shared<ZDJSItem>();
    held.adjsItemList->zdjsData = std::move(values);
    EngineInternals::holdAsOf(held.upDownOwner, index);
}

}  // namespace

class MinuteViewRangeTest : public MinuteViewTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(MinuteViewRangeTest, PriceRangeFollowsTheSecurityKind)
{
    const RangeCase& c = GetParam();
    holdSecurity(c.kind, c.close, c.high, c.low);
    holdPoints(c.points);
    auto view = addChart({0, 0, 320, 300});
    view->responseMinute(0);
    EXPECT_EQ(view->prciemaxvalue(), c.max);
    EXPECT_EQ(view->priceminvalue(), c.min);
}

INSTANTIATE_TEST_SUITE_P(Table, MinuteViewRangeTest, testing::ValuesIn(kRanges),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinuteViewTest, IndexWithoutPreviousCloseKeepsTheRangeItHad)
{
    holdSecurity(0, 2000, 0, 0);
    holdPoints({{2030, 2000, 10}});
    auto view = addChart({0, 0, 320, 300});
    view->reCalcData();
    EngineInternals::security(engine()).stk_minute->closeprice = 0;
    view->reCalcData();
    EXPECT_EQ(view->prciemaxvalue(), 2040);
    EXPECT_EQ(view->priceminvalue(), 1960);
    host.render();  // draws over the old range without dividing by zero
}

TEST_F(MinuteViewTest, MinuteVolumesFillGapsAndRepeatAlike)
{
    holdSecurity(1, 1000, 1000, 1000);
    holdPoints({{0, 0, 100}, {1010, 1005, 0}, {0, 0, 250}, {1020, 0, 250}});
    for (int pass = 0; pass < 2; ++pass) {
        engine().completeMinuteTrend();
        const auto& mins = engine().security().stk_minute->mins;
        std::vector<int32_t> vol, xs, price, ave;
        for (const StkMinuteItem& point : mins) {
            vol.push_back(point.vol);
            xs.push_back(point.xs);
            price.push_back(point.price);
            ave.push_back(point.ave);
        }
        EXPECT_EQ(vol, (std::vector<int32_t>{100, 100, 250, 250})) << "pass " << pass;
        EXPECT_EQ(xs, (std::vector<int32_t>{100, 0, 150, 0})) << "pass " << pass;
        EXPECT_EQ(price, (std::vector<int32_t>{1000, 1010, 1010, 1020})) << "pass " << pass;
        EXPECT_EQ(ave, (std::vector<int32_t>{1000, 1005, 1005, 1005})) << "pass " << pass;
    }
}

// A garbled cumulative volume leaves a minute volume held within 32 bits, not wrapped round.
TEST_F(MinuteViewTest, MinuteVolumeOfGarbledVolumesStaysWithin32Bits)
{
    holdSecurity(1, 1000, 1000, 1000);
    holdPoints({{1000, 1000, -2000000000}, {1000, 1000, 2000000000}});
    engine().completeMinuteTrend();
    const auto& mins = engine().security().stk_minute->mins;
    EXPECT_EQ(mins[0].xs, -2000000000);
    EXPECT_EQ(mins[1].xs, std::numeric_limits<int32_t>::max());
}

TEST_F(MinuteViewTest, VolumeRangeNeverCollapses)
{
    struct Case {
        std::vector<int32_t> cumulative;
        int32_t max, min;
    };
    const Case cases[] = {
        {{0, 0, 0}, 2, 1}, {{5, 5, 5}, 5, 1},
        {{100, 90}, 100, -10},  // a cumulative volume that goes down
    };
    for (const Case& c : cases) {
        holdSecurity(1, 1000, 1000, 1000);
        std::vector<PointValues> points;
        for (int32_t vol : c.cumulative) {
            points.push_back({1000, 1000, vol});
        }
        holdPoints(points);
        engine().completeMinuteTrend();
        int32_t max = 0, min = 0;
        MinuteView::getMaxMinVolValue(engine().security().stk_minute.get(), max, min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
    }
}

TEST_F(MinuteViewTest, PortraitChartDrawsBorderLinesPricesAndBars)
{
    holdSecurity(1, 1000, 1050, 950);
    // Price 1040 and average 980 of the 950-1050 range; the last minute trades the most, the
    // first has no volume of its own.
    holdDay(120, 1040, 980, 10);
    engine().security().stk_minute->mins.front().vol = 0;
    engine().security().stk_minute->mins.back().vol += 500;
    // Below the status bar strip, so the screen's rows are the chart's plus 20.
    auto view = addChart({0, 20, 320, 300});
    view->responseMinute(0);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("minute-view-portrait");

    // The previous close: two 1-wide border lines at 105 and 106 of the 210-point price pane,
    // black rows around them.
    const Surface::Pixel black{0, 0, 0, 255};
    EXPECT_TRUE(pixelNear(screen, 200, 20 + 103, black, 0));
    EXPECT_TRUE(pixelNear(screen, 200, 20 + 105, {37, 37, 37, 255}, 6));
    EXPECT_TRUE(pixelNear(screen, 200, 20 + 106, {25, 25, 25, 255}, 6));
    EXPECT_TRUE(pixelNear(screen, 200, 20 + 107, black, 0));
    // Point 10 at x 1 + 10 x 318 / 241: the 1.2-wide price line at y 21 and the average at
    // y 147, each covering 0.6 of the rows beside its middle.
    EXPECT_TRUE(pixelNear(screen, 14, 20 + 21, {153, 153, 153, 255}, 20));
    EXPECT_TRUE(pixelNear(screen, 14, 20 + 147, {153, 153, 0, 255}, 20));
    EXPECT_TRUE(pixelNear(screen, 14, 20 + 60, black, 0));
    // The highest price's label, left-aligned, stands whole under the pane's top line, which
    // the chart screens' quote bar meets.
    EXPECT_EQ(pixelsIn(screen, {0, 20, 40, 2}, reddish), 0);
    EXPECT_GT(pixelsIn(screen, {0, 20 + 2, 40, 14}, reddish), 20);

    // The largest minute volume reaches one pixel below the volume pane's top (210); the
    // minute without volume has no bar.
    const RecordingContext drawn = record(*view);
    // A bar is a vertical segment down to the base, 299.
    std::vector<std::pair<double, double>> bars;  // x, top
    Point from;
    for (const auto& operation : drawn.operations()) {
        if (operation.kind == RecordingContext::Kind::MoveTo) {
            from = operation.points.back();
        } else if (operation.kind == RecordingContext::Kind::LineTo &&
            from.x == operation.points.back().x) {
            if (operation.points.back().y == 299) {
                bars.push_back({from.x, from.y});
            }
        }
    }
    ASSERT_EQ(bars.size(), 119u);
    EXPECT_NEAR(bars.front().first, 1 + 318.0f / 241, 0.01);
    EXPECT_EQ(bars.back().second, 211);
}

TEST_F(MinuteViewTest, IndexLabelsAreWholeNumbersOnTheUncoveredSide)
{
    holdSecurity(0, 2000, 0, 0);
    holdPoints({{2030, 2000, 10}, {2010, 1990, 300}});
    auto view = addChart({0, 0, 320, 300});
    view->responseMinute(0);
    const RecordingContext drawn = record(*view);
    const auto labels = texts(drawn);
    ASSERT_EQ(labels.size(), 7u);
    std::vector<std::string> words;
    for (const auto& label : labels) {
        words.push_back(label.text);
        // A morning chart: the labels end a gap short of the right edge of the price pane.
        EXPECT_EQ(label.rect.x + label.rect.width, 317);
    }
    EXPECT_EQ(
        words, (std::vector<std::string>{"2040", "2020", "2000", "1980", "1960", "290", "145"}));
}

TEST_F(MinuteViewTest, WithoutDataOnlyTheGridIsDrawn)
{
    auto view = addChart({0, 0, 320, 300});
    holdSecurity(1, 1000, 1050, 950);
    holdDay(10, 1040, 980, 10);
    view->responseMinute(0);
    EngineInternals::security(engine()).securitystaticlist.reset();
    const RecordingContext drawn = record(*view);
    EXPECT_TRUE(texts(drawn).empty());
    EXPECT_TRUE(drawn.operations(RecordingContext::Kind::QuadCurveTo).empty());
}

// A trend left held for another security (its answers carry no code) is none of the shown
// security's: its charts draw the grid alone, no line, bar or label of it.
TEST_F(MinuteViewTest, AnotherSecuritysTrendDrawsTheEmptyChart)
{
    holdSecurity(1, 1000, 1050, 950);
    holdDay(10, 1040, 980, 10);
    const Color priceLine = *ColorConstant::Instance().getColorWith("clrPriceLine");
    const Color averageAndBars = *ColorConstant::Instance().getColorWith("clrPriceAve");
    const auto drawsTrend = [&](const RecordingContext& drawn) {
        return !texts(drawn).empty() ||
            !drawn.operations(RecordingContext::Kind::QuadCurveTo).empty() ||
            std::ranges::any_of(drawn.operations(), [&](const auto& operation) {
                return operation.kind == RecordingContext::Kind::StrokePath &&
                    (operation.color == priceLine || operation.color == averageAndBars);
            });
    };
    const std::shared_ptr<MinuteView> charts[] = {
        addChart({0, 0, 320, 300}),
        std::make_shared<Level2MinView>(Rect{0, 0, 320, 400}, nullptr),
    };
    struct Case {
        std::string shown;
        bool drawn;
    };
    for (const Case& c : {Case{"SZ000001", false}, Case{kShownCode, true}}) {
        HeldSecurity::show(engine(), c.shown);
        EngineInternals::security(engine()).securitystaticlist->code = c.shown;
        for (const auto& chart : charts) {
            chart->responseMinute(0);
            EXPECT_EQ(drawsTrend(record(*chart)), c.drawn) << c.shown;
        }
    }
}

TEST_F(MinuteViewTest, AdvanceDeclineBarsReachTheHalfEdges)
{
    holdSecurity(0, 2000, 0, 0);
    holdDay(5, 2000, 2000, 10);
    holdUpDownCounts({0, 120, 127, -120, -127});
    auto view = addChart({0, 0, 320, 300});
    view->responseMinute(0);
    const RecordingContext drawn = record(*view);
    // The middle half of the price pane runs from 52.5 to 157.5, its middle at 105: 120 stops a
    // pixel inside its top, 127 at the edge; -120 a pixel inside its bottom, -127 at the edge.
    const Color rise = *ColorConstant::Instance().getColorWith("clrRise");
    const Color fall = *ColorConstant::Instance().getColorWith("clrkfall");
    std::vector<double> ends;
    double lastEnd = 0;
    for (const auto& operation : drawn.operations()) {
        if (operation.kind == RecordingContext::Kind::LineTo) {
            lastEnd = operation.points.back().y;
        } else if (operation.kind == RecordingContext::Kind::StrokePath &&
            (operation.color == rise || operation.color == fall)) {
            ends.push_back(lastEnd);
        }
    }
    EXPECT_EQ(ends, (std::vector<double>{53, 52, 156, 157}));
}

// Another index's up/down counts, left held after a walk, draw nothing on the index shown.
TEST_F(MinuteViewTest, AnotherIndexsAdvanceDeclineBarsAreNotDrawn)
{
    holdSecurity(0, 2000, 0, 0);
    holdDay(5, 2000, 2000, 10);
    holdUpDownCounts({0, 120, 127, -120, -127}, "SZ399001");
    auto view = addChart({0, 0, 320, 300});
    view->responseMinute(0);
    const RecordingContext drawn = record(*view);
    const Color rise = *ColorConstant::Instance().getColorWith("clrRise");
    const Color fall = *ColorConstant::Instance().getColorWith("clrkfall");
    EXPECT_TRUE(std::ranges::none_of(drawn.operations(), [&](const auto& operation) {
        return operation.kind == RecordingContext::Kind::StrokePath &&
            (operation.color == rise || operation.color == fall);
    }));
}

// The bars fill the middle half of the price pane, where the labels of the quarter and the
// previous close stand: the bars are drawn last, over the labels.
TEST_F(MinuteViewTest, AdvanceDeclineBarsStandOverTheIndexLabels)
{
    holdSecurity(0, 2000, 0, 0);
    holdDay(200, 2000, 2000, 10);
    holdUpDownCounts(std::vector<int32_t>(200, 100));
    auto view = addChart({0, 0, 320, 300});
    view->responseMinute(0);
    const RecordingContext drawn = record(*view);
    const Color rise = *ColorConstant::Instance().getColorWith("clrRise");
    const auto& operations = drawn.operations();
    std::size_t lastBar = 0;
    for (std::size_t i = 0; i < operations.size(); ++i)
        if (operations[i].kind == RecordingContext::Kind::StrokePath && operations[i].color == rise)
            lastBar = i;
    ASSERT_GT(lastBar, 0u);
    int labels = 0;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const RecordingContext::Operation& text = operations[i];
        if (text.kind != RecordingContext::Kind::Text)
            continue;
        ++labels;
        SCOPED_TRACE(text.text);
        EXPECT_LT(i, lastBar);
    }
    EXPECT_EQ(labels, 7);
}

// The labels stand on no patch of the background, wherever they are and whatever the day's
// line has reached: they hide nothing of the line, the bars or the grid under them. In the
// morning they stand at the right edge, ending a few pixels short of it, clear of the quote
// panel that begins there.
TEST_F(MinuteViewTest, LabelsHideNothingAndKeepClearOfTheRightEdge)
{
    struct Case {
        const char* name;
        int held;
        bool landscape;
    };
    const std::vector<std::string> all{"1050", "1025", "1000", "975", "950", "10", "5"};
    for (const Case& c :
        {Case{"morning", 60, false}, Case{"afternoon", 200, false}, Case{"landscape", 241, true}}) {
        SCOPED_TRACE(c.name);
        holdSecurity(1, 1000, 1050, 950);
        holdDay(c.held, 1040, 980, 10);
        std::shared_ptr<MinuteView> view = c.landscape
            ? std::make_shared<MinuteFullScreenView>(Rect{0, 20, 480, 280}, nullptr)
            : addChart({0, 20, 320, 300});
        view->responseMinute(0);
        const RecordingContext drawn = record(*view);
        ASSERT_EQ(texts(drawn).size(), all.size());
        EXPECT_EQ(labelsOnPatches(drawn), std::vector<std::string>{});
        if (c.held < 120) {
            const double paneRight = view->rtMin().x + view->rtMin().width;
            for (const auto& label : texts(drawn)) {
                EXPECT_EQ(label.alignment, TextAlignment::Right) << label.text;
                EXPECT_LE(label.rect.x + label.rect.width, paneRight - 3) << label.text;
            }
        }
    }
    // A morning chart, for a person to look at.
    holdSecurity(1, 1000, 1050, 950);
    holdDay(60, 1040, 980, 10);
    addChart({0, 20, 320, 300})->responseMinute(0);
    host.render();
    saveScreenshotForReview("minute-view-morning");
}

// The largest minute volume's label over full-height bars: the bars show under its box, in
// the rows below the digits, as right of it.
TEST_F(MinuteViewTest, BarsShowUnderTheVolumeLabel)
{
    holdSecurity(1, 1000, 1050, 950);
    holdDay(200, 1040, 980, 10);
    auto view = addChart({0, 20, 320, 300});
    view->responseMinute(0);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("minute-view-afternoon");
    const auto labels = texts(record(*view));
    const auto volume = std::find_if(
        labels.begin(), labels.end(), [](const auto& label) { return label.text == "10"; });
    ASSERT_NE(volume, labels.end());
    const int left = int(volume->rect.x);
    const int textEnd =
        left + int(Gdip::getDspStringSize("10", StandardFonts::GetSysFont2(15)).width);
    const int bottom = 20 + int(volume->rect.y + volume->rect.height);
    auto barPixels = [&](int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int y = bottom - 2; y < bottom; ++y) {
                const Surface::Pixel pixel = screen.pixel(x, y);
                count += pixel.red > 60 && pixel.green > 60 && pixel.blue < 40 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(barPixels(left + 1, textEnd), 0);
    EXPECT_GT(barPixels(textEnd + 4, textEnd + 30), 20);
}

// The marker stands before the marked minute, and only for the shown security's own mark.
TEST_F(MinuteViewTest, NewsMarkerAnchorsBeforeTheMarkedMinute)
{
    holdSecurity(1, 1000, 1050, 950);
    holdPoints({{1000, 1000, 1}, {1000, 1000, 2}, {1000, 1000, 3}});  // 0930 to 0932
    const std::string shown = kShownCode;
    ScreenNavigator::active().memory().list_infoMine = true;
    auto view = addChart({0, 0, 320, 300});
    const Rect pane{0, 0, 241, 200};  // one point a pixel
    struct Case {
        int32_t markTime;
        std::string markOf;
        Point anchor;
    };
    for (const Case& c :
        {Case{931, shown, {0, 102}}, Case{1500, shown, {2, 102}}, Case{930, shown, {0, 102}},
            Case{0, shown, {0, 0}}, Case{931, "SH600519", {0, 0}}, Case{931, "", {0, 0}}}) {
        EngineInternals::marks(engine()).infoMineTime = c.markTime;
        EngineInternals::holdAsOf(EngineInternals::marks(engine()).infoMineOwner, c.markOf);
        EXPECT_EQ(view->reCalcInfoMineBtnPos(pane), c.anchor) << c.markTime << c.markOf;
    }
}
