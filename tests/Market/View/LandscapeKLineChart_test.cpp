/*
 * Tests the landscape K-line charts for stocks and futures: pane layout, text strips, cursor,
 * reset and zoom drag. A test holds sample bars in the shared DataEngine, calls responseKline so
 * that the chart takes them up, and then compares the recorded drawing with the bars and indicator
 * values in the engine. Touches go through the host to the stock chart, which is the one added to
 * the window; the futures chart is examined for its layout alone.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/View/HKLineView.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CRSI.h"
#include "quote-server/SampleBars.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Placed at the window's origin, so positions inside the chart can be used directly as touch
// points.
constexpr Rect kFrame{0, 0, 480, 300};

class LandscapeKLineChartTest : public DrawnViewTest {
protected:
    // The host is rotated before the window takes the screen bounds, so that the window gets the
    // landscape size.
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        host.rotate(UIInterfaceOrientation::LandscapeLeft);
        window->setFrame(UIScreen::mainScreen().bounds());
        stock = std::make_shared<HKLineView>(kFrame, nullptr);
        futures = std::make_shared<HFuturesKLineView>(kFrame, nullptr);
        window->addSubview(stock);
    }

    static void holdBars(size_t count)
    {
        EngineInternals::kline(DataEngine::Instance()).stk_kline = sampleBars(count);
    }

    // The chart and its info strip as the window shows them.
    static RecordingContext record(HKLineView& chart)
    {
        // Four views draw into one context, the chart first and its info strip last. Their texts
        // end up in a single list, and the tests that pick texts by index rely on this order.
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        chart.drawRect(chart.bounds());
        chart.topStripView().drawRect(chart.topStripView().bounds());
        chart.bottomStripView().drawRect(chart.bottomStripView().bounds());
        // infoStrip() gives const access, while drawing needs a mutable view.
        auto& strip = const_cast<CustomTextInfoView&>(chart.infoStrip());
        strip.drawRect(strip.bounds());
        return context;
    }

    // Keeps the texts whose top is at or below y, in the order they were drawn. With the top of
    // the bottom strip as y, this yields the dates, the cycle and then the indicator values.
    static std::vector<RecordingContext::Operation> textsBelow(
        const RecordingContext& context, double y)
    {
        std::vector<RecordingContext::Operation> found;
        for (const auto& op : context.operations(RecordingContext::Kind::Text))
            if (op.rect.y >= y)
                found.push_back(op);
        return found;
    }

    std::shared_ptr<HKLineView> stock;
    std::shared_ptr<HFuturesKLineView> futures;
};

}  // namespace

TEST_F(LandscapeKLineChartTest, A480WideChartHoldsEightySlotsAtPitchFive)
{
    // The widths expected below belong to a system font width of 16, so stop here if the font
    // differs.
    ASSERT_EQ(StandardFonts::GetSysFontWidth(), 16);
    for (KLineChartView* chart :
        {static_cast<KLineChartView*>(stock.get()), static_cast<KLineChartView*>(futures.get())}) {
        // Both charts must share this layout, hence the common base pointer.
        EXPECT_FLOAT_EQ(chart->rtLeftText().width, 73.6f);
        EXPECT_NEAR(chart->rtKLine().width, 401.4, 1e-4);
        EXPECT_NEAR(chart->rtTech().width, 401.4, 1e-4);
        EXPECT_EQ(chart->rtTopText().height, 34);
        EXPECT_EQ(chart->rtKLine().y, 35);
        EXPECT_NEAR(chart->rtTech().y, chart->rtKLine().y + chart->rtKLine().height + 1, 1e-4);
        EXPECT_EQ(chart->ksize(), 3);
        EXPECT_EQ(chart->itemWidth(), 5);
        // 401.4 / 5 is 80.28, and only whole slots count.
        EXPECT_EQ(chart->getNumDraw(), 80);
    }
}

TEST_F(LandscapeKLineChartTest, TheBottomStripShowsTheCycleAndEachValueInItsOwnCell)
{
    holdBars(120);
    stock->responseKline(nullptr);
    const double bottom = stock->rtBottomText().y;
    struct Case {
        int32_t tech;
        std::vector<std::string> labels;
    };
    // Three values, one value and none, so that the number of cells is seen to follow the
    // indicator and no cell is left over from the one shown before.
    const Case cases[] = {{KLineChartView::RSI, {"RSI1:", "RSI2:", "RSI3:"}},
        {KLineChartView::CCI, {"CCI:"}}, {KLineChartView::BS, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tech);
        stock->switchKtech(c.tech);
        const auto texts = textsBelow(record(*stock), bottom);
        ASSERT_EQ(texts.size(), 3 + c.labels.size());  // two dates and the cycle first
        EXPECT_EQ(texts[2].text, "日K线");
        EXPECT_FLOAT_EQ(texts[2].rect.x, 73.6f);
        EXPECT_EQ(texts[2].rect.width, 64);
        for (size_t k = 0; k < c.labels.size(); ++k) {
            // Only the label is compared, since the number after it depends on the sample bars.
            EXPECT_EQ(texts[3 + k].text.substr(0, c.labels[k].size()), c.labels[k]);
            EXPECT_EQ(texts[3 + k].rect.width, 92);
            // Cells follow the 64-point cycle cell without gaps: the third RSI value starts at
            // 73.6 + 64 + 184 = 321.6.
            EXPECT_NEAR(texts[3 + k].rect.x, 73.6 + 64 + 92.0 * k, 1e-4);
        }
    }
    // Index 119 is the last of the 120 bars, the one the strip shows while there is no cursor.
    const RSI_VALUE* newest = DataEngine::Instance().kline().m_rsi->getValue(119);
    ASSERT_NE(newest, nullptr);
    stock->switchKtech(KLineChartView::RSI);
    EXPECT_EQ(textsBelow(record(*stock), bottom)[5].text, "RSI3:" + newest->getRsi3String());
}

// Without a cursor both strips show the newest bar; with the cursor and its panel on the third
// drawn bar, both show that bar.
TEST_F(LandscapeKLineChartTest, BothStripsFollowTheCursorWhileThePanelShows)
{
    holdBars(120);
    stock->responseKline(nullptr);
    // Scrolls back ten bars, so the newest bar held is no longer among those drawn.
    stock->setWindow(10, 3);
    const auto& averages = DataEngine::Instance().kline().m_ma->m_maValue();
    // Finds the five-bar average in the top strip by its height and its "5:" prefix. An empty
    // result means it was not drawn, which fails the comparisons below.
    const auto firstCell = [&](const RecordingContext& context) {
        for (const auto& op : context.operations(RecordingContext::Kind::Text))
            if (op.rect.y < stock->rtTopText().height && op.text.rfind("5:", 0) == 0)
                return op.text;
        return std::string();
    };
    const PriceFormat format = DataEngine::Instance().getSecurityPriceFormat();
    // Without a cursor the strip shows the last bar held, not the last one drawn.
    EXPECT_EQ(firstCell(record(*stock)), "5:" + averages.back().getMa1String(format));

    // The pitch is 5, so the third slot begins 10 points into the pane and its middle is 2 further
    // on.
    const Point third{stock->rtKLine().x + 2 * 5 + 2, stock->rtKLine().y + 50};
    host.touchDown(third);
    ASSERT_EQ(stock->selpos(), 2);
    // selpos counts drawn slots from the left, so the window's first bar has to be added to get an
    // index into the full history.
    const size_t bar = static_cast<size_t>(stock->window().first + 2);
    const RecordingContext context = record(*stock);
    EXPECT_EQ(firstCell(context), "5:" + averages[bar].getMa1String(format));
    const auto bottom = textsBelow(context, stock->rtBottomText().y);
    // Two dates, the cycle and the single volume value.
    ASSERT_EQ(bottom.size(), 4u);
    EXPECT_EQ(
        bottom[3].text, "VOL:" + (*DataEngine::Instance().kline().stk_kline)[bar].getVolString());
    ASSERT_NE(stock->floatPanel(), nullptr);
    // The panel spans both panes and the one-point gap between them.
    EXPECT_EQ(
        stock->floatPanel()->frame().height, stock->rtKLine().height + stock->rtTech().height + 1);
    // Moved only after the touch and the checks, because the touch point was worked out with the
    // chart at the origin. The finger stays down so that the cursor is in the picture.
    stock->setFrame({0, 20, 480, 300});  // under the status bar, as its page shows it
    saveScreenshotForReview("kline-landscape-cursor");
    host.touchUp(third);
}

TEST_F(LandscapeKLineChartTest, ResetReturnsToWideCandlesAndOnlyTheStockStripNarrows)
{
    // Values unlike the defaults, so that each check after the reset can fail if something is left
    // unchanged.
    stock->setWindow(5, 7);
    stock->switchKtech(KLineChartView::RSI);
    stock->reset(true);
    EXPECT_EQ(stock->ksize(), 3);
    EXPECT_EQ(stock->itemWidth(), 5);
    EXPECT_EQ(stock->offset(), 0);
    EXPECT_EQ(stock->seltech(), KLineChartView::VOL);
    EXPECT_EQ(stock->selcycle(), KLineChartView::Day);

    holdBars(40);
    stock->responseKline(nullptr);
    stock->setDspWidthInKlineTopRect(300);
    // The strip's frame is read after a drawing pass with the new width.
    record(*stock);
    EXPECT_EQ(stock->infoStrip().frame().width, 300);
}

// The landscape pane asks for 0.4 of its height where the portrait one asks for a quarter.
TEST_F(LandscapeKLineChartTest, AZoomDragCoversMoreOfTheTallerPane)
{
    holdBars(200);
    stock->responseKline(nullptr);
    const Rect& pane = stock->rtKLine();
    const auto rise = static_cast<int32_t>(pane.height * 0.4);
    // The first drag passes a quarter of the height but not 0.4 of it, the second passes both. At
    // a height of 200 they would be 52 and 81 points. Adding 1.0 makes the second distance a
    // double, so both pairs have the same type.
    for (const auto& [dy, gesture] : {std::pair{pane.height / 4 + 2, KLineChartView::NoDragGesture},
             std::pair{rise + 1.0, KLineChartView::DragZoomOut}}) {
        host.touchDown({pane.x + 50, pane.y + 5});
        host.touchMove({pane.x + 50, pane.y + 5 + dy});
        // Asked while the finger is still down, since the gesture is judged from the touch in
        // progress.
        EXPECT_EQ(stock->judgeTouchMoveBigSmallOperation(), gesture) << dy;
        host.touchUp({pane.x + 50, pane.y + 5 + dy});
    }
}
