#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/FuturesKLineView.h"
#include "support/EngineInternals.h"
#include "Market/View/KLineView.h"

#include "Foundation/RunLoop.h"
#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/ChartCrossView.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Util/ColorConstant.h"
#include "Protocol/MessageType.h"
#include "Socket/ServerInfoList.h"
#include "UIKit/FrameDamage.h"
#include "Util/Util.h"
#include "support/Frames.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace MessageType;

// Counts its drawing passes, so a test tells a cursor move from a redrawn chart.
template <typename Chart> class Counting : public Chart {
public:
    using Chart::Chart;
    void drawRect(const Rect& rect) override
    {
        ++passes;
        Chart::drawRect(rect);
    }
    int passes = 0;
};

struct CursorOwner : KlineViewOperation {
    std::vector<bool> told;
    void hideKlineViewCursor(bool hidden) override { told.push_back(hidden); }
};

class KLineGestureTest : public DrawnViewTest {
protected:
    void TearDown() override
    {
        ClearServerInfo();
        DrawnViewTest::TearDown();
    }
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        auto& engine = DataEngine::Instance();
        // No server: what the charts ask for stays queued, where the tests read it.
        ClearServerInfo();
        engine.leaveSchedulingPhase();
        EngineInternals::security(engine).securitystaticlist = std::make_shared<SecurityStatic>();
        EngineInternals::security(engine).securitystaticlist->code = "SH600000";
        EngineInternals::security(engine).stk_type = 1;
        EngineInternals::kline(engine).klineCode = "SH600000";
        EngineInternals::kline(engine).kline_type = 7;
        stock = std::make_shared<Counting<KLineView>>(Rect{0, 0, 320, 480}, nullptr);
        futures = std::make_shared<FuturesKLineView>(Rect{0, 0, 320, 480}, nullptr);
        window->addSubview(stock);
        stock->attach(&owner);
    }

    // Day bars rising by one a day.
    static void holdBars(int count)
    {
        auto bars = std::make_shared<KLineArray>();
        for (int i = 0; i < count; ++i) {
            KLineItem bar;
            bar.ktype = 7;
            bar.date = 20200101 + i;
            bar.open = bar.low = 1000 + i;
            bar.close = bar.high = 1010 + i;
            bar.vol = 1000;
            bars->push_back(bar);
        }
        for (size_t i = 1; i < bars->size(); ++i)
            (*bars)[i].preKItem = &(*bars)[i - 1];
        EngineInternals::kline(DataEngine::Instance()).stk_kline = bars;
    }

    // The requests queued since the last call: type and count (the last two bytes).
    static std::vector<std::pair<int, int>> sentRequests()
    {
        auto& queue = EngineInternals::requestQueue(DataEngine::Instance());
        std::vector<std::pair<int, int>> sent;
        for (const auto& block : queue) {
            const std::optional<Frame> packet = frameOf(block->data);
            EXPECT_TRUE(packet && packet->body.size() >= 2) << "not one whole request";
            if (!packet || packet->body.size() < 2)
                continue;
            const auto& body = packet->body;
            sent.emplace_back(packet->type, WireFormat::loadLE<uint16_t>(&body[body.size() - 2]));
        }
        DataEngine::Instance().clearRequestQueue(false);
        return sent;
    }

    Point inPane(double x, double y = 100) const
    {
        return {stock->rtKLine().x + x, stock->rtKLine().y + y};
    }

    // The texts a strip draws.
    static std::vector<std::string> stripTexts(UIView& strip)
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        strip.drawRect(strip.bounds());
        std::vector<std::string> texts;
        for (const auto& op : context.operations(RecordingContext::Kind::Text))
            texts.push_back(op.text);
        return texts;
    }
    // A sum of the window's pixels in a rectangle, to tell whether what they show changed.
    static uint64_t pixelSum(const Surface& screen, const Rect& area)
    {
        uint64_t sum = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const Surface::Pixel pixel = screen.pixel(x, y);
                sum = sum * 31 + pixel.red * 65536u + pixel.green * 256u + pixel.blue;
            }
        return sum;
    }

    std::shared_ptr<Counting<KLineView>> stock;
    std::shared_ptr<FuturesKLineView> futures;
    CursorOwner owner;
};

}  // namespace

