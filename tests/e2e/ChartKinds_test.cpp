#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/StockList.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/KLineView.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/LandscapeMinutePage.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/ViewController/MinuteViewController.h"
#include "UIKit/UIApplication.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ChartPagesOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// One kind of chart screen: where it lives, how an opener shows it, its portrait K-line chart,
// what its landscape bar shows, what it asks for and where the engine keeps its place.
struct ChartKindRow {
    const char* name;
    ScreenId slot;
    std::shared_ptr<ChartScreen> (*make)();
    // Makes a security current as its openers do and sends the opening group.
    void (*open)(ChartScreen& chart);
    KLineChartView* (*portraitChart)(ChartScreen& screen);
    // Whether an indicator item scrolls both bars' indicator groups to it.
    bool indicatorScrollsBars;
    // The landscape bar's name and code of the security opened.
    const char* barTitle;
    const char* barCode;
    // The quote its groups ask for beside the bars.
    uint16_t quote;
    // Where the screens' memory keeps the page shown.
    int32_t& (*rememberedPage)(ScreenMemory& memory);
    // The group timer 2 sends on the minute page, and the body of its minute request, which
    // continues from the points held.
    std::vector<uint16_t> minuteTickGroup;
    uint16_t minuteRequest;
    Bytes (*incrementalMinuteBody)(const DataEngine& engine);
    // The code shown, and a list of origin of that one row to walk.
    const std::string& (*shownCode)(const DataEngine& engine);
    void (*holdOneRowList)(DataEngine& engine);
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

int32_t& stockPageNumber(ScreenMemory& memory)
{
    return memory.nMinViewPageNumber;
}

// Empty while no minute trend is held.
Bytes minutesAfterThoseHeld(const DataEngine& e)
{
    if (!e.security().stk_minute)
        return {};
    return body({text(e.security().stk_code), le32(int32_t(e.security().stk_minute->mins.size()))});
}

const std::string& securityCode(const DataEngine& e)
{
    return e.security().stk_code;
}

// A ranking of the one security shown, opened from its row.
void holdOneRowRanking(DataEngine& e)
{
    EngineInternals::quoteLists(e).stocklistlist = {listRow(e.security().stk_code, "", 0)};
    EngineInternals::security(e).stk_curType = 0;
    EngineInternals::security(e).stk_curIndex = 0;
}

// The contract as a product row opens it.
void openContract(ChartScreen& chart)
{
    DataEngine& e = DataEngine::Instance();
    EngineInternals::futuresProducts(e).productCode = "SCRB2410";
    EngineInternals::security(e).stk_tmpCode = "SCRB2410";
    EngineInternals::futuresProducts(e).securityMinuteTitle = "螺纹钢2410";
    OrvViewControllerMgr::Instance().switchCurView(ScreenId::FuturesChart, std::nullopt);
    chart.refreshDataByChangePage(ChartPage::FuturesMinute, "SCRB2410");
}

int32_t& futuresPageNumber(ScreenMemory& memory)
{
    return memory.nFuturesMinViewPageNumber;
}

// Empty while no minute values are held.
Bytes valuesAfterThePositionHeld(const DataEngine& e)
{
    if (!e.ticks().securityminvallist)
        return {};
    return body({text(e.futuresProducts().productCode), le16(e.ticks().securityminvallist->pos)});
}

const std::string& productCode(const DataEngine& e)
{
    return e.futuresProducts().productCode;
}

// The futures product list, as the list of origin of the futures screen.
constexpr int32_t kProductListOrigin = 8;

// A product list of the one contract shown, opened from its row.
void holdOneRowProductList(DataEngine& e)
{
    auto row = std::make_shared<ProductListItem>();
    row->code = e.futuresProducts().productCode;
    EngineInternals::futuresProducts(e).productlist = {row};
    EngineInternals::security(e).stk_curType = kProductListOrigin;
    EngineInternals::futuresProducts(e).curIndex = 0;
}

const ChartKindRow kKinds[] = {
    {
        .name = "stock",
        .slot = ScreenId::StockChart,
        .make = makeChart<MinuteViewController>,
        .open = [](ChartScreen&) { openSecurity(ScreenId::StockChart, "SH600000", "浦发银行", 1); },
        .portraitChart = [](ChartScreen& s) -> KLineChartView* {
            return static_cast<MinuteViewController&>(s).klinePage().klineChart();
        },
        .indicatorScrollsBars = true,
        .barTitle = "浦发银行",
        .barCode = "600000",
        .quote = MessageType::kDynamic,
        .rememberedPage = stockPageNumber,
        .minuteTickGroup = {MessageType::kDynamic, MessageType::kOrderBook, MessageType::kMinute},
        .minuteRequest = MessageType::kMinute,
        .incrementalMinuteBody = minutesAfterThoseHeld,
        .shownCode = securityCode,
        .holdOneRowList = holdOneRowRanking,
    },
    {
        .name = "index",
        .slot = ScreenId::IndexChart,
        .make = makeChart<MinuteDPViewController>,
        .open = [](ChartScreen&) { openSecurity(ScreenId::IndexChart, "SH000001", "上证指数", 0); },
        .portraitChart = [](ChartScreen& s) -> KLineChartView* {
            return static_cast<MinuteDPViewController&>(s).klinePage().klineChart();
        },
        .indicatorScrollsBars = false,
        .barTitle = "上证指数",
        .barCode = "000001",
        .quote = MessageType::kDynamic,
        .rememberedPage = stockPageNumber,
        .minuteTickGroup = {MessageType::kIndexBar, MessageType::kDynamic, MessageType::kMinute,
            MessageType::kUpDownCounts},
        .minuteRequest = MessageType::kMinute,
        .incrementalMinuteBody = minutesAfterThoseHeld,
        .shownCode = securityCode,
        .holdOneRowList = holdOneRowRanking,
    },
    {
        .name = "futures",
        .slot = ScreenId::FuturesChart,
        .make = makeChart<FuturesMinuteViewController>,
        .open = openContract,
        .portraitChart = [](ChartScreen& s) -> KLineChartView* {
            return static_cast<FuturesMinuteViewController&>(s).klinePage().klineChart();
        },
        .indicatorScrollsBars = false,
        .barTitle = "螺纹钢2410",
        .barCode = "RB2410",
        .quote = MessageType::kSecurityDynamic,
        .rememberedPage = futuresPageNumber,
        .minuteTickGroup = {MessageType::kSecurityDynamic, MessageType::kSecurityMinValue},
        .minuteRequest = MessageType::kSecurityMinValue,
        .incrementalMinuteBody = valuesAfterThePositionHeld,
        .shownCode = productCode,
        .holdOneRowList = holdOneRowProductList,
    },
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

    std::string switchTitle() const
    {
        return chart->landscapePair().navbar().switchControl().titleForSegmentAtIndex(1);
    }
    // Back upright on the K-line page: the portrait page shown, its dot lit and remembered.
    void expectPortraitKLinePage()
    {
        EXPECT_FALSE(chart->isLandscapeShown());
        EXPECT_EQ(chart->pageShown(), ChartScreen::kKLinePage);
        EXPECT_EQ(
            GetParam().rememberedPage(ScreenNavigator::active().memory()), ChartScreen::kKLinePage);
        EXPECT_EQ(chart->pages().currentPage(), ChartScreen::kKLinePage);
        EXPECT_EQ(chart->scroller().contentOffset().x, chart->scroller().bounds().width);
    }

    std::shared_ptr<ChartScreen> chart;
};

// Turned on the minute page the landscape pair shows the minute half under the bar naming the
// security; the switch changes half, asking the K-line page lightly; turning back shows the
// portrait page of the half last shown, and turned on the K-line page the K-line half shows.
TEST_P(ChartKinds, EachChartPageTurnsToItsHalfAndTurningBackShowsThePageOfTheHalfShown)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
    LandscapePair& pair = chart->landscapePair();
    EXPECT_TRUE(chart->isLandscapeShown());
    EXPECT_EQ(pair.shownHalf(), LandscapePair::Half::Minute);
    EXPECT_EQ(pair.container().frame().x, 0);
    EXPECT_EQ(switchTitle(), "K线");
    EXPECT_TRUE(host.nav->isNavigationBarHidden());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_TRUE(chart->indexStrip().isHidden());
    EXPECT_EQ(pair.navbar().titleLabel().text(), GetParam().barTitle);
    EXPECT_EQ(pair.navbar().codeLabel().text(), GetParam().barCode);
    EXPECT_FALSE(pair.navbar().priceLabel().text().empty());
    saveScreenshotForReview(std::string(GetParam().name) + "-chart-landscape-minute");

