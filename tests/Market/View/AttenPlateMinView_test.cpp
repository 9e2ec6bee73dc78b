/*
 * Checks the chart that compares the daily rises of a stock with those of its sector. The tests
 * plant price lists in the engine, have the chart answer for them, and read the computed rises
 * through zfArray and the drawn result through recorded operations. Lists have to be planted
 * before showChart, since the chart works out its rises from them when the answer arrives.
 */
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/AttenPlateMinView.h"
#include "support/EngineInternals.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class AttenPlateMinViewTest : public DrawnViewTest {
protected:
    using Trend = attention_charts::Trend;
    static DataEngine& engine() { return DataEngine::Instance(); }

    // `count` consecutive dates from 1 March 2026, the price rising 1 % a day from 10.00, with
    // the dates listed in `skip` left out.
    static Trend trendOf(int count, std::vector<int> skip = {})
    {
        Trend trend;
        double price = 1000;
        for (int i = 0; i < count; ++i) {
            // The price grows before the skip test, so a date left out does not shift the later
            // prices: two lists agree on the price of each date they share. The first two prices
            // are 1010 and 1020 (1020.1 cut).
            price *= 1.01;
            if (std::find(skip.begin(), skip.end(), i) != skip.end()) {
                continue;
            }
            auto record = std::make_shared<AttentionTrendListItem>();
            // Plain addition on the digits of the date, valid while count stays at 31 or below.
            record->date = 20260301 + i;
            record->price = int32_t(price);
            record->attention = 100;
            trend.push_back(record);
        }
        return trend;
    }
    void showChart()
    {
        chart = std::make_shared<AttenPlateMinView>(Rect{0, 20, 320, 160}, nullptr);
        window->addSubview(chart);
        // The call passes no data itself; the chart takes the lists from the engine.
        chart->responseAttentionTrendStock(nullptr);
    }
    std::vector<std::string> dates() const
    {
        std::vector<std::string> out;
        for (const auto& text : texts(record(*chart))) {
            // The dates stand in the bottom 25 points of the 160-point chart, apart from the other
            // texts.
            if (text.rect.y >= 160 - 25) {
                out.push_back(text.text);
            }
        }
        return out;
    }

    std::shared_ptr<AttenPlateMinView> chart;
};

TEST_F(AttenPlateMinViewTest, RiseAgainstTheEntryBefore)
{
    struct Case {
        int32_t price, previous;
        float rise;
    };
    // The rise is the change divided by the earlier price: (1050 - 1000) / 1000 = 0.05. When
    // either price is 0 the result is 0, which avoids a rise of -100 % and a division by zero.
    for (const Case& c :
        {Case{1050, 1000, 0.05f}, Case{950, 1000, -0.05f}, Case{0, 1000, 0}, Case{1000, 0, 0}}) {
        EXPECT_FLOAT_EQ(AttenPlateMinView::riseOf(c.price, c.previous), c.rise)
            << c.price << " " << c.previous;
    }
}

TEST_F(AttenPlateMinViewTest, PairsFollowTheLongerListAndMatchByDate)
{
    struct Case {
        int stockCount, sectorCount;
        std::vector<int> sectorSkips;
        int32_t dspType;
        AttenPlateMinView::Side reference;
        size_t items, matched;
        std::vector<std::string> dates;
    };
    // A window of 6 entries gives 5 rises, as the first entry only serves as the base. With lists
    // of equal length the left date is that base (03/21), with unequal ones it is the date of the
    // first rise (03/22, 03/02).
    const Case cases[] = {
        // Same 26 dates, short window: five rises each; the base date and the last below.
        {26, 26, {}, 6, AttenPlateMinView::Side::Stock, 5, 5, {"03/21", "03/26"}},
        // A sector lacking the 24th date: the stock leads, four of five dates matched.
        {26, 26, {23}, 6, AttenPlateMinView::Side::Stock, 5, 4, {"03/22", "03/26"}},
        // The whole lists: 25 items.
        {26, 26, {}, 26, AttenPlateMinView::Side::Stock, 25, 25, {"03/01", "03/26"}},
        // A longer sector leads.
        {10, 20, {}, 26, AttenPlateMinView::Side::Sector, 19, 9, {"03/02", "03/20"}},
        // One stock entry and no sector: nothing to compare, no dates.
        {1, 0, {}, 6, AttenPlateMinView::Side::Stock, 0, 0, {}},
    };
    for (const Case& c : cases) {
        EngineInternals::attention(engine()).stockAttentionTrendList = trendOf(c.stockCount);
        EngineInternals::attention(engine()).plantAttentionTrendList =
            c.sectorCount > 0 ? trendOf(c.sectorCount, c.sectorSkips) : Trend{};
        showChart();
        chart->setDspType(c.dspType);
        const auto& items = chart->zfArray();
        EXPECT_EQ(items.size(), c.items) << c.stockCount << "/" << c.sectorCount;
        // isNOZF is set on the items whose date both lists can serve. In the fourth case ten stock
        // entries give nine rises, on 03/02 to 03/10, so 9 of the 19 items match.
        EXPECT_EQ(size_t(std::count_if(
                      items.begin(), items.end(), [](const AttenZFItem& i) { return i.isNOZF; })),
            c.matched)
            << c.stockCount << "/" << c.sectorCount;
        if (!items.empty()) {
            EXPECT_EQ(chart->reference(), c.reference) << c.stockCount << "/" << c.sectorCount;
            const AttenZFItem& last = items.back();
            // The leading side rises 1 % a day; the tolerance takes up the prices cut to whole
            // numbers.
            EXPECT_NEAR(c.reference == AttenPlateMinView::Side::Stock ? last.stockZF : last.plateZF,
                0.01f, 0.001f);
        }
        EXPECT_EQ(dates(), c.dates) << c.stockCount << "/" << c.sectorCount;
        // showChart adds a new chart for each case, so the old one has to leave the window.
        chart->removeFromSuperview();
    }
}