TEST_F(KLineGestureTest, APinchZoomsOneStepPerFifteenPointsOfSpread)
{
    struct Case {
        double from, to;
        int moves;
        int32_t ksize;
    };
    const Case cases[] = {
        {100, 114, 1, 1},   // below a step
        {100, 115, 1, 3},   // one step
        {100, 145, 45, 7},  // a slow spread adds up
        {145, 100, 45, 1},  // closing the fingers zooms out as far
    };
    for (const Case& c : cases) {
        stock->reset(false);
        if (c.from > c.to)
            stock->setWindow(0, 7);
        host.pinch({200, 150}, c.from, c.to, c.moves);
        EXPECT_EQ(stock->ksize(), c.ksize) << c.from << "->" << c.to;
        EXPECT_EQ(stock->itemWidth(), c.ksize + 2);
    }
}

TEST_F(KLineGestureTest, ZoomStopsAtTheWidestAndNarrowestCandles)
{
    stock->setWindow(0, 13);
    stock->zoomInKLine();
    EXPECT_EQ(stock->ksize(), 13);
    stock->setWindow(0, 1);
    stock->zoomOutKLine();
    EXPECT_EQ(stock->ksize(), 1);
}

// At pitch 8 the pane takes 30 bars; half a screen more is wanted held.
TEST_F(KLineGestureTest, ZoomingOutAsksTheShortfallAndMovesTowardTheNewestBars)
{
    struct Case {
        int32_t offset;
        bool busy;
        std::vector<std::pair<int, int>> sent;
        int32_t offsetAfter;
    };
    const Case cases[] = {
        {0, false, {{kKLine, 5}}, 0},
        {4, false, {{kKLine, 9}}, 0},
        {4, true, {}, 0},
    };
    for (const Case& c : cases) {
        holdBars(40);
        stock->setWindow(c.offset, 8);
        sentRequests();
        EngineInternals::network(DataEngine::Instance()).isbusy = c.busy;
        stock->zoomOutKLine();
        EXPECT_EQ(stock->getNumDraw(), 30);
        EXPECT_EQ(sentRequests(), c.sent) << c.offset << c.busy;
        EXPECT_EQ(stock->offset(), c.offsetAfter) << c.offset;
    }
}

TEST_F(KLineGestureTest, StepsMoveByTheTruncatedAccelerationAndPutTheCursorOnTheEdgeBar)
{
    holdBars(400);
    stock->responseKline(nullptr);
    stock->setAccelerationNum(2.7f);
    stock->drawPrevKline();
    EXPECT_EQ(stock->offset(), 2);
    EXPECT_EQ(stock->selpos(), 0);
    stock->setAccelerationNum(5);
    stock->drawNextKLine();
    EXPECT_EQ(stock->offset(), 0);
    EXPECT_EQ(stock->selpos(), stock->getNumCanDraw() - 1);
    ASSERT_NE(stock->floatPanel(), nullptr);
    EXPECT_FALSE(stock->floatPanel()->isHidden());
}

// 100 bars in 82 slots: at the oldest bar the chart stays and asks for two screens (at most
// 150) of older bars; the futures chart asks for one screen.
TEST_F(KLineGestureTest, AStepBackAtTheOldestBarAsksForOlderBarsAndStays)
{
    holdBars(100);
    stock->responseKline(nullptr);
    const int32_t oldest = 100 - stock->getNumDraw();
    stock->setWindow(oldest, 1);
    sentRequests();
    stock->drawPrevKline();
    EXPECT_EQ(stock->offset(), oldest);
    EXPECT_EQ(sentRequests(), (std::vector<std::pair<int, int>>{{kKLine, 150}}));
    EXPECT_EQ(stock->selpos(), 0);

    EngineInternals::network(DataEngine::Instance()).isbusy =
        false;  // the stock chart's request is answered
    futures->setWindow(oldest, 1);
    futures->drawPrevKline();
    EXPECT_EQ(futures->offset(), oldest);
    EXPECT_EQ(sentRequests(), (std::vector<std::pair<int, int>>{{kKLine, 82}}));
}

