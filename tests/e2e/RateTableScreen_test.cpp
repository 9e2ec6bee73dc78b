#include "Market/ViewController/RMBRateViewController.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"
#include "Market/DataProvider/RMBRateItem.h"
#include "Market/View/RMBRateView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

std::shared_ptr<RMBRateItem> rate(const std::string& name, int32_t value, int32_t bit)
{
    auto item = std::make_shared<RMBRateItem>();
    item->name = name;
    item->value = value;
    item->bit = bit;
    return item;
}

// The rate screen pushed over the home screen, as whoever opens it would, with its request sent.
class RateTableScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        showInWindow();
        screen = std::make_shared<RMBRateViewController>();
        host.nav->pushViewController(screen, false);
        settle();
    }
    RecordingContext record()
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        screen->rateView().drawRect(screen->rateView().bounds());
        return context;
    }

    std::shared_ptr<RMBRateViewController> screen;
};

}  // namespace

// Before any rate the table is blank; the quote server's rates fill it.
TEST_F(RateTableScreen, TheServersRatesFillTheTable)
{
    EXPECT_TRUE(record().operations().empty());
    e->requestRMBRate();
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    const std::size_t n = e->rmbRates().rmbratelist.size();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(screen->rateView().frame().height, double((n + 1) * 40));
    const std::vector<RecordingContext::Operation> texts = record().operations(Kind::Text);
    ASSERT_EQ(texts.size(), 2 + 2 * n);
    EXPECT_EQ(texts[2].text, e->rmbRates().rmbratelist[0]->name);
    saveScreenshotForReview("rate-table");
}

// Five rates make the table 240 points high: the header line under its first 40 points, the
// scroll view's content that high; a second answer of the same length keeps the size.
TEST_F(RateTableScreen, FiveRatesMakeTheTable240High)
{
    for (int answer = 0; answer < 2; ++answer) {
        SCOPED_TRACE(answer);
        EngineInternals::exchangeRates(*e).rmbratelist = {rate("美元", 68310, 4),
            rate("欧元", 74012, 4), rate("日元", 5012, 4), rate("港币", 8801, 4),
            rate("英镑", 0, 4)};
        e->observer->fireRMBRate(nullptr);
        settle();
        EXPECT_EQ(screen->rateView().frame(), (Rect{0, 0, 320, 240}));
        EXPECT_EQ(screen->scroller().contentSize(), (Size{320, 240}));
    }
    const RecordingContext drawn = record();
    const std::vector<RecordingContext::Operation> texts = drawn.operations(Kind::Text);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0].text, "名 称");
    EXPECT_EQ(texts[1].text, "汇率数值");
    // Texts are centred in their 160 x 40 cells.
    EXPECT_EQ(texts[1].rect.x, 160);
    EXPECT_NEAR(texts[1].rect.y + texts[1].rect.height / 2, 20, 0.5);
    EXPECT_EQ(texts[3].text, "6.8310");
    EXPECT_EQ(texts[11].rect.x, 160);
    EXPECT_NEAR(texts[11].rect.y + texts[11].rect.height / 2, 220, 0.5);
    const std::vector<RecordingContext::Operation> lines = drawn.operations(Kind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.back(), (Point{320, 40}));
}
