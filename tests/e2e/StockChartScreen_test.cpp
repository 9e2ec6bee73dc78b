#include "e2e/StockChartScreen.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/View/MinuteView.h"
#include "Protocol/MessageType.h"
#include "quote-server/BitStreamEncoder.h"
#include "quote-server/QuoteReply.h"
#include "quote-server/answers/AnswerBody.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UISwitch.h"
#include "support/EngineInternals.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_requests;
using namespace stock_chart;

TEST_F(StockChartScreen, OpeningSendsOneGroupForTheMinutePageAndTheScreenAddsNothing)
{
    const std::vector<Bytes> blocks = [&] {
        OrvViewControllerMgr::setCurrentSecurity("SH600000", "浦发银行", 1);
        manager().switchCurView(ScreenId::StockChart, std::nullopt);
        OrvViewControllerMgr::requestChartData("SH600000", 1, false);
        RunLoop::main().advance(1);
        headless.render();
        return queued();
    }();
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(
        typesOf(group), (std::vector<uint16_t>{kStatic, kDynamic, kOrderBook, kTicks, kMinute}));
    EXPECT_EQ(group[0].body, text("SH600000"));
    EXPECT_TRUE(endsWith(group[3].body, body({le32(-1), le16(-14)})));
    EXPECT_EQ(host.nav->topViewController(), chart.get());
    EXPECT_EQ(chart->currentPage(), MinuteViewController::Page::Minute);
    EXPECT_EQ(chart->frontPanel(), MinuteViewController::Panel::OrderBook);
}

TEST_F(StockChartScreen, PanelTapsCycleThroughThePanelsAndOnlySummaryAndTicksAsk)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    struct Step {
        MinuteViewController::Panel shown;
        std::vector<uint16_t> requests;
    };
    // The first visit of a run starts the cycle at the order book, already in front.
    const std::vector<Step> steps = {
        {MinuteViewController::Panel::OrderBook, {}},
        {MinuteViewController::Panel::Summary, {kOrderBook}},
        {MinuteViewController::Panel::TickDetail, {kTicks}},
        {MinuteViewController::Panel::OrderBook, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        tapPanel();
        EXPECT_EQ(chart->frontPanel(), steps[i].shown);
        const std::vector<QuoteRequest> requests = sent();
        EXPECT_EQ(typesOf(requests), steps[i].requests);
        if (steps[i].shown == MinuteViewController::Panel::TickDetail) {
            EXPECT_TRUE(endsWith(requests.at(0).body, body({le32(-1), le16(-14)})));
        }
    }
    // "明" restarts the cycle at the order book; the buttons themselves ask for nothing.
    headless.tap(centreInWindow(chart->panelButton(MinuteViewController::Panel::TickDetail)));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(chart->frontPanel(), MinuteViewController::Panel::TickDetail);
    EXPECT_TRUE(queued().empty());
    tapPanel();
    EXPECT_EQ(chart->frontPanel(), MinuteViewController::Panel::OrderBook);
    EXPECT_TRUE(queued().empty());
    saveScreenshotForReview("stock-chart-minute-page");
}

TEST_F(StockChartScreen, WithTheMarketClosedATickAsksOnlyForAMissingOrderBook)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    e->InitTimer();
    at(20);
    chart->savDistance = 1;
    tick(e->timers().updatetimer2);
    EXPECT_TRUE(queued().empty());
    EngineInternals::orderBook(*e).buyselldata.reset();
    tick(e->timers().updatetimer2);
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(typesOf(carryToServer()), (std::vector<uint16_t>{kOrderBook}));
}

TEST_F(StockChartScreen, BecomingActiveOnTheWebPageAsksOnlyForTheQuote)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    chart->switchPage(MinuteViewController::Page::Information, false);
    e->clearRequestQueue(true);
    NotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification, this);
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{kStatic, kDynamic}));
}