TEST_F(KLineGestureTest, NoOlderBarsAreAskedBeyondTheBound)
{
    holdBars(static_cast<int>(KLineState::kMaxHeldBars) - 10);
    stock->responseKline(nullptr);
    sentRequests();
    stock->setWindow(static_cast<int32_t>(KLineState::kMaxHeldBars) - 10 - stock->getNumDraw(), 1);
    stock->drawPrevKline();
    EXPECT_EQ(sentRequests(), (std::vector<std::pair<int, int>>{{kKLine, 10}}));
}

TEST_F(KLineGestureTest, ATouchSelectsTheSlotUnderItAndOffThePanesNothing)
{
    holdBars(400);
    stock->responseKline(nullptr);
    const double below = stock->rtKLine().height + stock->rtTech().height + 2;
    const std::pair<Point, int32_t> cases[] = {
        {inPane(10), 3}, {inPane(0.5), 0}, {inPane(-2), -1}, {inPane(10, below), -1}};
    for (const auto& [point, slot] : cases)
        EXPECT_EQ(stock->caclCurSel(point), slot) << point.x << "," << point.y;

    host.touchDown(inPane(10));
    EXPECT_EQ(stock->selpos(), 3);
    EXPECT_EQ(owner.told, std::vector<bool>{true});
    ASSERT_NE(stock->floatPanel(), nullptr);
    const KLineItem& bar =
        (*DataEngine::Instance().kline().stk_kline)[static_cast<size_t>(stock->window().first + 3)];
    EXPECT_EQ(stock->floatPanel()->items()[0]->value, bar.getDateString());
    EXPECT_EQ(stock->floatPanel()->items()[8]->title, "换");
    host.touchMove(inPane(-2));
    EXPECT_TRUE(stock->floatPanel()->isHidden());
    EXPECT_TRUE(stock->crossView().segments().empty());
    EXPECT_EQ(owner.told, (std::vector<bool>{true, false}));
}

// Scrolled back to the oldest of 20 bars in 82 slots, the shown bars sit at the right.
TEST_F(KLineGestureTest, TheEmptySlotsOfAShortHistorySelectNothing)
{
    holdBars(20);
    stock->responseKline(nullptr);
    stock->setWindow(1, 1);
    const int32_t empty = stock->getNumDraw() - stock->getNumCanDraw();
    EXPECT_EQ(stock->caclCurSel(inPane(3.0 * empty - 1)), -1);
    EXPECT_EQ(stock->caclCurSel(inPane(3.0 * empty + 1)), 0);
}

// Lift at 0, touch again at 1 and lift at 2: the first lift's hide takes the cursor at 3.
TEST_F(KLineGestureTest, TheFirstLiftsHideTakesTheCursorLiftedAgain)
{
    holdBars(400);
    stock->responseKline(nullptr);
    host.touchDown(inPane(10));
    host.touchUp(inPane(10));
    RunLoop::main().advance(1);
    host.touchDown(inPane(30));
    RunLoop::main().advance(1);
    host.touchUp(inPane(30));
    RunLoop::main().advance(0.9);
    EXPECT_FALSE(stock->floatPanel()->isHidden());
    EXPECT_EQ(stock->crossView().segments().size(), 2u);
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(stock->floatPanel()->isHidden());
    EXPECT_TRUE(stock->crossView().segments().empty());
    EXPECT_EQ(stock->selpos(), -1);
    EXPECT_EQ(owner.told.back(), false);
}

