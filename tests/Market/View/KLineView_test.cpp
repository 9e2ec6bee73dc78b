/*
 * Drives the stock and futures K-line charts through Google Test and checks what they draw. A test
 * puts bars into the shared DataEngine singleton, calls responseKline so the view takes them up,
 * picks an indicator or window, then draws. Drawing goes either to a recording context, whose
 * operations are filtered by position and colour, or to a real surface, whose pixels are probed.
 * Since views read the engine at drawing time as well, the bars have to be in place before the
 * answer, and any later change to the engine shows up in the next drawing.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/KLineView.h"

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "Graphics/TextLayout.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Util/ColorConstant.h"
#include "Market/DataProvider/stockERListItem.h"
#include "quote-server/SampleBars.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Prices are whole hundredths, so 1000 is labelled "10.00" on the price axis.
struct Bar {
    int32_t open, high, low, close;
};

// The surface in paint repeats this size and some tests use 480 and 318 directly, so a change here
// has to be carried over to them.
constexpr Rect kFrame{0, 0, 320, 480};

// Both charts get the same frame and read the same engine, so one call to holdBars feeds either of
// them; each still needs its own responseKline.
class KLineViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        stock = std::make_shared<KLineView>(kFrame, nullptr);
        futures = std::make_shared<FuturesKLineView>(kFrame, nullptr);
    }

    // Day bars dated one day apart, linked to their predecessors.
    static void holdBars(const std::vector<Bar>& prices)
    {
        auto bars = std::make_shared<KLineArray>();
        // The date advances by plain integer addition, so it stays a calendar date for at most 31
        // bars (20200101 to 20200131). The longest list passed here has 15.
        int32_t date = 20200101;
        for (const Bar& p : prices) {
            KLineItem bar;
            bar.ktype = 7;
            bar.date = date++;
            bar.open = p.open, bar.high = p.high, bar.low = p.low, bar.close = p.close;
            bar.vol = 1000;
            bars->push_back(bar);
        }
        // Linking waits until the last bar has been added, because a growing array may move its
        // elements and leave earlier pointers dangling. Starting at 1 leaves the first bar without
        // a predecessor and makes an empty list a no-op.
        for (size_t i = 1; i < bars->size(); ++i)
            (*bars)[i].preKItem = &(*bars)[i - 1];
        // The predecessor pointers lead into this same array, so they hold only as long as the
        // array does. Handing over the shared pointer keeps the bars at their addresses; copying
        // the array would leave the links pointing at the old one.
        EngineInternals::kline(DataEngine::Instance()).stk_kline = bars;
    }

    static std::vector<std::string> textsOf(const RecordingContext& context)
    {
        std::vector<std::string> result;
        for (const auto& op : texts(context))
            result.push_back(op.text);
        return result;
    }

    // The chart and its text strips (which share its coordinates), as the window shows them.
    static void drawChart(KLineChartView& view)
    {
        // No context is passed on: all three calls draw into the one made current by a
        // GraphicsContext::Scope, which the caller must have opened. Their operations therefore
        // land in one recording and are told apart later by their y position.
        view.drawRect(view.bounds());
        view.topStripView().drawRect(view.topStripView().bounds());
        view.bottomStripView().drawRect(view.bottomStripView().bounds());
    }
    static RecordingContext record(KLineChartView& view)
    {
        // The scope is declared after the context so that it is destroyed first and never outlives
        // the context it made current.
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        drawChart(view);
        return context;
    }

    // The chart drawn alone onto a black surface of its size.
    static std::unique_ptr<Surface> paint(KLineChartView& view)
    {
        // One surface pixel stands for one chart unit, so the view's rectangles can be used
        // directly as pixel coordinates. The black fill gives untouched pixels a known value for
        // the colour probes.
        auto surface = std::make_unique<Surface>(320, 480);
        CairoContext context(*surface);
        context.setFillColor(Color::black());
        context.fillRect(kFrame);
        GraphicsContext::Scope scope(context);
        drawChart(view);
        return surface;
    }

    std::shared_ptr<KLineView> stock;
    std::shared_ptr<FuturesKLineView> futures;
};

// The texts drawn in the rows of a pane or strip, top to bottom, with their rectangles.
std::vector<RecordingContext::Operation> techLabels(
    const RecordingContext& context, const Rect& pane)
{
    // Only the top edge of a text's rectangle is tested, with one unit of slack above the pane.
    // The x position is ignored, which is how axis labels standing left of a pane are found by
    // that pane's rectangle. The result keeps drawing order; nothing is sorted.
    std::vector<RecordingContext::Operation> labels;
    for (const auto& op : context.operations(RecordingContext::Kind::Text))
        if (op.rect.y >= pane.y - 1 && op.rect.y < pane.y + pane.height)
            labels.push_back(op);
    return labels;
}

std::vector<std::string> textsIn(const RecordingContext& context, const Rect& area)
{
    std::vector<std::string> result;
    for (const auto& op : techLabels(context, area))
        result.push_back(op.text);
    return result;
}

// The match is exact and ignores alpha, so pixels blended at an antialiased edge do not count as
// the colour.
bool isColour(Surface::Pixel pixel, uint8_t red, uint8_t green, uint8_t blue)
{
    return pixel.red == red && pixel.green == green && pixel.blue == blue;
}

}  // namespace

TEST_F(KLineViewTest, LaysOutStripsAndTwoPanesThatTouch)
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double fontWidth = StandardFonts::GetSysFontWidth();
    EXPECT_EQ(stock->rtTopText().height, fontHeight);
    EXPECT_FLOAT_EQ(stock->rtLeftText().width, static_cast<float>(fontWidth * 4.6));
    EXPECT_EQ(stock->rtKLine().x, stock->rtLeftText().width);
    EXPECT_EQ(stock->rtKLine().y, fontHeight + 1);
    // The lower pane starts exactly where the price pane ends, and the two share their height 7 to
    // 3.
    EXPECT_DOUBLE_EQ(stock->rtTech().y, stock->rtKLine().y + stock->rtKLine().height);
    EXPECT_NEAR(stock->rtKLine().height / stock->rtTech().height, 0.7 / 0.3, 1e-4);
    EXPECT_NEAR(stock->rtBottomText().y + stock->rtBottomText().height, 480, 1e-4);
    // At the initial slot width of 3 the number of bars that fit is the pane width divided by 3,
    // cut to a whole number: a partly visible slot is not counted.
    EXPECT_EQ(
        stock->getNumDraw(), static_cast<int32_t>(static_cast<float>(stock->rtKLine().width) / 3));
}

TEST_F(KLineViewTest, NamesCyclesAndIndicatorsAndNothingForUnknownCodes)
{
    // Code 6 has no name although its neighbours 5 and 7 do, so a range check alone is not enough
    // to accept a code. 0 and 10 probe just outside both ends.
    const std::pair<int32_t, std::string> cycles[] = {{1, "1分钟"}, {2, "5分钟"}, {5, "60分钟"},
        {6, ""}, {7, "日K线"}, {8, "周K线"}, {9, "月K线"}, {0, ""}, {10, ""}};
    for (const auto& [code, name] : cycles) {
        stock->switchCycle(code);
        EXPECT_EQ(stock->getCycleName(), name) << code;
    }
    const std::pair<int32_t, std::string> techs[] = {
        {1, "VOL"}, {7, "W&R"}, {14, "BS"}, {0, ""}, {15, ""}};
    for (const auto& [code, name] : techs) {
        stock->switchKtech(code);
        EXPECT_EQ(stock->getTechName(), name) << code;
    }
}

TEST_F(KLineViewTest, ResetKeepsOrRestoresTheIndicatorAndCycle)
{
    stock->switchKtech(5);
    stock->switchCycle(8);
    // Offset and size are moved away from their initial values so that the return to 0 and 3
    // proves that reset did something.
    stock->setWindow(10, 5);
    stock->reset(false);
    EXPECT_EQ(stock->seltech(), 5);
    EXPECT_EQ(stock->selcycle(), 8);
    EXPECT_EQ(stock->offset(), 0);
    EXPECT_EQ(stock->itemWidth(), 3);
    // With true the indicator and the cycle also go back, to 1 (VOL) and 7 (the day chart); with
    // false only the window was reset.
    stock->reset(true);
    EXPECT_EQ(stock->seltech(), 1);
    EXPECT_EQ(stock->selcycle(), 7);
}

TEST_F(KLineViewTest, AFlatWindowIsWidenedByAHundredthForStocksAndATenthForFutures)
{
    // High equals low, which would leave a range of zero height. Stocks add and subtract 1000 /
    // 100 = 10, giving 990 to 1010; futures use 1000 / 10 = 100, giving 900 to 1100.
    holdBars({{1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}});
    stock->responseKline(nullptr);
    futures->responseKline(nullptr);
    EXPECT_EQ(stock->maxPrice(), 1010);
    EXPECT_EQ(stock->minPrice(), 990);
    EXPECT_EQ(futures->maxPrice(), 1100);
    EXPECT_EQ(futures->minPrice(), 900);

    // The widening is a share of the price, so a price of 0 widens by 0 and the range stays empty
    // at 0 to 0.
    holdBars({{0, 0, 0, 0}});
    stock->responseKline(nullptr);
    EXPECT_EQ(stock->maxPrice(), 0);
    EXPECT_EQ(stock->minPrice(), 0);
}

TEST_F(KLineViewTest, PriceLabelsStepByAFifthOfTheRange)
{
    // The highest high is 1000 and the lowest low 900, so a fifth of the range is 20 and six
    // labels run from 10.00 down to 9.00 in steps of 0.20.
    holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}});
    stock->responseKline(nullptr);
    const std::vector<std::string> expected = {"10.00", "9.80", "9.60", "9.40", "9.20", "9.00"};
    EXPECT_EQ(textsIn(record(*stock), stock->rtKLine()), expected);
}

TEST_F(KLineViewTest, WithoutBarsOnlyTheFrameIsDrawn)
{
    // Bars are loaded first so that the empty drawing is the work of clearViewData, which also
    // drops the series held by the engine and not just the view's own state.
    holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}});
    stock->responseKline(nullptr);
    stock->clearViewData();
    EXPECT_EQ(DataEngine::Instance().kline().stk_kline, nullptr);
    const RecordingContext context = record(*stock);
    EXPECT_TRUE(texts(context).empty());
    EXPECT_TRUE(context.operations(RecordingContext::Kind::FillPath).empty());
    EXPECT_FALSE(context.operations(RecordingContext::Kind::StrokePath).empty());
}

// A rising body is an outline `m_ksize` wide, a falling one a filled body one point wider.
TEST_F(KLineViewTest, RisingBodiesAreOutlinedAndFallingOnesFilledOnePointWider)
{
    holdBars({{900, 1000, 800, 980}, {980, 1000, 800, 820}});
    stock->setWindow(0, 5);
    stock->responseKline(nullptr);
    // The averages are dropped after responseKline so that nothing done for the answer can bring
    // them back before painting.
    EngineInternals::kline(DataEngine::Instance())
        .m_ma.reset();  // no average line across the probed row
    const auto surface = paint(*stock);
    surface->writePng(testing::TempDir() + "kline_bodies.png");

    const KLineWindow& window = stock->window();
    const auto paneLeft = static_cast<int32_t>(stock->rtKLine().x);
    // A row within both bodies (900 to 980 and 980 to 820).
    const auto probeRow = static_cast<int32_t>(
        Util::mappingAsixYValue(1000, 800, 940, static_cast<float>(stock->rtKLine().y + 1),
            static_cast<float>(stock->rtKLine().y + stock->rtKLine().height - 1)));
    // Collects, from left to right, the columns of bar k that have exactly the given colour on the
    // probed row. The scan goes two pixels beyond the slot on both sides, so a body that is too
    // wide is noticed and not cut off at the slot's edge.
    const auto columnsIn = [&](int32_t k, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<int32_t> columns;
        const int32_t left = window.slotLeft(k, paneLeft, stock->itemWidth());
        for (int32_t x = left - 2; x < left + stock->itemWidth() + 2; ++x)
            if (isColour(surface->pixel(x, probeRow), r, g, b))
                columns.push_back(x);
        return columns;
    };
    // Rising bodies are pure red. Two coloured columns whose distance, both ends included, is 5
    // mean outline sides such as x and x + 4 with three empty columns between them.
    const std::vector<int32_t> rising = columnsIn(0, 255, 0, 0);
    ASSERT_EQ(rising.size(), 2u);  // the two sides of the outline, the inside left empty
    EXPECT_EQ(rising.back() - rising.front() + 1, 5);
    const std::vector<int32_t> falling = columnsIn(1, 0, 255, 255);
    // Six columns that also span six leave no room for a gap, so the falling body is solid.
    ASSERT_EQ(falling.size(), 6u);
    EXPECT_EQ(falling.back() - falling.front() + 1, 6);
}

TEST_F(KLineViewTest, TheExRightsTrianglePointsByMode)
{
    // Three probes per direction: the tip, one corner on the base, and a corner that must stay
    // empty. A triangle pointing another way misses at least one of them.
    struct Case {
        int32_t mode;
        Point apex, baseCorner, emptyCorner;
    };
    const Case cases[] = {
        {0, {1, 8}, {14, 1}, {1, 1}},   // left
        {1, {14, 8}, {1, 1}, {14, 1}},  // right
        {2, {8, 1}, {1, 14}, {1, 1}},   // up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Surface surface(16, 16);
        CairoContext context(surface);
        KLineView::drawExRightTag(context, {0, 0, 16, 16}, c.mode, Color::white());
        // The drawing is white, so one channel is enough, and the threshold of 128 accepts edge
        // pixels that antialiasing covers only in part.
        const auto lit = [&](Point p) { return surface.pixel(int(p.x), int(p.y)).red > 128; };
        EXPECT_TRUE(lit(c.apex));
        EXPECT_TRUE(lit(c.baseCorner));
        EXPECT_FALSE(lit(c.emptyCorner));
    }
    // An unknown mode must draw nothing. The centre lies inside all three triangles above, so
    // alpha 0 there on a fresh surface rules out a fallback to any of them.
    Surface surface(16, 16);
    CairoContext context(surface);
    KLineView::drawExRightTag(context, {0, 0, 16, 16}, 3, Color::white());
    EXPECT_EQ(surface.pixel(8, 8).alpha, 0);
}

// Bars scrolled out of sight are adjusted too: the indicators read every bar. Records held for
// another security adjust none.
TEST_F(KLineViewTest, AKLineAnswerAdjustsEveryBarWhileScrolledBack)
{
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::setKind(engine, 1);
    EngineInternals::marks(engine).stockERType = 0;
    auto record = std::make_shared<stockERListItem>();
    // The record is dated after each of the bars, which start in 2020, so it applies to the whole
    // series. Its multiplier of 5000 halves a price: 1000 becomes 500.
    record->date = 20300101;
    record->mutiplier = 5000;
    EngineInternals::marks(engine).stockERList = {record};
    // The records count only while their owner matches this code, which is why the second case
    // below leaves the prices alone.
    EngineInternals::kline(engine).klineCode = "SH600000";
    struct Case {
        const char* recordsOf;
        int32_t close, highest;
    };
    // Adjusted closes of 500 form a flat window, widened by a hundredth to 505. With the other
    // security's records the closes stay 1000 and the top is 1010.
    for (const Case& c : {Case{"SH600000", 500, 505}, Case{"SH600519", 1000, 1010}}) {
        EngineInternals::holdAsOf(EngineInternals::marks(engine).exRightsOwner, c.recordsOf);
        std::vector<Bar> prices(10, Bar{1000, 1000, 1000, 1000});
        // Fresh bars are held for each case because the adjustment is written into the bars
        // themselves; reused ones would carry the first case's closes into the second.
        holdBars(prices);
        // An offset of 5 out of ten bars leaves some of them outside the window, and the loop
        // below still expects an adjusted close on each one.
        stock->setWindow(5, 1);
        stock->responseKline(nullptr);
        for (const KLineItem& bar : *engine.kline().stk_kline)
            EXPECT_EQ(bar.erclose, c.close) << c.recordsOf;
        EXPECT_EQ(stock->maxPrice(), c.highest) << c.recordsOf;
    }
}

TEST_F(KLineViewTest, NineDigitVolumesAreLabelledInTensWithTheUnitAtThreeQuartersDown)
{
    struct Case {
        int32_t volume;
        std::vector<std::string> labels;
    };
    // With nine digits the labels are divided by ten and cut: 123456789 gives 12345678, and half
    // of that is 6172839. The unit "X10" then takes the place of the bottom "0", which the
    // eight-digit case still shows.
    const Case cases[] = {
        // Cut from the whole number, not from its nearest float (123456792).
        {123456789, {"12345678", "6172839", "X10"}},
        {12345678, {"12345678", "6172839", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // The volume is changed after holdBars but before responseKline, so the range is worked
        // out from it. The first bar keeps 1000 and cannot be the maximum.
        holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}});
        (*DataEngine::Instance().kline().stk_kline)[1].vol = c.volume;
        stock->responseKline(nullptr);
        const auto labels = techLabels(record(*stock), stock->rtTech());
        std::vector<std::string> texts;
        for (const auto& label : labels)
            texts.push_back(label.text);
        EXPECT_EQ(texts, c.labels);
        const Rect& pane = stock->rtTech();
        const double unitRow =
            pane.y + pane.height - pane.height / 4 - StandardFonts::GetSysFontHeight() / 2;
        // 99999999 is the largest volume with eight digits; only above it is the last label the
        // unit. Its row is centred a quarter of the pane's height above the bottom, hence the half
        // font height taken off.
        if (c.volume > 99999999) {
            // The text box is centred in the label's rectangle.
            EXPECT_NEAR(labels.back().rect.y, unitRow, 1);
        }
    }
}

// Every scale label, as wide as the numbers get, lies inside the axis strip and clear of the
// line at the panes' left edge (half a pixel wide on either side of it): none touches the chart.
// A strip too narrow for a label gets it whole in a smaller type, never cut to another number.
TEST_F(KLineViewTest, ScaleLabelsOfEightDigitsStayClearOfTheChart)
{
    // Lays the chart out as the landscape pages do.
    struct LaidOutChart : KLineView {
        using KLineView::KLineView;
        using KLineView::setLayout;
    };
    struct Case {
        int32_t tech;
        int32_t volume;
        double stripWidth;  // 0: the view's own
        std::vector<std::string> labels;
    };
    // VOL halves whole numbers and cuts: 38940543 / 2 gives 19470271. BOLL goes through floats,
    // which lie 4 apart at this size, so the top reads 38940544, and the middle between that and
    // 1000 is 19470772.
    const Case cases[] = {
        {KLineChartView::VOL, 38940543, 0, {"38940543", "19470271", "0"}},
        {KLineChartView::VOL, 999999999, 0, {"99999999", "49999999", "X10"}},
        {KLineChartView::BOLL, 38940543, 0, {"38940544", "19470772", "1000.00"}},
        {KLineChartView::VOL, 38940543, 50, {"38940543", "19470271", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tech << " " << c.volume << " " << c.stripWidth);
        holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}});
        (*DataEngine::Instance().kline().stk_kline)[1].vol = c.volume;
        // This local chart hides the fixture's stock on purpose of the layout change: a narrowed
        // strip stays with its chart and does not reach the next case.
        const auto stock = std::make_shared<LaidOutChart>(kFrame, nullptr);
        stock->responseKline(nullptr);
        stock->switchKtech(c.tech);
        if (c.stripWidth > 0) {
            KLineChartView::Layout layout{stock->rtTopText(), stock->rtLeftText(),
                stock->rtBottomText(), stock->rtKLine(), stock->rtTech()};
            // What the strip loses, the panes gain: they start further left by the shift and grow
            // by the same amount, so their right edge stays put. A strip of 60, for instance,
            // would give a shift of 10.
            const double shift = layout.left.width - c.stripWidth;
            layout.left.width -= shift;
            for (Rect* pane : {&layout.price, &layout.tech}) {
                pane->x -= shift;
                pane->width += shift;
            }
            stock->setLayout(layout);
        }
        const Rect& strip = stock->rtLeftText();
        const RecordingContext context = record(*stock);
        // The lower pane's labels are collected first and the price pane's appended after them;
        // the text comparison at the end of the loop depends on this order.
        std::vector<RecordingContext::Operation> labels = techLabels(context, stock->rtTech());
        // The upper bound stops one unit short of the lower pane because techLabels already
        // accepts texts in that unit; without it such a label would be listed twice.
        for (const auto& op : context.operations(RecordingContext::Kind::Text))
            if (op.rect.y >= stock->rtKLine().y - 1 && op.rect.y < stock->rtTech().y - 1)
                labels.push_back(op);  // the price pane's
        std::vector<std::string> texts;
        for (const auto& label : labels) {
            texts.push_back(label.text);
            if (label.text.starts_with("X"))
                continue;  // the unit, centred in the strip
            // Measuring with the label's own font gives the true width of a label set in smaller
            // type. As the text is right-aligned, its left edge is the rectangle's right edge
            // minus this width.
            const double width = TextLayout::measure(label.text, label.font, 1000).width;
            const double right = label.rect.x + label.rect.width;
            EXPECT_EQ(label.alignment, TextAlignment::Right) << label.text;
            EXPECT_GE(right - width, strip.x) << label.text;
            EXPECT_LE(right, stock->rtTech().x - 1) << label.text;
        }
        // Cuts off the price pane's labels, which were checked for position only. If the lower
        // pane drew too few, price labels would move up into their place and the comparison would
        // fail.
        texts.resize(c.labels.size());
        EXPECT_EQ(texts, c.labels);
    }
}

TEST_F(KLineViewTest, IndicatorsOnAFixedScaleAlwaysShowTheirLabelsAndEmptyRangesShowNone)
{
    holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}, {930, 940, 910, 935}});
    stock->responseKline(nullptr);
    // These two scales are not taken from the data, so three bars are enough for the full set of
    // labels from 100 down to 0.
    for (int32_t tech : {KLineChartView::KDJ, KLineChartView::RSI}) {
        stock->switchKtech(tech);
        std::vector<std::string> texts;
        for (const auto& label : techLabels(record(*stock), stock->rtTech()))
            texts.push_back(label.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"100.00", "50.00", "0.00"})) << tech;
    }
    // An indicator without results covers no window.
    EngineInternals::kline(DataEngine::Instance()).m_cci.reset();
    // Switching the indicator does not compute it again, so the results removed above stay missing
    // and the pane gets no labels.
    stock->switchKtech(KLineChartView::CCI);
    EXPECT_TRUE(techLabels(record(*stock), stock->rtTech()).empty());
}

// Day, week and five-minute charts with each indicator of the lower pane, saved for a look; each
// draws something in the indicator pane.
TEST_F(KLineViewTest, EachCycleDrawsEachIndicatorPane)
{
    const std::pair<int32_t, const char*> cycles[] = {{7, "day"}, {8, "week"}, {2, "min5"}};
    for (const auto& [cycle, name] : cycles) {
        // The five-minute chart, cycle 2, is fed sample bars made for code 1; day and week charts
        // pass their own code.
        EngineInternals::kline(DataEngine::Instance()).stk_kline =
            sampleBars(150, cycle == 2 ? 1 : cycle);
        stock->switchCycle(cycle);
        stock->setWindow(0, 1);
        stock->responseKline(nullptr);
        // Stepping through the indicators by number relies on the values from VOL to DMA being
        // consecutive.
        for (int32_t tech = KLineChartView::VOL; tech <= KLineChartView::DMA; ++tech) {
            SCOPED_TRACE(testing::Message() << name << " " << tech);
            stock->switchKtech(tech);
            const auto surface = paint(*stock);
            surface->writePng(
                testing::TempDir() + "kline_" + name + "_" + std::to_string(tech) + ".png");
            const Rect& pane = stock->rtTech();
            // Counts bright pixels two units inside the pane, which keeps the frame out of the
            // count. Red plus green must exceed 200: a cyan pixel (0, 255, 255) counts, while
            // black and pure blue do not.
            int lit = 0;
            for (int y = static_cast<int>(pane.y) + 2;
                 y < static_cast<int>(pane.y + pane.height) - 2; ++y)
                for (int x = static_cast<int>(pane.x) + 2; x < 318; ++x)
                    lit += surface->pixel(x, y).red + surface->pixel(x, y).green > 200 ? 1 : 0;
            EXPECT_GT(lit, 50);
        }
    }
}

TEST_F(KLineViewTest, TheStripsShowTheNewestAveragesAndTheDatesAtBothEnds)
{
    // Three flat bars are fewer than any of the four averaging periods, yet each average is shown
    // and equals the price. The dates at the ends appear as the last six digits, 20200101 becoming
    // 200101.
    holdBars({{1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}});
    stock->responseKline(nullptr);
    const RecordingContext context = record(*stock);
    EXPECT_EQ(textsIn(context, stock->rtTopText()),
        (std::vector<std::string>{"5:10.00", "10:10.00", "20:10.00", "30:10.00"}));
    EXPECT_EQ(
        textsIn(context, stock->rtBottomText()), (std::vector<std::string>{"200101", "200103"}));

    // With two bars the bottom strip draws no dates at all.
    holdBars({{1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}});
    stock->responseKline(nullptr);
    EXPECT_TRUE(textsIn(record(*stock), stock->rtBottomText()).empty());
}

// A line reaching the top of the range breaks on both sides of its bar.
TEST_F(KLineViewTest, AnAverageAtTheTopOfTheRangeLosesItsSegmentsIntoAndOutOfThatBar)
{
    // Closes are 950 for bars 0 to 5, 1000 for bars 6 to 10, then 950 again. The 5-bar average is
    // 990 at bar 9, reaches 1000 at bar 10 alone and falls back to 990 at bar 11. Since 1000 is
    // also the highest high, only bar 10 touches the top.
    std::vector<Bar> prices;
    for (int32_t close :
        {950, 950, 950, 950, 950, 950, 1000, 1000, 1000, 1000, 1000, 950, 950, 950, 950})
        prices.push_back({close, 1000, 900, close});
    holdBars(prices);
    stock->responseKline(nullptr);
    const RecordingContext context = record(*stock);

    // The 5-bar line's segment ends in the price pane, by the bar each ends on.
    std::vector<int32_t> segmentEnds;
    // Gathers the line ends since the last BeginPath and keeps them only if the path is then
    // stroked in the 5-bar line's yellow. Ends in the lower pane are dropped, and dividing by the
    // slot width turns x into a slot number.
    std::vector<Point> path;
    for (const auto& op : context.operations()) {
        if (op.kind == RecordingContext::Kind::BeginPath)
            path.clear();
        else if (op.kind == RecordingContext::Kind::LineTo)
            path.push_back(op.points.front());
        else if (op.kind == RecordingContext::Kind::StrokePath && op.color == Color{1, 1, 0, 1})
            for (const Point& end : path)
                if (end.y < stock->rtTech().y)
                    segmentEnds.push_back(
                        static_cast<int32_t>(end.x - stock->rtKLine().x) / stock->itemWidth());
    }
    const KLineWindow& window = stock->window();
    // Slot numbers equal bar numbers only while the window starts at bar 0.
    ASSERT_EQ(window.first, 0);
    std::vector<int32_t> expected;
    // Bar 0 has no segment leading to it. The segments ending on 10 and 11 are the ones into and
    // out of the bar at the top.
    for (int32_t bar = 1; bar < 15; ++bar)
        if (bar != 10 && bar != 11)
            expected.push_back(bar);
    EXPECT_EQ(segmentEnds, expected);
}

TEST_F(KLineViewTest, TheFuturesTopStripShowsTheQuoteInThirdsWhileNoCursorIsHeld)
{
    holdBars({{1000, 1010, 990, 1005}, {1005, 1020, 1000, 1010}, {1010, 1030, 1000, 1020}});
    futures->responseKline(nullptr);
    // Bars alone do not fill the futures top strip; with no contract opened and no quote held it
    // stays empty.
    EXPECT_TRUE(textsIn(record(*futures), futures->rtTopText()).empty());

    // The contract is opened under the same code the quote is then held for, as the strip draws a
    // quote only for the contract on show.
    DataEngine::Instance().openFuturesContract("SCRB2501", "螺纹钢2501");
    HeldSecurity::holdDynamic(
        DataEngine::Instance(), "SCRB2501", std::make_shared<SecurityDynamic>());
    const auto strip = techLabels(record(*futures), futures->rtTopText());
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[0].alignment, TextAlignment::Left);
    EXPECT_EQ(strip[1].alignment, TextAlignment::Center);
    EXPECT_EQ(strip[2].alignment, TextAlignment::Right);
    EXPECT_LT(strip[0].rect.x, strip[1].rect.x);
    EXPECT_LT(strip[1].rect.x, strip[2].rect.x);
}

// The quote held for the contract shown before is never drawn over the contract shown now:
// the strip stays empty until the contract's own quote comes.
TEST_F(KLineViewTest, TheFuturesTopStripDrawsNoQuoteOfAnotherContract)
{
    DataEngine& engine = DataEngine::Instance();
    holdBars({{1000, 1010, 990, 1005}, {1005, 1020, 1000, 1010}, {1010, 1030, 1000, 1020}});
    futures->responseKline(nullptr);
    auto quoteOfBefore = std::make_shared<SecurityDynamic>();
    quoteOfBefore->newprice = 3712;
    engine.openFuturesContract("SCRB2410", "螺纹钢2410");
    HeldSecurity::holdDynamic(engine, "SCRB2410", quoteOfBefore);
    const std::vector<std::string> drawnBefore = textsIn(record(*futures), futures->rtTopText());
    // Shows that the strip does draw this quote while its contract is open, so the emptiness
    // checked later comes from changing the contract.
    ASSERT_EQ(drawnBefore.size(), 3u);
    EXPECT_EQ(drawnBefore[0], quoteOfBefore->getNewPriceString());

    engine.openFuturesContract("SCRB2501", "螺纹钢2501");
    EXPECT_TRUE(textsIn(record(*futures), futures->rtTopText()).empty())
        << "SCRB2410's quote is not SCRB2501's";
}

TEST_F(KLineViewTest, BarsReplacedWithoutAnAnswerAreNotReadPast)
{
    EngineInternals::kline(DataEngine::Instance()).stk_kline = sampleBars(150);
    stock->responseKline(nullptr);
    EngineInternals::kline(DataEngine::Instance()).stk_kline = sampleBars(3);
    // Recorded for its effect on the view: drawing fits the window, still sized for the 150 bars
    // of the answer, to the three bars now held. The expectations below read that window, so they
    // have to come after it.
    const RecordingContext context = record(*stock);
    EXPECT_EQ(stock->window().bars, 3);
    EXPECT_EQ(stock->getNumCanDraw(), 3);
}

TEST_F(KLineViewTest, BuyAndSellPointsAreLetteredOnlyWhileTheyAreShown)
{
    holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}, {930, 940, 910, 935}});
    // A bar gets a letter only if its item has bs set; p1 then makes it "B", and without p1 it is
    // "S". The item on the middle bar has neither flag set here and must stay unlettered.
    auto& bars = *DataEngine::Instance().kline().stk_kline;
    bars[0].bsitem = std::make_shared<BSItem>();
    bars[0].bsitem->bs = true;
    bars[0].bsitem->p1 = true;
    bars[2].bsitem = std::make_shared<BSItem>();
    bars[2].bsitem->bs = true;
    bars[1].bsitem = std::make_shared<BSItem>();  // no point on this bar
    stock->responseKline(nullptr);
    EXPECT_EQ(textsIn(record(*stock), stock->rtKLine()).size(), 6u);  // the price labels alone

    stock->switchKtech(KLineChartView::BS);
    std::vector<std::string> letters;
    // The price labels lie in the same rows but start further left, in the axis strip. The
    // allowance of 8 keeps the letter of the first bar, whose rectangle may begin slightly before
    // the pane's edge.
    for (const auto& op : techLabels(record(*stock), stock->rtKLine()))
        if (op.rect.x >= stock->rtKLine().x - 8)
            letters.push_back(op.text);
    EXPECT_EQ(letters, (std::vector<std::string>{"B", "S"}));
}

namespace {

// The bars' rectangles added to paths in the indicator pane (the flow histograms).
std::vector<Rect> paneRects(const RecordingContext& context, const Rect& pane)
{
    // A rectangle must lie wholly between the pane's top and bottom, which leaves out those of the
    // price pane above.
    std::vector<Rect> rects;
    for (const auto& op : context.operations(RecordingContext::Kind::AddRect))
        if (op.rect.y >= pane.y && op.rect.y + op.rect.height <= pane.y + pane.height)
            rects.push_back(op.rect);
    return rects;
}

// Each stroke with the line width set last before it.
struct Stroke {
    Color colour;
    double width;
};
std::vector<Stroke> strokes(const RecordingContext& context)
{
    std::vector<Stroke> result;
    // The width carries over from stroke to stroke until it is set again; 1 applies to strokes
    // made before any width was set.
    double width = 1;
    for (const auto& op : context.operations())
        if (op.kind == RecordingContext::Kind::SetLineWidth)
            width = op.values.front();
        else if (op.kind == RecordingContext::Kind::StrokePath)
            result.push_back({op.color, width});
    return result;
}

}  // namespace

TEST_F(KLineViewTest, TheFlowHistogramsZeroLineLetsTheLargerExtremeFillItsSide)
{
    struct Case {
        std::vector<float> values;
        double zeroFraction;  // of the band, from its top
        const char *top, *bottom;
    };
    // The zero line divides the band in the ratio of the two extremes' sizes. For 1, 5, 3 these
    // are 5 and 1, so five sixths lie above zero; for -1, -5, -3 one sixth does. The outer labels
    // still show the signed extremes.
    const Case cases[] = {
        {{1, 5, 3}, 5.0 / 6, "5.00", "1.00"}, {{-1, -5, -3}, 1.0 / 6, "-1.00", "-5.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}, {930, 940, 910, 935}});
        auto& bars = *DataEngine::Instance().kline().stk_kline;
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i].ddxvalue = c.values[i];
        stock->responseKline(nullptr);
        stock->switchKtech(KLineChartView::DDX);
        const RecordingContext context = record(*stock);
        const Rect& pane = stock->rtTech();
        // The band is the pane less one unit at the top and bottom, and the zero fraction applies
        // to that band, not to the whole pane.
        const double top = pane.y + 1, bottom = pane.y + pane.height - 1;
        const double zero = top + c.zeroFraction * (bottom - top);

        const std::vector<Rect> rects = paneRects(context, pane);
        ASSERT_EQ(rects.size(), 3u);
        // Index 1 is the middle bar, because the rectangles are recorded in bar order, one per
        // bar.
        const Rect& extreme = rects[1];  // the bar of the larger extreme spans its whole side
        if (c.values[1] > 0) {
            EXPECT_NEAR(extreme.y + extreme.height, zero, 1.5);
            EXPECT_NEAR(extreme.y, top, 1.5);
        } else {
            EXPECT_NEAR(extreme.y, zero, 1.5);
            EXPECT_NEAR(extreme.y + extreme.height, bottom, 1.5);
        }
        const std::vector<std::string> labels = textsIn(context, pane);
        ASSERT_EQ(labels.size(), 3u);
        // The number is looked for inside the label, so padding around it does not matter.
        EXPECT_NE(labels[0].find(c.top), std::string::npos);
        EXPECT_NE(labels[1].find("0.00"), std::string::npos);
        EXPECT_NE(labels[2].find(c.bottom), std::string::npos);
        paint(*stock)->writePng(testing::TempDir() + "kline_flow_" + c.bottom + ".png");
    }
}

// The flow panes stay empty; the capital line draws only its labels, from the extremes its walk
// starts with.
TEST_F(KLineViewTest, SeriesThatHaveNotArrivedDrawNoLinesInThePane)
{
    // The search for the extremes starts with a maximum of -99999 and a minimum of 99999. With no
    // values to replace them they are labelled as they stand, upside down, with their midpoint 0
    // between them.
    const std::vector<std::string> capitalLabels{Util::FormatDStr2(-99999, 7, 2),
        Util::FormatDStr2(0, 7, 2), Util::FormatDStr2(99999, 7, 2)};
    struct Case {
        int32_t tech;
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{KLineChartView::DDX, {}}, Case{KLineChartView::DDY, {}},
             Case{KLineChartView::DDZ, {}}, Case{KLineChartView::SUPL, capitalLabels}}) {
        SCOPED_TRACE(c.tech);
        holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}});
        stock->responseKline(nullptr);
        stock->switchKtech(c.tech);
        const RecordingContext context = record(*stock);
        EXPECT_EQ(textsIn(context, stock->rtTech()), c.labels);
        EXPECT_TRUE(paneRects(context, stock->rtTech()).empty());
        const std::vector<Stroke> drawn = strokes(context);
        // This is the colour by which the capital line is recognised in its own test below; no
        // stroke may have it in any of the four cases.
        EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const Stroke& stroke) {
            return stroke.colour == Color{0.961, 0.576, 0, 1};
        }));
    }
}

TEST_F(KLineViewTest, TheFlowLineRangeIsSymmetricAboutZero)
{
    holdBars({{950, 1000, 900, 960}, {960, 990, 920, 930}, {930, 940, 910, 935}});
    auto& bars = *DataEngine::Instance().kline().stk_kline;
    // The largest distance from zero is 3, on the negative side, so the range runs from 3 to -3
    // although the highest value is only 2.
    bars[0].ddzvalue = -3, bars[1].ddzvalue = 2, bars[2].ddzvalue = 1;
    stock->responseKline(nullptr);
    stock->switchKtech(KLineChartView::DDZ);
    const std::vector<std::string> labels = textsIn(record(*stock), stock->rtTech());
    EXPECT_EQ(labels,
        (std::vector<std::string>{
            Util::FormatDStr2(3, 7, 2), Util::FormatDStr2(0, 7, 2), Util::FormatDStr2(-3, 7, 2)}));
}

// Values 10, (gap), 11, 10: the line bridges the gap in two segments; the rise of 1 ticks 1.5
// wide, the fall of 1 ticks 1 wide.
TEST_F(KLineViewTest, TheCapitalLineBridgesGapsAndTicksEachChange)
{
    holdBars(
        {{950, 1000, 900, 960}, {960, 990, 920, 930}, {930, 940, 910, 935}, {935, 945, 925, 940}});
    auto& bars = *DataEngine::Instance().kline().stk_kline;
    // Bar 1 is left unset to form the gap. The line goes from bar 0 straight to bar 2 and then to
    // bar 3.
    bars[0].suplvalue = 10, bars[2].suplvalue = 11, bars[3].suplvalue = 10;
    stock->responseKline(nullptr);
    stock->switchKtech(KLineChartView::SUPL);
    const RecordingContext context = record(*stock);
    std::vector<double> lines, rises, falls;
    // Sorts the strokes by colour: the fixed orange is the line itself, and the rise and fall
    // colours mark the ticks.
    for (const Stroke& stroke : strokes(context)) {
        if (stroke.colour == Color{0.961, 0.576, 0, 1})
            lines.push_back(stroke.width);
        else if (stroke.colour == *ColorConstant::Instance().getColorWith("clrRise"))
            rises.push_back(stroke.width);
        else if (stroke.colour == *ColorConstant::Instance().getColorWith("clrkfall"))
            falls.push_back(stroke.width);
    }
    EXPECT_EQ(lines, (std::vector<double>{1, 1}));
    // Only the last stroke of each colour is checked, since other parts of the chart may have
    // stroked in the same colour before the tick.
    EXPECT_EQ(rises.back(), 1.5);
    EXPECT_EQ(falls.back(), 1);
    EXPECT_EQ(textsIn(context, stock->rtTech()).size(), 3u);
    paint(*stock)->writePng(testing::TempDir() + "kline_capital_line.png");
}