TEST_F(StockChartScreen, TheFunctionMenuHasEightFourOrThreeItemsByMarket)
{
    struct Case {
        const char* code;
        int32_t kind;
        std::size_t items;
    };
    const Case cases[] = {
        {"SH600000", 1, 8}, {"SZ000001", 1, 8}, {"HK00700", 1, 4}, {"SH000300", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        open(c.code, "名称", c.kind);
        headless.render();
        // Each cell is an icon and a button.
        EXPECT_EQ(chart->functionMenu()->cellViews().size(), 2 * c.items);
        manager().popToRootView();
        RunLoop::main().advance(1);
        e->clearRequestQueue(true);
    }
}

TEST_F(StockChartScreen, LeavingPutsTheScreenBackOnTheMinutePageWithTheOrderBook)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    chart->changeTabPageView(MinuteViewController::Panel::Summary);
    chart->switchPage(MinuteViewController::Page::Level2, false);
    ScreenNavigator::active().memory().nMinViewPageNumber = 2;
    manager().popToRootView();
    RunLoop::main().advance(1);
    EXPECT_EQ(chart->currentPage(), MinuteViewController::Page::Minute);
    EXPECT_EQ(chart->frontPanel(), MinuteViewController::Panel::OrderBook);
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 0);
    EXPECT_EQ(chart->scroller().contentOffset().x, 0);
    // After a visit has ended the next tap shows the quote summary.
    EngineInternals::security(*e).stk_code = "SH600000";
    chart->switchInfoView();
    EXPECT_EQ(chart->frontPanel(), MinuteViewController::Panel::Summary);
}

// The quote bar's arrow, shown by the quote answer, shows again when the screen comes back from
// another one and its answers come before the next frame.
TEST_F(StockChartScreen, ThePriceArrowOfTheQuoteStaysWhenTheScreenComesBack)
{
    const UIImageView* arrow = nullptr;
    const auto arrowInk = [&] {
        const Rect box = arrow->convertRect(arrow->bounds(), nullptr);
        int bright = 0;
        for (int y = int(box.y); y < int(box.maxY()); ++y) {
            for (int x = int(box.x); x < int(box.maxX()); ++x) {
                const Surface::Pixel pixel = headless.surface().pixel(x, y);
                bright += pixel.red > 200 && pixel.green > 200 && pixel.blue > 200 ? 1 : 0;
            }
        }
        return bright;
    };
    // The first time, a frame shows the screen before its answers come.
    OrvViewControllerMgr::setCurrentSecurity("SH600000", "浦发银行", 1);
    manager().switchCurView(ScreenId::StockChart, std::nullopt);
    headless.render();
    arrow = &chart->quoteBar().arrowView();
    OrvViewControllerMgr::requestChartData("SH600000", 1, false);
    ASSERT_NO_FATAL_FAILURE(exchange());
    RunLoop::main().advance(1);
    headless.render();
    ASSERT_FALSE(arrow->isHidden()) << "the held quote is not flat";
    ASSERT_GT(arrowInk(), 20);

    manager().popToRootView();
    RunLoop::main().advance(1);
    headless.render();
    ASSERT_NO_FATAL_FAILURE(openHeld());
    EXPECT_FALSE(arrow->isHidden());
    EXPECT_GT(arrowInk(), 20);
}

// The F10 question of the chart's function menu, answered by touch over a stored user.plist.
class F10Question : public StockChartScreen {
protected:
    static constexpr int kF10Item = 4;
    static constexpr const char* kTraditional = "/wap/html/1/stock/SH/600000/index.html";
    static constexpr const char* kChart = "/wap/news/stock/SH/600000/trader-index.html";

    void SetUp() override
    {
        StockChartScreen::SetUp();
        ASSERT_TRUE(UserSettingsFile::write(UserSettingsFile::defaults("1.0"), "write failed"));
        ASSERT_NO_FATAL_FAILURE(openHeld());
    }
    // The menu's F10 item; the question when it asks one.
    UIAlertView* askF10()
    {
        UIAlertView::dismissAllVisibleAlerts();
        chart->menuItemClick(chart->functionMenu().get(), kF10Item);
        RunLoop::main().advance(0.5);
        headless.render();
        const auto alerts = UIAlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back().get();
    }
    void tap(const UIView& view) { tapAndSettle(view); }
    UISwitch* switchOf(UIAlertView& alert)
    {
        for (const auto& view : alert.subviews()) {
            if (auto* found = dynamic_cast<UISwitch*>(view.get()))
                return found;
        }
        return nullptr;
    }
    PlistValue storedSetting(const std::string& key) const
    {
        return stored(UserSettingsFile::fileName)[key];
    }
    bool loadedEndsWith(const char* path) const
    {
        return !webPage->loaded.empty() && webPage->loaded.back().ends_with(path);
    }
};