// A security without a float panel shows the cross alone, which no lift hides: only a touch
// that selects nothing takes it away.
TEST_F(KLineGestureTest, ACursorWithoutAPanelIsNeverHiddenByALift)
{
    EngineInternals::security(DataEngine::Instance()).stk_type = 5;
    holdBars(400);
    stock->responseKline(nullptr);
    host.tap(inPane(10));
    EXPECT_EQ(stock->floatPanel(), nullptr);
    EXPECT_EQ(stock->crossView().segments().size(), 2u);
    RunLoop::main().advance(10);
    EXPECT_EQ(stock->crossView().segments().size(), 2u);
    EXPECT_NE(stock->selpos(), -1);
    host.tap(inPane(-2));
    EXPECT_TRUE(stock->crossView().segments().empty());
}

// The cross stands at the middle of the bar's pitch and at its close; moving it redraws the
// strip, not the chart.
TEST_F(KLineGestureTest, MovingTheCursorMovesTheCrossWithoutRedrawingTheChart)
{
    holdBars(400);
    stock->responseKline(nullptr);
    host.render();
    const int passes = stock->passes;
    host.touchDown(inPane(10));
    host.touchMove(inPane(40));
    host.render();
    EXPECT_EQ(stock->passes, passes);
    const auto& cross = stock->crossView().segments();
    ASSERT_EQ(cross.size(), 2u);
    const int32_t slot = 13;
    EXPECT_EQ(stock->selpos(), slot);
    EXPECT_EQ(cross[0].from.x, static_cast<int32_t>(stock->rtKLine().x + 3 * slot + 1.5));
    const KLineItem& bar = (*DataEngine::Instance().kline().stk_kline)[static_cast<size_t>(
        stock->window().first + slot)];
    const auto y = static_cast<int32_t>(Util::mappingAsixYValue(
        static_cast<float>(stock->maxPrice()), static_cast<float>(stock->minPrice()),
        static_cast<float>(bar.close), static_cast<float>(stock->rtKLine().y),
        static_cast<float>(stock->rtKLine().y + stock->rtKLine().height)));
    EXPECT_EQ(cross[1].from.y, y);
    saveScreenshotForReview("kline-cursor-panel");
}

TEST_F(KLineGestureTest, TheLevel2ControlChoosesASeriesAndAsksForFiftyValues)
{
    holdBars(100);
    stock->responseKline(nullptr);
    sentRequests();
    stock->ddeAction(4);  // no current security code
    EXPECT_TRUE(sentRequests().empty());
    EngineInternals::security(DataEngine::Instance()).stk_code = "SH600000";
    const std::pair<int, int32_t> cases[] = {{0, KLineChartView::DDX}, {1, KLineChartView::DDY},
        {2, KLineChartView::DDZ}, {3, KLineChartView::SUPL}, {4, KLineChartView::BS}};
    for (const auto& [tag, tech] : cases) {
        stock->ddeAction(tag);
        EXPECT_EQ(stock->seltech(), tech) << tag;
        const auto sent = sentRequests();
        ASSERT_EQ(sent.size(), 1u) << tag;
        EXPECT_EQ(sent[0].second, 50) << tag;
    }
    EXPECT_EQ(DataEngine::Instance().barSeries().requestDate, 0);
    stock->ddeAction(5);
    EXPECT_TRUE(sentRequests().empty());
}

// The pane's text as drawn with the cursor where it is.
std::vector<std::string> adviceShown(KLineChartView& chart)
{
    RecordingContext context;
    GraphicsContext::Scope scope(context);
    chart.drawRect(chart.bounds());
    std::vector<std::string> texts;
    for (const auto& op : context.operations(RecordingContext::Kind::Text))
        if (op.rect.y > chart.rtTech().y && op.rect.y < chart.rtTech().y + chart.rtTech().height)
            texts.push_back(op.text);
    return texts;
}

