#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Protocol/MessageType.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "quote-server/SampleBars.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace screen_requests;
using namespace MessageType;

constexpr const char* kProduct = "SCRB2410";

// The landscape futures pages as their host drives them, over the quote server.
class FuturesLandscapePages : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        e->futures.productCode = kProduct;
        auto security = std::make_shared<SecurityStatic>();
        security->code = kProduct;
        security->market = 1;
        security->type = 7;
        e->security.securitystaticlist = security;
    }
    void holdMinuteValues(int count, int32_t pos)
    {
        auto values = std::make_shared<SecurityMinVal>();
        values->minvallist.resize(std::size_t(count));
        values->pos = pos;
        e->futures.securityminvallist = values;
    }
};

// A light refresh continues from the held position until a whole day (241 minutes in market 1)
// is held; with nothing held, or forced, it asks for everything.
TEST_F(FuturesLandscapePages, TheMinutePageAsksForTheTailUntilAWholeDayIsHeld)
{
    struct Case {
        int held;
        bool force;
        std::vector<uint16_t> requests;
        Bytes minuteBody;
    };
    const Case cases[] = {
        {241, false, {}, {}},
        {240, false, {kSecurityDynamic, kSecurityMinValue}, body({text(kProduct), le16(239)})},
        {0, false, {kSecurityStatic, kSecurityDynamic, kSecurityMinValue},
            body({text(kProduct), le16(0)})},
        {241, true, {kSecurityStatic, kSecurityDynamic, kSecurityMinValue},
            body({text(kProduct), le16(0)})},
    };
    auto page = std::make_shared<FutureMinuteHViewController>();
    page->view();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << (c.force ? " forced" : ""));
        holdMinuteValues(c.held, c.held - 1);
        page->processRefresh(c.force);
        const std::vector<QuoteRequest> requests = sent();
        EXPECT_EQ(typesOf(requests), c.requests);
        if (!requests.empty()) {
            EXPECT_EQ(requests.back().body, c.minuteBody);
        }
    }
}

TEST_F(FuturesLandscapePages, TheKLinePageAsksForTheNewestBarsByCycleAndDayBarsForPortrait)
{
    auto page = std::make_shared<FuturesKLineHViewController>();
    page->view();
    HFuturesKLineView& chart = *page->klineView();

    struct Case {
        int32_t cycle;
        int newestBars;
        std::vector<uint16_t> portrait;
    };
    const Case cases[] = {
        {KLineChartView::Min1, 5, {kSecurityStatic, kSecurityDynamic, kKLine}},
        {KLineChartView::Day, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        e->requestKline(kProduct, int8_t(c.cycle), 0, 150);
        e->kline.stk_kline = sampleBars(150, c.cycle);
        e->clearRequestQueue(true);
        chart.switchCycle(c.cycle);
        page->processRefresh(false);
        const std::vector<QuoteRequest> light = sent();
        ASSERT_EQ(typesOf(light), (std::vector<uint16_t>{kSecurityDynamic, kKLine}));
        const Bytes& bars = light[1].body;
        EXPECT_EQ(std::vector<uint8_t>(bars.end() - 2, bars.end()), le16(c.newestBars));

        page->requestDayBarsForPortrait();
        const std::vector<QuoteRequest> portrait = sent();
        EXPECT_EQ(typesOf(portrait), c.portrait);
        if (!portrait.empty()) {
            EXPECT_EQ(portrait[2].body,
                body({text(kProduct), u8(KLineChartView::Day), le32(0), le16(150)}));
        }
    }
}

}  // namespace