TEST_F(F10Question, AnAnswerWithTheSwitchOffBecomesTheStoredStyle)
{
    struct Case {
        bool switchOff;
        int button;
        const char* page;
        bool storedAlert;
        int storedStyle;
    };
    // The defaults: the question on, the chart page.
    const Case cases[] = {{true, 0, kTraditional, false, 0}, {false, 1, kChart, true, 1},
        {true, 1, kChart, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + (c.switchOff ? 10 : 0));
        ASSERT_TRUE(UserSettingsFile::write(UserSettingsFile::defaults("1.0"), "write failed"));
        EngineInternals::settings(*e).isShowF10Alert = true;
        EngineInternals::settings(*e).nF10InfoIndex = 1;
        UIAlertView* alert = askF10();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "    显示提示信息");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "传统F10");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "图表F10");
        UISwitch* keepAsking = switchOf(*alert);
        ASSERT_NE(keepAsking, nullptr);
        // The switch keeps its place from one question to the next.
        if (keepAsking->isOn() == c.switchOff)
            tap(*keepAsking);
        saveScreenshotForReview("StockChartScreen.F10Question");
        tap(*alert->buttonAtIndex(c.button));

        EXPECT_TRUE(loadedEndsWith(c.page));
        EXPECT_EQ(webPage->titleC->titleStr(), "F10");
        EXPECT_EQ(e->settings().isShowF10Alert, !c.switchOff);
        EXPECT_EQ(storedSetting("F10SettingAlert").boolValue(true), c.storedAlert);
        EXPECT_EQ(storedSetting("F10Settings").intValue(-1), c.storedStyle);
        EXPECT_EQ(askF10() != nullptr, !c.switchOff) << "asked again only while the switch is on";
        if (c.switchOff) {
            EXPECT_TRUE(loadedEndsWith(c.page)) << "the stored style opens directly";
        }
    }
}

TEST_F(F10Question, TheCloseButtonOpensAndStoresNothing)
{
    UIAlertView* alert = askF10();
    ASSERT_NE(alert, nullptr);
    tap(*switchOf(*alert));
    UIButton* close = nullptr;
    for (const auto& view : alert->subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(view.get());
            button && button->frame().width == 32)
            close = button;
    }
    ASSERT_NE(close, nullptr);
    tap(*close);

    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_TRUE(webPage->loaded.empty());
    EXPECT_TRUE(e->settings().isShowF10Alert);
    EXPECT_EQ(storedSetting("F10SettingAlert").boolValue(false), true);
    EXPECT_EQ(storedSetting("F10Settings").intValue(-1), 1);
}

// The K-line and Level-2 pages as the screen drives them: the page's group when it is reached,
// the tool bar's periods and decision series.
class StockChartPages : public StockChartScreen {
protected:
    void SetUp() override
    {
        StockChartScreen::SetUp();
        ASSERT_NO_FATAL_FAILURE(openHeld());
    }
    // On the K-line page with its day bars held.
    void onKLinePage()
    {
        swipeLeft();
        ASSERT_EQ(chart->currentPage(), MinuteViewController::Page::KLine);
        ASSERT_NO_FATAL_FAILURE(exchange());
        ASSERT_TRUE(e->kline().stk_kline && e->kline().stk_kline->size() > 20);
        headless.render();
    }
    void chooseItem(int group, int item)
    {
        CustomToolBarPopMenu& bar = chart->chartToolBar();
        UIButton* button = bar.itemButton(group, item);
        ASSERT_NE(button, nullptr);
        chart->customToolBarItemClick(&bar, button, 50 * group);
    }
    KLineView& kline() { return *chart->klinePage().klineChart(); }
};

// Two fingers spread or pinched on the upright K-line chart (the window's Ctrl with the wheel)
// zoom it where it stands: the paging scroller around it turns no page, however far the first
// finger goes sideways.
TEST_F(StockChartPages, APinchOnTheKLineChartZoomsAndTurnsNoPage)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    const Point middle = centreInWindow(kline());
    const Point offset = chart->scroller().contentOffset();
    const int32_t before = kline().ksize();
    headless.pinch(middle, 20, 100, 4);
    settle(1);
    EXPECT_GT(kline().ksize(), before);
    const int32_t spread = kline().ksize();
    headless.pinch(middle, 100, 20, 4);
    settle(1);
    EXPECT_LT(kline().ksize(), spread);
    EXPECT_EQ(chart->currentPage(), MinuteViewController::Page::KLine);
    EXPECT_EQ(chart->scroller().contentOffset(), offset);
}