TEST_F(KLineGestureTest, TheAdviceTextFollowsTheCursorAndStaysOverBarsWithoutAdvice)
{
    holdBars(100);
    auto& bars = *DataEngine::Instance().kline().stk_kline;
    stock->responseKline(nullptr);
    stock->switchKtech(KLineChartView::BS);
    EXPECT_TRUE(adviceShown(*stock).empty());  // the newest bar has none

    auto& advised = bars[static_cast<size_t>(stock->window().first + 3)];
    advised.bsitem = std::make_shared<BSItem>();
    advised.bsitem->bs = true;
    advised.bsitem->p1 = true;
    const std::string advice = advised.bsitem->getBSString();
    ASSERT_FALSE(advice.empty());
    for (const double x : {10.0, 40.0}) {  // onto the advised bar (slot 3), then onto one without
        host.touchDown(inPane(x));
        const std::vector<std::string> texts = adviceShown(*stock);
        ASSERT_FALSE(texts.empty()) << x;
        EXPECT_EQ(texts.front(), advice.substr(0, texts.front().size())) << x;
        host.touchUp(inPane(x));
    }
}

// A drag read as a zoom: over a quarter of the price pane's height, and no more than a sixth of
// its width sideways. Down zooms out, up zooms in; a read gesture starts the next drag there.
TEST_F(KLineGestureTest, AnUpOrDownDragReadsAsAZoom)
{
    holdBars(400);
    stock->responseKline(nullptr);
    const auto rise = static_cast<int32_t>(stock->rtKLine().height / 4);
    const auto drift = static_cast<int32_t>(stock->rtKLine().width / 6);
    struct Case {
        double dx, dy;
        int32_t gesture;
    };
    const Case cases[] = {
        {0, rise + 1.0, KLineChartView::DragZoomOut},
        {double(drift), -rise - 1.0, KLineChartView::DragZoomIn},
        {0, rise + 0.9, KLineChartView::NoDragGesture},  // truncated to the threshold itself
        {drift + 1.0, rise + 1.0, KLineChartView::NoDragGesture},
    };
    for (const Case& c : cases) {
        host.touchDown(inPane(100, 10));
        host.touchMove(inPane(100 + c.dx, 10 + c.dy));
        EXPECT_EQ(stock->judgeTouchMoveBigSmallOperation(), c.gesture) << c.dx << "," << c.dy;
        host.touchUp(inPane(100 + c.dx, 10 + c.dy));
    }
    stock->setWindow(0, 7);
    host.touchDown(inPane(100, 10));
    host.touchMove(inPane(100, 12 + rise));
    stock->zoomKLine();
    EXPECT_EQ(stock->ksize(), 5);
    stock->zoomKLine();  // the drag was read: nothing more until the finger goes on
    EXPECT_EQ(stock->ksize(), 5);
    host.touchMove(inPane(100, 10));
    stock->zoomKLine();
    EXPECT_EQ(stock->ksize(), 7);
}

TEST_F(KLineGestureTest, ALiftAThirdOfThePaneAwayReadsAsASideDrag)
{
    holdBars(400);
    stock->responseKline(nullptr);
    const auto third = static_cast<int32_t>(stock->rtKLine().width / 3);
    const std::pair<double, int32_t> cases[] = {{third + 1.0, KLineChartView::DragRight},
        {-third - 1.0, KLineChartView::DragLeft}, {third + 0.5, KLineChartView::NoDragGesture}};
    for (const auto& [dx, gesture] : cases) {
        host.touchDown(inPane(10));
        host.touchUp(inPane(10 + dx));
        EXPECT_EQ(stock->judgeTouchLeftRightOperation(), gesture) << dx;
    }
}

