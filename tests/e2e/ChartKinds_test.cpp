#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/KLineView.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/ViewController/MinuteViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "e2e/ChartPagesOverQuoteServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// One kind of chart screen: where it lives, how an opener shows it, and its portrait K-line
// chart.
struct ChartKindRow {
    const char* name;
    ScreenId slot;
    std::shared_ptr<ChartScreen> (*make)();
    // Makes a security current as its openers do and sends the opening group.
    void (*open)(ChartScreen& chart);
    KLineChartView* (*portraitChart)(ChartScreen& screen);
    // Whether an indicator item scrolls both bars' indicator groups to it.
    bool indicatorScrollsBars;
};

void PrintTo(const ChartKindRow& row, std::ostream* out)
{
    *out << row.name;
}

template <class Screen> std::shared_ptr<ChartScreen> makeChart()
{
    return std::make_shared<Screen>();
}

void openSecurity(ScreenId slot, const std::string& code, const std::string& name, int32_t kind)
{
    OrvViewControllerMgr::setCurrentSecurity(code, name, kind);
    OrvViewControllerMgr::Instance().switchCurView(slot, std::nullopt);
    OrvViewControllerMgr::requestChartData(code, kind, false);
}

const ChartKindRow kKinds[] = {
    {"stock", ScreenId::StockChart, makeChart<MinuteViewController>,
        [](ChartScreen&) { openSecurity(ScreenId::StockChart, "SH600000", "浦发银行", 1); },
        [](ChartScreen& s) -> KLineChartView* {
            return static_cast<MinuteViewController&>(s).klinePage().klineChart();
        },
        true},
    {"index", ScreenId::IndexChart, makeChart<MinuteDPViewController>,
        [](ChartScreen&) { openSecurity(ScreenId::IndexChart, "SH000001", "上证指数", 0); },
        [](ChartScreen& s) -> KLineChartView* {
            return static_cast<MinuteDPViewController&>(s).klinePage().klineChart();
        },
        false},
    {"futures", ScreenId::FuturesChart, makeChart<FuturesMinuteViewController>,
        [](ChartScreen& chart) {
            DataEngine& e = DataEngine::Instance();
            e.futures.productCode = "SCRB2410";
            e.security.stk_tmpCode = "SCRB2410";
            e.futures.securityMinuteTitle = "螺纹钢2410";
            OrvViewControllerMgr::Instance().switchCurView(ScreenId::FuturesChart, std::nullopt);
            chart.refreshDataByChangePage(ChartPage::FuturesMinute, "SCRB2410");
        },
        [](ChartScreen& s) -> KLineChartView* {
            return static_cast<FuturesMinuteViewController&>(s).klinePage().klineChart();
        },
        false},
};

// The real chart screen of each kind in its slot over a recording home screen, beside the quote
// server, in the morning session of a trading day.
class ChartKinds : public ChartPagesOverQuoteServer,
                   public testing::WithParamInterface<ChartKindRow> {
protected:
    void SetUp() override
    {
        ChartPagesOverQuoteServer::SetUp();
        // Made now that the test's engine exists, as screens register with the engine when made.
        chart = GetParam().make();
        manager().view_array[std::size_t(GetParam().slot)] = chart;
        showInWindow();
    }
    void TearDown() override
    {
        chart.reset();
        ChartPagesOverQuoteServer::TearDown();
    }
    // Opens the kind's security with the opening group's answers in and the engine idle.
    void open()
    {
        GetParam().open(*chart);
        RunLoop::main().advance(1);
        (void)exchanged();
        headless.render();
        ASSERT_EQ(host.nav->topViewController(), chart.get());
    }

    std::shared_ptr<ChartScreen> chart;
};

// Chosen on the landscape bar, an indicator shows on both charts and is marked on both bars;
// the stock screen's bars also scroll their indicator group to it, the others' stay where they
// are.
TEST_P(ChartKinds, AnIndicatorShowsOnBothChartsAndIsMarkedOnBothBars)
{
    ASSERT_NO_FATAL_FAILURE(open());
    swipeLeftAcross(chart->scroller());
    (void)exchanged();
    headless.render();
    CustomToolBarPopMenu& portraitBar = chart->chartToolBar();
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    CustomToolBar& bar = chart->landscapePair().toolBar();
    constexpr int kBoll = 7;
    UIButton* boll = bar.itemButton(1, kBoll);
    ASSERT_NE(boll, nullptr);
    chart->customToolBarItemClick(&bar, boll, 50);

    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(GetParam().portraitChart(*chart)->seltech(), KLineChartView::BOLL);
    EXPECT_EQ(chart->landscapePair().klinePage().klineChart()->seltech(), KLineChartView::BOLL);
    EXPECT_EQ(portraitBar.highlightedItem(1), kBoll);
    EXPECT_EQ(bar.highlightedItem(1), kBoll);
    const UIScrollView* strip = portraitBar.groupStrip(1);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->contentOffset().x > 0, GetParam().indicatorScrollsBars);
}

// Only the minute and K-line pages turn: turned on any other page the screen stays upright.
TEST_P(ChartKinds, OnlyTheMinuteAndKLinePagesTurn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    for (int page = 0; page < chart->pageCount(); ++page) {
        SCOPED_TRACE(page);
        if (page > 0)
            swipeLeftAcross(chart->scroller());
        (void)exchanged();
        ASSERT_EQ(chart->pageShown(), page);
        const bool turns = page == ChartScreen::kMinutePage || page == ChartScreen::kKLinePage;
        EXPECT_EQ(turn(UIInterfaceOrientation::LandscapeRight), turns);
        EXPECT_EQ(chart->isLandscapeShown(), turns);
        if (turns) {
            ASSERT_TRUE(turn(UIInterfaceOrientation::Portrait));
        } else {
            EXPECT_EQ(UIApplication::sharedApplication().statusBarOrientation(),
                UIInterfaceOrientation::Portrait);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartKinds, testing::ValuesIn(kKinds),
    [](const testing::TestParamInfo<ChartKindRow>& info) { return std::string(info.param.name); });

}  // namespace