TEST_F(StockChartPages, SixtyMinutesAsksForTheBarsOfThatCycleInOneGroup)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    chooseItem(0, 4);
    ASSERT_EQ(queued().size(), 1u);
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(typesOf(group), (std::vector<uint16_t>{kStatic, kDynamic, kKLine}));
    EXPECT_EQ(group.at(2).body, body({text("SH600000"), u8(5), le32(0), le16(150)}));
    EXPECT_EQ(kline().selcycle(), KLineChartView::Min60);
    EXPECT_EQ(chart->chartToolBar().highlightedItem(0), 4);
    saveScreenshotForReview("stock-chart-kline-page");
}

TEST_F(StockChartPages, ADecisionSeriesOfAScrolledBackDayChartEndsAtTheWindowsLastBar)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    const int bars = int(e->kline().stk_kline->size());
    kline().setWindow(10, kline().ksize());
    chooseItem(2, 4);
    EXPECT_EQ(sent().at(0).body, body({text("SH600000"), le32(0), le16(std::min(bars - 9, 150))}));
    EXPECT_EQ(kline().seltech(), KLineChartView::BS);
    EXPECT_FALSE(chart->chartToolBar().itemButton(1, 0)->isSelected());

    chooseItem(2, 0);
    const int32_t endDate = (*e->kline().stk_kline)[std::size_t(bars - 10)].date;
    const std::vector<QuoteRequest> ddx = sent();
    EXPECT_EQ(typesOf(ddx), (std::vector<uint16_t>{kDDX}));
    EXPECT_EQ(
        ddx.at(0).body, body({text("SH600000"), le32(endDate), le16(std::min(bars - 9, 150))}));

    // An indicator clears the decision group and asks for nothing.
    chooseItem(1, 2);
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(chart->chartToolBar().itemButton(2, 0)->isSelected());
    EXPECT_EQ(kline().seltech(), KLineChartView::KDJ);
}

// A decision series chosen on a minute cycle asks nothing; choosing the day cycle then brings the
// series with the day bars, once. An indicator carries nothing over to the day bars.
TEST_F(StockChartPages, DayBarsChosenOverADecisionSeriesBringTheSeriesWithThem)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    struct Case {
        int group;
        int item;
        std::vector<uint16_t> withDayBars;
    };
    const Case cases[] = {{2, 0, {kDDX}}, {1, 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        chooseItem(0, 1);
        ASSERT_NO_FATAL_FAILURE(exchange());
        chooseItem(c.group, c.item);
        EXPECT_TRUE(queued().empty());
        chooseItem(0, 5);
        EXPECT_EQ(kline().isReqDecIndex(), !c.withDayBars.empty());
        ASSERT_NO_FATAL_FAILURE(exchange());
        const std::vector<QuoteRequest> series = sent();
        EXPECT_EQ(typesOf(series), c.withDayBars);
        if (!series.empty()) {
            EXPECT_EQ(series[0].body, body({text("SH600000"), le32(0), le16(150)}));
        }
        EXPECT_FALSE(kline().isReqDecIndex());
    }
}

TEST_F(StockChartPages, AWindowBeyondTheBarsAfterAReloadAsksForTheNewestDays)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    kline().setWindow(40, kline().ksize());
    // A full reload brought fewer bars than the window was scrolled back.
    e->kline().stk_kline->resize(30);
    chooseItem(2, 0);
    EXPECT_EQ(sent().at(0).body, body({text("SH600000"), le32(0), le16(150)}));
}

TEST_F(StockChartPages, TheLevel2PageAsksForItsSegmentWhenReachedAndOnTimerTwo)
{
    swipeLeft();
    ASSERT_NO_FATAL_FAILURE(exchange());
    swipeLeft();
    ASSERT_EQ(chart->currentPage(), MinuteViewController::Page::Level2);
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 2);
    chart->level2Page().setShowSegmentCtrlByIndex(Level2MinViewController::TenLevels);
    e->clearRequestQueue(true);
    e->InitTimer();
    chart->saveCurDistance();
    pass(10.4);
    const std::vector<uint16_t> types = typesOf(sent());
    for (uint16_t type : {uint16_t(kOrderBook), uint16_t(2915), uint16_t(2917)})
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    EXPECT_EQ(std::find(types.begin(), types.end(), kMinute), types.end());
}

TEST_F(StockChartPages, LeavingStopsTheKLinePagesStepTimer)
{
    ASSERT_NO_FATAL_FAILURE(onKLinePage());
    kline().setAccelerationNum(1);
    RunLoop::main().advance(1);
    EXPECT_GT(kline().accelerationNum(), 1.0f);
    manager().popToRootView();
    RunLoop::main().advance(1);
    kline().setAccelerationNum(1);
    RunLoop::main().advance(1);
    EXPECT_EQ(kline().accelerationNum(), 1.0f);
}