// 82 slots at the narrowest candles: a page back is 81 bars while two screens beyond the window
// are held; with less, a whole screen behind the window still moves and the rest is asked for.
TEST_F(KLineGestureTest, APageBackMovesAScreenAndAsksForWhatTwoScreensLack)
{
    struct Case {
        int held;
        int32_t offset;
        bool busy;
        std::vector<std::pair<int, int>> sent;
        int32_t offsetAfter;
    };
    const Case cases[] = {
        {400, 0, false, {}, 81},
        {100, 0, false, {{kKLine, 64}}, 81},
        {100, 30, false, {}, 30},  // no screen behind the window
        {100, 0, true, {}, 0},
    };
    for (const Case& c : cases) {
        holdBars(c.held);
        stock->responseKline(nullptr);
        stock->setWindow(c.offset, 1);
        ASSERT_EQ(stock->getNumDraw(), 82);
        sentRequests();
        EngineInternals::network(DataEngine::Instance()).isbusy = c.busy;
        stock->drawPrevPageKline();
        EXPECT_EQ(sentRequests(), c.sent) << c.held << " " << c.offset;
        EXPECT_EQ(stock->offset(), c.offsetAfter) << c.held << " " << c.offset;
        EngineInternals::network(DataEngine::Instance()).isbusy = false;
    }
    holdBars(100);
    futures->responseKline(nullptr);
    futures->setWindow(0, 1);
    futures->drawPrevPageKline();
    EXPECT_EQ(sentRequests(),
        (std::vector<std::pair<int, int>>{{kKLine, 2 * futures->getNumDraw() - 100}}));
}

TEST_F(KLineGestureTest, APageForwardStopsAtTheNewestBarAndHidesTheCursor)
{
    holdBars(400);
    stock->responseKline(nullptr);
    stock->setWindow(100, 1);
    host.touchDown(inPane(10));
    ASSERT_FALSE(stock->floatPanel()->isHidden());
    stock->drawNextPageKline();
    EXPECT_EQ(stock->offset(), 19);
    EXPECT_TRUE(stock->floatPanel()->isHidden());
    stock->drawNextPageKline();
    EXPECT_EQ(stock->offset(), 0);
}

