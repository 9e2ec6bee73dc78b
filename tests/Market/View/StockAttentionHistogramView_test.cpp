#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/AttentionCharts.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "support/EngineInternals.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class StockAttentionHistogramViewTest : public DrawnViewTest {
protected:
    using Trend = StockAttentionHistogramView::Trend;
    struct Day {
        int32_t attention;
        int32_t price = 1000;
    };

    static DataEngine& engine() { return DataEngine::Instance(); }
    // Consecutive dates from 1 March 2026 (day numbers past 31 are fine for the chart).
    static Trend trendOf(const std::vector<Day>& days, int32_t firstDate = 20260301)
    {
        Trend trend;
        int32_t date = firstDate;
        for (const Day& day : days) {
            auto record = std::make_shared<AttentionTrendListItem>();
            record->date = date++;
            record->attention = day.attention;
            record->price = day.price;
            trend.push_back(record);
        }
        return trend;
    }
    static std::vector<Day> rising(int count, int32_t from, int32_t to)
    {
        std::vector<Day> days;
        for (int i = 0; i < count; ++i) {
            days.push_back({from + (to - from) * i / std::max(count - 1, 1), 1000 + 10 * i});
        }
        return days;
    }
    void showChart()
    {
        EngineInternals::attention(engine()).attenBitStock = 2;
        if (chart != nullptr) {
            chart->removeFromSuperview();
        }
        chart = std::make_shared<StockAttentionHistogramView>(Rect{0, 20, 320, 270}, nullptr);
        window->addSubview(chart);
        chart->responseAttentionTrendStock(nullptr);
    }
    std::vector<std::string> drawnTexts() const
    {
        std::vector<std::string> out;
        for (const auto& text : texts(record(*chart))) {
            out.push_back(text.text);
        }
        return out;
    }
    // The texts drawn in the date strip, in order.
    std::vector<std::string> dateTexts() const
    {
        std::vector<std::string> out;
        for (const auto& text : texts(record(*chart))) {
            if (text.rect.y >= chart->rtBottomText().y) {
                out.push_back(text.text);
            }
        }
        return out;
    }

    std::shared_ptr<StockAttentionHistogramView> chart;
};

TEST_F(StockAttentionHistogramViewTest, AttentionAxisSpansBothListsWidened)
{
    struct Case {
        int32_t sectorFrom, sectorTo;  // 0, 0: no sector list
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {150, 400, {"440", "351", "264", "177", "90"}},
        {0, 0, {"220", "165", "110", "55", "0"}},  // without a sector the axis starts at 0
    };
    for (const Case& c : cases) {
        EngineInternals::attention(engine()).stockAttentionTrendList = trendOf(rising(6, 100, 200));
        EngineInternals::attention(engine()).plantAttentionTrendList =
            c.sectorTo == 0 ? Trend{} : trendOf(rising(6, c.sectorFrom, c.sectorTo));
        showChart();
        const std::vector<std::string> texts = drawnTexts();
        // The axis titles come first, then the legend, the dates, and the attention labels.
        const auto first = std::find(texts.begin(), texts.end(), c.labels[0]);
        ASSERT_NE(first, texts.end()) << c.sectorTo;
        EXPECT_EQ(std::vector<std::string>(first, first + 5), c.labels) << c.sectorTo;
    }
}

TEST_F(StockAttentionHistogramViewTest, NewChartShowsItsFixedParts)
{
    showChart();
    const std::vector<std::string> texts = drawnTexts();
    const std::vector<std::string> expected = {"关注度", "股价(元)", "板块", "个股", "价格", "0",
        "0", "0", "0", "0", "--", "--", "--", "--", "--"};
    EXPECT_EQ(texts, expected);
}

TEST_F(StockAttentionHistogramViewTest, ZeroPriceBottomReadsAsZero)
{
    std::vector<Day> days = rising(7, 100, 200);
    days[0].price = 0;
    EngineInternals::attention(engine()).stockAttentionTrendList = trendOf(days);
    showChart();
    // The record of price 0 lies before the short window.
    EXPECT_EQ(chart->priceminvalue(), int32_t(1010 * 0.9));
    chart->setDspType(26);
    EXPECT_EQ(chart->priceminvalue(), 0);
    EXPECT_EQ(drawnTexts().back(), "0.00");
}

TEST_F(StockAttentionHistogramViewTest, DateLabelsFollowTheNumberOfDays)
{
    struct Case {
        int records;
        int32_t dspType;
        std::vector<std::string> dates;
    };
    const Case cases[] = {
        // The short window: 5 days, each with its full date.
        {26, 6, {"03/22", "03/23", "03/24", "03/25", "03/26"}},
        // 25 days: day digits every third day from day 3 to day 21, then both ends in full.
        {26, 26, {"05", "08", "11", "14", "17", "20", "23", "03/02", "03/26"}},
        // 9 days: every day from 1 to 7.
        {10, 26, {"03", "04", "05", "06", "07", "08", "09", "03/02", "03/10"}},
    };
    for (const Case& c : cases) {
        EngineInternals::attention(engine()).stockAttentionTrendList =
            trendOf(rising(c.records, 100, 200));
        EngineInternals::attention(engine()).plantAttentionTrendList =
            trendOf(rising(c.records, 150, 400));
        showChart();
        chart->setDspType(c.dspType);
        EXPECT_EQ(dateTexts(), c.dates) << c.records << " " << c.dspType;
    }

    SavePictureOnFailure keep(host.render());
    saveScreenshotForReview("attention-histogram");
}

TEST_F(StockAttentionHistogramViewTest, SingleRecordGivesOneBarOfNoAttention)
{
    EngineInternals::attention(engine()).stockAttentionTrendList = trendOf({{150}});
    showChart();
    const RecordingContext drawn = record(*chart);
    std::vector<RecordingContext::Operation> stockFills;
    for (const auto& fill : drawn.operations(RecordingContext::Kind::FillRect)) {
        if (fill.color == attention_charts::kStock) {
            stockFills.push_back(fill);
        }
    }
    ASSERT_EQ(stockFills.size(), 1u);
    // A line a pixel thin on the area's bottom edge, a third of a fifth of the area wide.
    EXPECT_LE(stockFills[0].rect.height, 1.0);
    EXPECT_NEAR(stockFills[0].rect.width, (320 - 3.1 * 16 - 2.8 * 16 - 4) / 15.0, 2.0);
    EXPECT_TRUE(dateTexts().empty());
}

TEST_F(StockAttentionHistogramViewTest, LongerSectorLeadsAndItsExtraDateHasNoStockBar)
{
    // The sector has one date the stock lacks (the 10th), so it holds one record more.
    Trend sector = trendOf(rising(26, 150, 400));
    Trend stock = trendOf(rising(26, 100, 200));
    stock.erase(stock.begin() + 9);
    EngineInternals::attention(engine()).stockAttentionTrendList = stock;
    EngineInternals::attention(engine()).plantAttentionTrendList = sector;
    showChart();
    chart->setDspType(26);
    const RecordingContext drawn = record(*chart);
    // Every gradient is a bar, but for one legend swatch of each colour.
    size_t stockBars = 0, sectorBars = 0;
    for (const auto& gradient : drawn.operations(RecordingContext::Kind::LinearGradient)) {
        ASSERT_FALSE(gradient.colors.empty());
        stockBars += gradient.colors[0] == attention_charts::kStock;
        sectorBars += gradient.colors[0] == attention_charts::kSector;
    }
    EXPECT_EQ(sectorBars, 1 + 25u);
    EXPECT_EQ(stockBars, 1 + 24u);
}