// Walking the list the security was opened from.
class StockChartWalk : public StockChartScreen {
protected:
    void SetUp() override
    {
        StockChartScreen::SetUp();
        EngineInternals::quoteLists(*e).stocklistlist = {listRow("SH600000", "浦发银行", 1),
            listRow("SH000001", "上证指数", 0), listRow("SZ000001", "平安银行", 1)};
        EngineInternals::quoteLists(*e).responseselfsellist = e->quoteLists().stocklistlist;
        // Its answers come, so a walk asks for the next security's page at once rather than
        // after the first security's page was answered.
        openHeld();
    }
    void step(int tag)
    {
        UIButton button;
        button.setTag(tag);
        chart->InfoBarBtnClick(button);
    }
    // The step to the next security from the first of the own stocks, whose next is the index
    // SH000001, opens the index screen.
    void stepFromTheFirstOwnStockToTheIndex()
    {
        EngineInternals::security(*e).stk_curType = 4;
        EngineInternals::security(*e).stk_selfSelIndex = 0;
        step(MinuteInfoBarEx::kNextPageTag);
        RunLoop::main().advance(1);
        EXPECT_EQ(opened(), int(ScreenId::IndexChart));
    }
};

TEST_F(StockChartWalk, WrapsAtBothEndsAndAsksForTheNewSecuritysPage)
{
    EngineInternals::security(*e).stk_curType = 0;
    EngineInternals::security(*e).stk_curIndex = 0;
    step(MinuteInfoBarEx::kPreviousPageTag);
    EXPECT_EQ(e->security().stk_curIndex, 2);
    EXPECT_EQ(e->security().stk_code, "SZ000001");
    EXPECT_EQ(ScreenNavigator::active().memory().kline_ddeIndex, -1);
    const std::vector<QuoteRequest> group = carryToServer();
    EXPECT_EQ(
        typesOf(group), (std::vector<uint16_t>{kStatic, kDynamic, kOrderBook, kTicks, kMinute}));
    EXPECT_EQ(group[0].body, text("SZ000001"));
    EXPECT_EQ(host.nav->topViewController(), chart.get());

    step(MinuteInfoBarEx::kNextPageTag);
    EXPECT_EQ(e->security().stk_curIndex, 0);
    EXPECT_EQ(e->security().stk_code, "SH600000");
}

// The chart tool bar's page buttons walk as the quote bar's do, except while the engine waits
// for answers; other tags do nothing.
TEST_F(StockChartWalk, ToolBarPageButtonsWalkOnlyWhileTheEngineIsIdle)
{
    EngineInternals::security(*e).stk_curType = 0;
    struct Case {
        int tag;
        bool busy;
        int32_t row;
    };
    const Case cases[] = {
        {MinuteViewController::kToolBarPreviousTag, false, 2},
        {MinuteViewController::kToolBarNextTag, false, 1},
        {MinuteViewController::kToolBarNextTag, true, 0},
        {MinuteInfoBarEx::kNextPageTag, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EngineInternals::security(*e).stk_curIndex = 0;
        EngineInternals::network(*e).isbusy = c.busy;
        UIButton button;
        button.setTag(c.tag);
        chart->pageAction(button);
        EngineInternals::network(*e).isbusy = false;
        EXPECT_EQ(e->security().stk_curIndex, c.row);
        EXPECT_EQ(queued().empty(), c.row == 0);
        e->clearRequestQueue(true);
    }
}

TEST_F(StockChartWalk, AnIndexRowOpensTheIndexScreenFromOwnStocksButNotFromARanking)
{
    EngineInternals::security(*e).stk_curType = 0;
    EngineInternals::security(*e).stk_curIndex = 0;
    step(MinuteInfoBarEx::kNextPageTag);
    EXPECT_EQ(host.nav->topViewController(), chart.get());
    EXPECT_EQ(typesOf(carryToServer()),
        (std::vector<uint16_t>{kStatic, kDynamic, kOrderBook, kTicks, kMinute}));

    ASSERT_NO_FATAL_FAILURE(stepFromTheFirstOwnStockToTheIndex());
    EXPECT_EQ(e->security().stk_type, 0);
    EXPECT_EQ(e->security().stk_code, "SH000001");
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 0);
}