// Both portrait charts name the third RSI line "RESI3" in the bottom strip under the cursor.
TEST_F(KLineGestureTest, BothPortraitChartsNameTheThirdRsiLineRESI3)
{
    holdBars(400);
    struct Case {
        std::shared_ptr<KLineChartView> chart;
        int32_t kind;
    };
    for (const Case& c : {Case{stock, 1}, Case{futures, 7}}) {
        EngineInternals::security(DataEngine::Instance()).stk_type = c.kind;
        window->addSubview(c.chart);
        c.chart->responseKline(nullptr);
        c.chart->switchKtech(KLineChartView::RSI);
        host.touchDown(inPane(10));
        const std::vector<std::string> texts = stripTexts(c.chart->bottomStripView());
        ASSERT_EQ(texts.size(), 1u) << c.kind;
        EXPECT_NE(texts[0].find("RSI2:"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(" RESI3:"), std::string::npos) << texts[0];
        host.touchUp(inPane(10));
    }
}

// While the float panel shows a bar, the bottom strip shows that bar's values of the lower
// pane's indicator, centred in the dates' place; it follows the cursor without the chart being
// drawn again. The cross is drawn in the K-line cursor's blue.
TEST_F(KLineGestureTest, TheBottomStripShowsTheCursorBarsIndicatorValues)
{
    holdBars(400);
    stock->responseKline(nullptr);
    const auto& kline = DataEngine::Instance().kline();
    const Rect strip = stock->rtBottomText();
    const uint64_t dates = pixelSum(host.render(), strip);
    EXPECT_EQ(stripTexts(stock->bottomStripView()).size(), 2u) << "the two dates";

    host.touchDown(inPane(10));
    const int passes = stock->passes;
    host.touchMove(inPane(40));
    EXPECT_NE(pixelSum(host.render(), strip), dates);
    EXPECT_EQ(stock->passes, passes);
    const auto bar = static_cast<size_t>(stock->window().first + stock->selpos());
    EXPECT_EQ(stripTexts(stock->bottomStripView()),
        std::vector<std::string>{"VOL:" + (*kline.stk_kline)[bar].getVolString()});

    stock->switchKtech(KLineChartView::MACD);
    const auto* macd = kline.m_macd->getValue(static_cast<int32_t>(bar));
    ASSERT_NE(macd, nullptr);
    EXPECT_EQ(stripTexts(stock->bottomStripView()),
        std::vector<std::string>{"DIFF:" + macd->getDifString() + " DEA:" + macd->getDeaString()});
    stock->switchKtech(KLineChartView::RSI);
    const auto* rsi = kline.m_rsi->getValue(static_cast<int32_t>(bar));
    ASSERT_NE(rsi, nullptr);
    EXPECT_EQ(stripTexts(stock->bottomStripView()),
        std::vector<std::string>{"RSI1:" + rsi->getRsi1String() + " RSI2:" + rsi->getRsi2String() +
            " RESI3:" + rsi->getRsi3String()});
    host.render();
    saveScreenshotForReview("kline-cursor-bottom-strip");

    const Color blue = *ColorConstant::Instance().getColorWith("clrCursorBlue");
    ASSERT_FALSE(stock->crossView().subviews().empty());
    for (const auto& line : stock->crossView().subviews())
        EXPECT_EQ(line->backgroundColor(), blue);

    stock->switchKtech(KLineChartView::VOL);
    host.touchUp(inPane(40));
    RunLoop::main().advance(3.1);
    EXPECT_EQ(stripTexts(stock->bottomStripView()).size(), 2u) << "the dates again";
}

// A cursor move puts together the bottom strip's legend where it changed, not the whole strip;
// a move that stays on the bar changes nothing of the strips.
TEST_F(KLineGestureTest, ACursorMovePutsTogetherOnlyTheChangedLegend)
{
    holdBars(400);
    for (size_t i = 0; i < 400; ++i)
        (*DataEngine::Instance().kline().stk_kline)[i].vol = 1000 + 13 * static_cast<int32_t>(i);
    stock->responseKline(nullptr);
    host.touchDown(inPane(10));
    host.render();
    const Rect strip = stock->rtBottomText();
    const int row = static_cast<int>(strip.y + strip.height / 2);
    const auto damageOfMove = [&](double x) {
        host.touchMove(inPane(x));
        window->displayIfNeeded();
        auto damage = std::make_unique<FrameDamage>(window->bounds().size());
        window->collectDamage(*damage, false);
        return damage;
    };
    const auto toNextBars = damageOfMove(40);
    EXPECT_TRUE(toNextBars->meets({160, row, 161, row + 1})) << "the legend";
    EXPECT_FALSE(toNextBars->meets({2, row, 3, row + 1})) << "the strip's left end";
    EXPECT_FALSE(toNextBars->meets({316, row, 317, row + 1})) << "the strip's right end";
    const auto onTheBar = damageOfMove(40.5);
    EXPECT_FALSE(onTheBar->meets({160, row, 161, row + 1})) << "the same legend";
    EXPECT_FALSE(onTheBar->meets({160, 5, 161, 6})) << "the same averages";
}

// A zoom hides the cross and the panel but keeps the selected slot: the top strip then shows
// the newest bar's averages, not those of the bar that came to stand in the old slot.
TEST_F(KLineGestureTest, AfterAZoomTheLegendShowsTheNewestBar)
{
    holdBars(400);
    stock->responseKline(nullptr);
    host.touchDown(inPane(10));
    host.touchUp(inPane(10));
    stock->zoomInKLine();
    ASSERT_NE(stock->selpos(), -1);
    EXPECT_TRUE(stock->crossView().segments().empty());
    const MA_VALUE& newest = DataEngine::Instance().kline().m_ma->m_maValue().back();
    const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
    EXPECT_EQ(stripTexts(stock->topStripView()),
        (std::vector<std::string>{"5:" + newest.getMa1String(format),
            "10:" + newest.getMa2String(format), "20:" + newest.getMa3String(format),
            "30:" + newest.getMa4String(format)}));
}
