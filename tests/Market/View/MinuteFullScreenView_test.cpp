/*
 * Checks the landscape minute chart: its layout, its price and volume labels, the redraw after a
 * DDX answer, and the place of the float panel. The tests hold a security and its minute points in
 * the engine, add the chart, and call responseMinute() so that it takes them before anything is
 * recorded, rendered or touched. The layout test needs no data. Chart rectangles are in the
 * chart's own coordinates, while touches and screen pixels lie 20 lower because the view starts
 * there.
 */
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/View/MinuteFullScreenView.h"
#include "support/EngineInternals.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/MinuteViewTest.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MinuteFullScreenViewTest : public MinuteViewTest {
protected:
    std::shared_ptr<MinuteFullScreenView> addLandscapeChart()
    {
        // The landscape chart's size, below the status bar of the portrait test window.
        auto view = std::make_shared<MinuteFullScreenView>(Rect{0, 20, 480, 280}, nullptr);
        window->addSubview(view);
        return view;
    }
    static std::vector<std::string> words(const RecordingContext& drawn) { return drawn.texts(); }
};

TEST_F(MinuteFullScreenViewTest, LandscapeLayoutKeepsTheLabelsInAStripOfTheirOwn)
{
    auto chart = addLandscapeChart();
    const double F = StandardFonts::GetSysFontHeight();
    const double G = StandardFonts::GetSysFontWidth();
    const double panes = 280 - float(1.4 * F);
    // With F = 20 and G = 10 the bottom strip is 28 high, the left strip 50 wide and 232 high, and
    // the panes share 252 as 176.4 and 75.6. The float casts match the chart's rounding, which
    // these exact comparisons need.
    EXPECT_EQ(chart->rtBottomText(), (Rect{0, float(280 - 1.4 * F), 480, float(1.4 * F)}));
    EXPECT_EQ(chart->rtLeftText(), (Rect{0, 0, 5 * G, float(280 - F - 1.4 * F)}));
    // The panes share what the bottom strip leaves, 70 and 30 per cent (single precision).
    EXPECT_EQ(chart->rtMin().x, 5 * G);
    EXPECT_EQ(chart->rtMin().width, 480 - 5 * G);
    EXPECT_NEAR(chart->rtMin().height, panes * 0.7, 1e-4);
    EXPECT_EQ(chart->rtVol().y, chart->rtMin().height);
    EXPECT_NEAR(chart->rtVol().height, panes * 0.3, 1e-4);
}

TEST_F(MinuteFullScreenViewTest, StripLabelsTopWithTwoQuartersAboveTheClose)
{
    struct Case {
        int32_t high, low;
        std::vector<std::string> labels;
    };
    // Labels step from the close by q, half the distance to the top in whole numbers: 50 / 2 = 25,
    // but 49 / 2 = 24. The lowest label is the range's own bottom, 951 and not 1000 - 48 = 952.
    // The last two are the largest minute volume and its half.
    const Case cases[] = {
        {1050, 950, {"1050", "1025", "1000", "975", "950", "10", "5"}},
        // q = 24: the top label reads 1000 + 48, not the range's top 1049.
        {1049, 951, {"1048", "1024", "1000", "976", "951", "10", "5"}},
    };
    for (const Case& c : cases) {
        holdSecurity(1, 1000, c.high, c.low);
        holdDay(10, 1000, 1000, 10);
        auto chart = addLandscapeChart();
        chart->responseMinute(0);
        const RecordingContext drawn = record(*chart);
        EXPECT_EQ(words(drawn), c.labels);
        chart->setRtVolViewType(MinuteFullScreenView::MinuteDDX);
        const RecordingContext level2 = record(*chart);
        const std::vector<std::string> expected{c.labels.begin(), c.labels.begin() + 5};
        // The DDX pane's texts come before the labels; the volume labels are gone.
        const auto texts = words(level2);
        // Guards the step back of five from the end on the next line.
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()), expected);
        EXPECT_EQ(texts.front(), "DDX:0.000");
        chart->removeFromSuperview();
    }
}

TEST_F(MinuteFullScreenViewTest, Level2AnswerLeavesPixelsOutsideTheLowerPaneAlone)
{
    holdSecurity(1, 1000, 1050, 950);
    holdDay(120, 1040, 980, 10);
    auto chart = addLandscapeChart();
    chart->responseMinute(0);
    chart->setRtVolViewType(MinuteFullScreenView::MinuteDDX);
    // The first picture must already show the DDX pane, so that the differences found later come
    // from the answer alone.
    chart->setNeedsDisplay();
    // render() returns a reference, so the pixels are copied to keep the first picture apart from
    // the second.
    std::vector<Surface::Pixel> before;
    const Surface& screen = host.render();
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            before.push_back(screen.pixel(x, y));
        }
    }

    EngineInternals::level2(engine()).minddx_ddx = {0.2f, -0.1f, 0.3f, 0.05f};
    // The count goes with the four values set above; both are written straight into the engine,
    // and the response call then tells the chart.
    EngineInternals::level2(engine()).minddx_count = 4;
    chart->responseLevel2MinDDX(nullptr);
    const Surface& after = host.render();
    SavePictureOnFailure keep(after);
    saveScreenshotForReview("minute-landscape-ddx");

    // The area allowed to change is the lower pane widened by the left strip and extended by the
    // bottom strip, moved down 20 to screen coordinates.
    const Rect pane{0, 20 + chart->rtVol().y, chart->rtVol().width + chart->rtLeftText().width,
        chart->rtVol().height + chart->rtBottomText().height};
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const bool inside = pane.contains({double(x), double(y)});
            // The copy was filled row by row, so pixel (x, y) is at y * width + x.
            const bool same = after.pixel(x, y) == before[std::size_t(y) * after.width() + x];
            if (!inside) {
                // Asserting stops at the first stray pixel instead of reporting each one.
                ASSERT_TRUE(same) << "pixel " << x << ", " << y << " changed";
            } else if (!same) {
                ++changedInside;
            }
        }
    }
    EXPECT_GT(changedInside, 0);  // the bars came
    EXPECT_TRUE(chart->isUserInteractionEnabled());
}

TEST_F(MinuteFullScreenViewTest, FloatPanelCoversTheLabelStripWhateverTheMinute)
{
    holdSecurity(1, 1000, 1050, 950);
    holdDay(241, 1040, 980, 10);
    auto chart = addLandscapeChart();
    chart->responseMinute(0);
    const Rect strip = chart->rtLeftText();
    // One touch falls in the left half of the chart and one in the right; the panel must take the
    // same frame for both.
    for (double x : {120.0, 400.0}) {
        host.touchDown({x, 20 + 50});
        ASSERT_NE(chart->floatPanel(), nullptr);
        // The panel is one point wider than the label strip and as high as the price pane, not as
        // the strip.
        EXPECT_EQ(chart->floatPanel()->frame(),
            (Rect{strip.x, strip.y, strip.width + 1, chart->rtMin().height}));
        host.touchUp({x, 20 + 50});
    }
}