    auto& control = const_cast<UISegmentedControl&>(pair.navbar().switchControl());
    control.setSelectedSegmentIndex(1);
    chart->HViewNavToolBarSwitchAction(control);
    EXPECT_EQ(pair.shownHalf(), LandscapePair::Half::KLine);
    EXPECT_EQ(chart->pageShown(), ChartScreen::kKLinePage);
    EXPECT_EQ(switchTitle(), "分时");
    // Once the container stops, the half left behind is hidden and draws nothing.
    EXPECT_FALSE(pair.minutePage().view()->isHidden());
    RunLoop::main().advance(1);
    EXPECT_TRUE(pair.minutePage().view()->isHidden());
    EXPECT_FALSE(pair.klinePage().view()->isHidden());
    EXPECT_EQ(typesOf(exchanged()).back(), MessageType::kKLine) << "the K-line page's group";
    headless.render();
    saveScreenshotForReview(std::string(GetParam().name) + "-chart-landscape-kline");

    ASSERT_TRUE(turn(UIInterfaceOrientation::Portrait));
    expectPortraitKLinePage();
    EXPECT_FALSE(host.nav->isNavigationBarHidden());
    EXPECT_FALSE(chart->indexStrip().isHidden());

    ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(pair.shownHalf(), LandscapePair::Half::KLine);
    EXPECT_EQ(pair.container().frame().x, -480);
    EXPECT_EQ(switchTitle(), "分时");
    EXPECT_EQ(chart->pageShown(), ChartScreen::kKLinePage);
}