// Leaving resets the shared page number: the walk sets it for the next screen only after this
// one has left, so the index screen opens on the K-line page the user was on.
TEST_F(StockChartWalk, FromTheKLinePageAnIndexRowOpensTheIndexScreenOnItsKLinePage)
{
    chart->switchPage(MinuteViewController::Page::KLine, false);
    ASSERT_NO_FATAL_FAILURE(stepFromTheFirstOwnStockToTheIndex());
    EXPECT_EQ(ScreenNavigator::active().memory().nMinViewPageNumber, 1);
    EXPECT_EQ(e->security().stk_tmpCode, "SH000001");
    EXPECT_EQ(typesOf(carryToServer()), (std::vector<uint16_t>{kStatic, kDynamic, kKLine}));
}

// The pages without a group of their own: a walk on the web page asks for the minute page's
// group, on the Level-2 page for the Level-2 panels' refresh.
TEST_F(StockChartWalk, OnTheWebAndLevel2PagesAWalkAsksForWhatThosePagesShow)
{
    struct Case {
        MinuteViewController::Page page;
        std::vector<uint16_t> types;
    };
    const Case cases[] = {
        {MinuteViewController::Page::Information, {kStatic, kDynamic, kOrderBook, kTicks, kMinute}},
        {MinuteViewController::Page::Level2,
            {kStatic, kDynamic, kMinute, MessageType::kCapitalInfo, MessageType::kLevel2MinDDX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page));
        chart->switchPage(c.page, false);
        EngineInternals::security(*e).stk_curType = 0;
        EngineInternals::security(*e).stk_curIndex = 0;
        e->clearRequestQueue(true);
        step(MinuteInfoBarEx::kNextPageTag);
        EXPECT_EQ(e->security().stk_code, "SH000001");
        EXPECT_EQ(typesOf(carryToServer()), c.types);
    }
}

}  // namespace

// "更多" raises the function menu; its "关注度" opens the attention screen with both trends of the
// current stock asked in one group.
TEST_F(StockChartScreen, TheMenusAttentionItemOpensTheAttentionScreen)
{
    ASSERT_NO_FATAL_FAILURE(openHeld());
    e->clearRequestQueue(true);
    headless.tap({285, 460});
    RunLoop::main().advance(1);
    headless.render();
    const CustomMenuView& menu = *chart->functionMenu();
    const UIButton* attention = nullptr;
    for (const auto& cell : menu.cellViews()) {
        const auto* button = dynamic_cast<const UIButton*>(cell.get());
        if (button != nullptr && button->titleForState(UIControlStateNormal) == "关注度")
            attention = button;
    }
    ASSERT_NE(attention, nullptr);
    EXPECT_LT(menu.convertRect(menu.bounds(), nullptr).y, 440) << "the menu is up";
    headless.tap(centreInWindow(*attention));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(opened(), int(ScreenId::Attention));
    EXPECT_EQ(typesOf(sent()), (std::vector<uint16_t>{2962, 2960}));
}

// A minute answer that ends an hour into the morning: the scale labels stand at the chart's
// right edge, ending a few pixels short of it, so that no digit runs into the order book's
// texts beside the chart.
TEST_F(StockChartScreen, MorningLabelsKeepClearOfTheOrderBook)
{
    constexpr int kPoints = 60;
    server_.setHandler(
        MessageType::kMinute, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            AnswerBody head;
            head.i32(812).i32(6000).i32(0).i8(0).i8(0).i32(0).i16(int16_t(kPoints));
            BitStreamEncoder::MinuteSeries series;
            series.head = head.bytes();
            series.sessions = {{930, 1130}, {1300, 1500}};
            for (int i = 0; i < kPoints; ++i)
                series.coded.push_back({812 + i % 9, 100, 815, 0});
            return {QuoteReply::compressedAnswer(request, BitStreamEncoder::minuteBody(series))};
        });
    ASSERT_NO_FATAL_FAILURE(openHeld());
    MinuteView& minute = chart->minuteChart();
    const Rect pane = minute.convertRect(minute.rtMin(), nullptr);
    const Surface& screen = headless.render();
    saveScreenshotForReview("stock-chart-morning");
    // Red, green or white digits in the last three columns of the price pane, below its top
    // line: none.
    int digitPixels = 0;
    for (int y = int(pane.y) + 2; y < int(pane.y + pane.height) - 2; ++y) {
        for (int x = int(pane.x + pane.width) - 3; x < int(pane.x + pane.width); ++x) {
            const Surface::Pixel pixel = screen.pixel(x, y);
            digitPixels += std::max({pixel.red, pixel.green, pixel.blue}) > 150 ? 1 : 0;
        }
    }
    EXPECT_EQ(digitPixels, 0);
}