TEST_F(AttenPlateMinViewTest, FiveRisesStayInsideTheChart)
{
    EngineInternals::attention(engine()).stockAttentionTrendList = trendOf(26);
    EngineInternals::attention(engine()).plantAttentionTrendList = trendOf(26);
    EngineInternals::attention(engine()).attentionPlantName = "银行";
    showChart();
    ASSERT_EQ(chart->zfArray().size(), 5u);
    const RecordingContext drawn = record(*chart);
    const Rect area = chart->rtMin();
    for (const auto& operation : drawn.operations()) {
        // Only the right edge is tested: nothing drawn, the last of the five rises included, may
        // run past the chart area.
        for (const Point& point : operation.points) {
            EXPECT_LE(point.x, area.x + area.width) << int(operation.kind);
        }
    }
    SavePictureOnFailure keep(host.render());
    saveScreenshotForReview("attention-comparison");
}

TEST_F(AttenPlateMinViewTest, NoDataAnswerEmptiesTheRises)
{
    EngineInternals::attention(engine()).stockAttentionTrendList = trendOf(26);
    showChart();
    ASSERT_FALSE(chart->zfArray().empty());
    // This empties the rises the chart computed, not the engine's stock list, which is still held
    // at the end.
    chart->responseNoData();
    EXPECT_TRUE(chart->zfArray().empty());
    chart->clearViewData();
    EXPECT_TRUE(engine().attention().plantAttentionTrendList.empty());
    EXPECT_FALSE(engine().attention().stockAttentionTrendList.empty());
}

// The chart's frame is drawn after the legend: no pixel of the legend's texts may lie on the
// frame's top line (a 1-point line centred one point below the chart area's top), or the line
// covers the texts' top.
TEST_F(AttenPlateMinViewTest, TheLegendStandsBelowTheFramesTopLine)
{
    showChart();
    const double lineBottom = chart->rtMin().y + 1 + 0.5;
    const RecordingContext drawn = record(*chart);
    for (const char* legend : {"个股", "/", "板块", "涨幅对比"}) {
        const auto text = std::find_if(drawn.operations().begin(), drawn.operations().end(),
            [legend](const RecordingContext::Operation& op) { return op.text == legend; });
        ASSERT_NE(text, drawn.operations().end()) << legend;
        // Each text is drawn alone on an empty surface with its recorded font, box and alignment,
        // so that the ink found belongs to it and not to the frame or the grid.
        Surface alone(int(chart->bounds().width), int(chart->bounds().height));
        {
            CairoContext context(alone);
            GraphicsContext::Scope scope(context);
            context.setFillColor(UIColor::white());
            context.drawText(
                text->text, text->rect, text->font, text->alignment, text->lineBreakMode);
        }
        // Any trace of ink counts: the rows the text's antialiased edges touch.
        int top = alone.height();
        int bottom = -1;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixel(x, y).alpha > 0) {
                    top = std::min(top, y);
                    // Rows are walked downwards, so the last assignment is the lowest inked row.
                    bottom = y;
                }
            }
        }
        EXPECT_GE(top, lineBottom) << legend;
        // Above the first dashed line of the grid.
        EXPECT_LT(bottom, chart->rtMin().y + 1 + (chart->rtMin().height - 1) / 4) << legend;
    }
    SavePictureOnFailure keep(host.render());
}