// A cycle chosen on the landscape bar switches both charts, is marked on the portrait bar, puts
// its indicator group back on the first item and loads the bars in full. Back upright the
// portrait page asks only for the newest bar on the day cycle, whose bars the landscape chart
// held, and loads any other cycle in full.
TEST_P(ChartKinds, BackUprightTheKLinePageAsksTheNewestDayBarOrLoadsAnotherCycleInFull)
{
    struct Case {
        int periodItem;
        int32_t cycle;
        bool full;
    };
    const Case cases[] = {
        {5, KLineChartView::Day, false},
        {2, KLineChartView::Min15, true},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    swipeLeftAcross(chart->scroller());
    (void)exchanged();
    CustomToolBarPopMenu& portraitBar = chart->chartToolBar();
    const std::string code = e->security().stk_tmpCode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodItem);
        ASSERT_TRUE(turn(UIInterfaceOrientation::LandscapeRight));
        CustomToolBar& bar = chart->landscapePair().toolBar();
        chart->customToolBarItemClick(&bar, bar.itemButton(ChartScreen::kIndicatorGroup, 2), 50);
        UIButton* item = bar.itemButton(0, c.periodItem);
        ASSERT_NE(item, nullptr);
        chart->customToolBarItemClick(&bar, item, 0);
        const std::vector<Request> load = exchanged();
        EXPECT_EQ(GetParam().portraitChart(*chart)->selcycle(), c.cycle);
        EXPECT_EQ(chart->landscapePair().klinePage().getCurSelType(), c.cycle);
        EXPECT_EQ(portraitBar.highlightedItem(0), c.periodItem);
        EXPECT_EQ(portraitBar.highlightedItem(ChartScreen::kIndicatorGroup), 0);

        ASSERT_TRUE(turn(UIInterfaceOrientation::Portrait));
        expectPortraitKLinePage();
        const std::vector<Request> back = exchanged();
        if (c.full) {
            const std::vector<Request> fullLoad{{MessageType::kSecurityStatic, text(code)},
                {GetParam().quote, text(code)},
                {MessageType::kKLine, body({text(code), u8(c.cycle), le32(0), le16(150)})}};
            EXPECT_EQ(load, fullLoad);
            EXPECT_EQ(back, fullLoad);
        } else {
            ASSERT_EQ(
                typesOf(back), (std::vector<uint16_t>{GetParam().quote, MessageType::kKLine}));
            const Bytes& bars = back[1].body;
            EXPECT_EQ(Bytes(bars.end() - 6, bars.end()), body({le32(0), le16(1)}))
                << "the newest bar only";
        }
    }
}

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

// Timer 2 refreshes the minute page once its interval (5.2 s, in whole seconds) has passed since
// the stamp, continuing the minute trend from the points held; a timer refresh does not renew
// the stamp, so the next tick refreshes again.
TEST_P(ChartKinds, TimerTwoRefreshesTheMinutePageAfterItsIntervalFromThePointsHeld)
{
    ASSERT_NO_FATAL_FAILURE(open());
    e->InitTimer();
    chart->saveCurDistance();
    pass(5.2);
    EXPECT_TRUE(queued().empty()) << "within the interval";
    for (int tick = 0; tick < 2; ++tick) {
        SCOPED_TRACE(tick);
        pass(5.2);
        const auto refresh = sent();
        ASSERT_EQ(typesOf(refresh), GetParam().minuteTickGroup);
        const uint16_t minuteRequest = GetParam().minuteRequest;
        const auto minute = std::find_if(refresh.begin(), refresh.end(),
            [minuteRequest](const auto& r) { return r.type == minuteRequest; });
        ASSERT_NE(minute, refresh.end());
        EXPECT_EQ(minute->body, GetParam().incrementalMinuteBody(*e));
    }
}

// The quote bar's walk through a list of origin of one row stays on the security shown and asks
// for nothing.
TEST_P(ChartKinds, AWalkThroughAOneRowListSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string shown = GetParam().shownCode(*e);
    GetParam().holdOneRowList(*e);
    e->clearRequestQueue(true);
    UIButton next;
    next.setTag(MinuteInfoBarEx::kNextPageTag);
    chart->InfoBarBtnClick(next);
    RunLoop::main().advance(1);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(GetParam().shownCode(*e), shown);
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
