#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/PageGroup.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/ViewController/LandscapePair.h"
#include "Protocol/MessageType.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;
using namespace MessageType;

const std::string kCode = "SCRB2410";

// The real futures chart screen in slot 24, opened from a two-row product list, turned by the
// device, in the morning session of a trading day.
class FuturesChartLandscape : public ChartPagesOverQuoteServer {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        chart = makeScreenIn<FuturesMinuteViewController>(ScreenId::FuturesChart);
        for (const char* code : {"SCRB2410", "SHC2410"}) {
            auto item = std::make_shared<ProductListItem>();
            item->code = code;
            item->name = std::string("合约") + code;
            EngineInternals::futuresProducts(*e).productlist.push_back(item);
        }
        showInWindow();
    }
    void TearDown() override
    {
        chart.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // As a product row opens it, with the opening group's answers in and the engine idle.
    void open()
    {
        EngineInternals::futuresProducts(*e).productCode = kCode;
        EngineInternals::security(*e).stk_tmpCode = kCode;
        EngineInternals::futuresProducts(*e).securityMinuteTitle = "螺纹钢2410";
        EngineInternals::futuresProducts(*e).prodcutListTile = "上海期货";
        EngineInternals::security(*e).stk_curType = 8;
        EngineInternals::futuresProducts(*e).curIndex = 0;
        manager().switchCurView(ScreenId::FuturesChart, std::nullopt);
        requestPageGroup(ChartPage::FuturesMinute, kCode);
        RunLoop::main().advance(1);
        (void)exchanged();
        headless.render();
        ASSERT_EQ(host.nav->topViewController(), chart.get());
    }
    void holdMinuteValues(int count)
    {
        auto values = std::make_shared<SecurityMinVal>();
        values->minvallist.resize(std::size_t(count));
        values->pos = count - 1;
        EngineInternals::ticks(*e).securityminvallist = values;
    }

    std::shared_ptr<FuturesMinuteViewController> chart;
};

// Turned, timer 2 still runs the minute page's own group: the tail of the day after the points
// held, also once the whole day (241 minutes in this market) is held.
TEST_F(FuturesChartLandscape, TimerTwoRunsTheMinutePagesOwnGroupAlsoWhileTurned)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    ASSERT_TRUE(chart->isLandscapeShown());
    EXPECT_EQ(chart->landscapePair().shownHalf(), LandscapePair::Half::Minute);
    EXPECT_EQ(chart->landscapePair().navbar().codeLabel().text(), "RB2410");
    saveScreenshotForReview("futures-chart-landscape-minute");
    e->InitTimer();
    chart->savDistance = 1;

    for (const int held : {240, 241}) {
        SCOPED_TRACE(held);
        holdMinuteValues(held);
        chart->responseUpdate(e->timers().updatetimer2.get());
        const std::vector<Request> tail = exchanged();
        ASSERT_EQ(typesOf(tail), (std::vector<uint16_t>{kSecurityDynamic, kSecurityMinValue}));
        EXPECT_EQ(tail[1].body, body({text(kCode), le16(held - 1)}));
    }
}

// The bar's switch changes half; its arrows walk the product list with the kind of the half
// shown; its back segment leaves the screen.
TEST_F(FuturesChartLandscape, TheBarSwitchesHalfWalksByTheHalfShownAndGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    tapAt(landscape_bar::kSwitchHalf);
    EXPECT_EQ(chart->landscapePair().shownHalf(), LandscapePair::Half::KLine);
    EXPECT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::KLine);
    EXPECT_EQ(typesOf(exchanged()).back(), kKLine);

    tapAt(landscape_bar::kNext);
    EXPECT_EQ(e->futuresProducts().productCode, "SHC2410");
    EXPECT_EQ(e->futuresProducts().curIndex, 1);
    EXPECT_EQ(typesOf(exchanged()).back(), kKLine) << "the K-line kind";
    EXPECT_EQ(chart->landscapePair().navbar().titleLabel().text(), "合约SHC2410");

    tapAt(landscape_bar::kSwitchHalf);
    (void)exchanged();
    tapAt(landscape_bar::kPrevious);
    EXPECT_EQ(e->futuresProducts().productCode, kCode);
    EXPECT_EQ(typesOf(exchanged()).back(), kSecurityMinValue) << "the minute kind";

    tapAt(landscape_bar::kBack);
    EXPECT_NE(host.nav->topViewController(), chart.get());
}

}  // namespace
