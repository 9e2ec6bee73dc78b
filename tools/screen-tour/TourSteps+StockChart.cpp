#include "TourNavigation.h"

#include "ChartStage.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/HKLineView.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/MinuteViewController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

#include <string>

// The stock chart screen: opened from the keypad by typing a whole code, paged by swipes through
// its minute, K-line, Level-2 and information pages, opened again from the keypad's recently
// viewed list and walked to the next security of a ranking; turned to landscape and back on its
// minute and K-line pages, the cursor held on each chart.

namespace {

constexpr uint16_t kRankingList = 0;
constexpr uint16_t kRankingRows = 20;
// The toolbar's "更多" on a 320 x 480 screen.
constexpr Point kMoreToolbarItem{285, 460};

MinuteViewController* stockChart()
{
    return screenIn<MinuteViewController>(ScreenId::StockChart);
}

StepOutcome awaitMinutePage(TourContext& tour, const std::string& code)
{
    if (MinuteViewController* chart = stockChart())
        checkMinuteChartRange(tour, chart->minuteChart());
    return awaitChartOf(tour, stockChart(), code);
}

// The rest of the share's code after the digit the keypad step typed: the sixth character opens
// the chart.
StepOutcome openFromKeypad(TourContext& tour)
{
    const auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (!startsOn(tour, keypad))
        return StepOutcome::Failed;
    return tour.with(
        tour.market.share(tour), "a share of the A-share list", [&](const TourSecurity& share) {
            tour.host.typeText(share.typedCode().substr(1));
            return awaitMinutePage(tour, share.code);
        });
}

// A swipe from right to left turns to the next page.
StepOutcome swipeTo(TourContext& tour, MinuteViewController::Page page)
{
    closeAlerts(tour);
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    const Point middle = centreOf(chart->scroller());
    tour.host.drag({middle.x + 120, middle.y}, {middle.x - 120, middle.y}, 8);
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return chart->currentPage() == page; }))
        return StepOutcome::Failed;
    settle(tour, kSettleSeconds * 2);
    return StepOutcome::Shown;
}

StepOutcome klinePage(TourContext& tour)
{
    return swipeTo(tour, MinuteViewController::Page::KLine);
}

StepOutcome level2Page(TourContext& tour)
{
    return swipeTo(tour, MinuteViewController::Page::Level2);
}

StepOutcome informationPage(TourContext& tour)
{
    return swipeTo(tour, MinuteViewController::Page::Information);
}

// The device turned: landscape shows the pair at the half of the page shown, portrait that page.
StepOutcome turn(TourContext& tour, UIInterfaceOrientation orientation)
{
    return turnChart(tour, stockChart(), orientation);
}

StepOutcome turnToLandscape(TourContext& tour)
{
    return turn(tour, UIInterfaceOrientation::LandscapeRight);
}

StepOutcome turnToPortrait(TourContext& tour)
{
    return turn(tour, UIInterfaceOrientation::Portrait);
}

// Back on the keypad, whose empty field lists the recently viewed securities: the first row
// opens its chart on the minute page.
StepOutcome openFromRecentList(TourContext& tour)
{
    closeAlerts(tour);
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    // The security the chart shows heads the list.
    const std::string shown = DataEngine::Instance().security().stk_code;
    if (!openKeypadFromSearchButton(tour, *chart))
        return StepOutcome::Failed;
    if (!tapFirstKeypadRow(tour))
        return tour.missingData("the keypad's recently viewed list");
    return awaitMinutePage(tour, shown);
}

// With a ranking held as the list of origin, the quote bar's next button shows its next row.
StepOutcome walkToNext(TourContext& tour)
{
    closeAlerts(tour);
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    DataEngine& engine = DataEngine::Instance();
    const bool held = chart_stage::fetch(
        tour,
        [](DataEngine& e) {
            e.forgetMarketList();
            e.requestStockList(
                kRankingList, uint16_t(e.settings().nRankField), 1, 0, 0, kRankingRows);
        },
        [&] { return engine.quoteLists().stocklistlist.size() > 1; });
    if (!held)
        return tour.missingData("the ranking list");
    const auto& rows = engine.quoteLists().stocklistlist;
    int32_t shownRow = 0;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (rows[at] && rows[at]->code == engine.security().stk_code)
            shownRow = int32_t(at);
    }
    engine.setSecurityOrigin({.list = DataEngine::SecurityOriginList::Market, .row = shownRow});
    const std::size_t next = (std::size_t(engine.security().stk_curIndex) + 1) % rows.size();
    const std::string nextCode = rows[next] ? rows[next]->code : "";
    tour.host.render();
    const UIView* nextButton = nullptr;
    for (const auto& view : chart->quoteBar().container().subviews()) {
        if (view->tag() == MinuteInfoBarEx::kNextPageTag &&
            dynamic_cast<const UIButton*>(view.get()) != nullptr)
            nextButton = view.get();
    }
    if (nextButton == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*nextButton));
    return awaitMinutePage(tour, nextCode);
}

// The function menu's "F10" asks which page to show while the question is on.
StepOutcome f10Question(TourContext& tour)
{
    closeAlerts(tour);
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart) || !DataEngine::Instance().settings().isShowF10Alert)
        return StepOutcome::Failed;
    constexpr int kF10Item = 4;
    chart->menuItemClick(chart->functionMenu().get(), kF10Item);
    settle(tour);
    nameAlertOver(tour, chart);
    return UIAlertView::visibleAlerts().empty() ? StepOutcome::Failed : StepOutcome::Shown;
}

// The question's close button puts it away and leaves the chart as it was.
StepOutcome f10Closed(TourContext& tour)
{
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    tour.host.tap(centreOf(chart->f10Question().closeButton()));
    settle(tour);
    return UIAlertView::visibleAlerts().empty() && topScreen() == chart ? StepOutcome::Shown
                                                                        : StepOutcome::Failed;
}

// From the screen on top, its search button and the whole code of the market's share of the other
// kind: its chart shows the turnover in its quote bar.
StepOutcome listedShareFromKeypad(TourContext& tour)
{
    closeAlerts(tour);
    UIViewController* screen = topScreen();
    if (screen == nullptr || !openKeypadFromSearchButton(tour, *screen))
        return StepOutcome::Failed;
    settle(tour);
    return tour.with(tour.market.listedShare(tour), "a share of the kind with Level-2 indicators",
        [&](const TourSecurity& share) {
            tour.host.typeText(share.typedCode());
            return awaitMinutePage(tour, share.code);
        });
}

// "更多" raises the chart's function menu, of eight items for this kind.
StepOutcome functionMenu(TourContext& tour)
{
    closeAlerts(tour);
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart) || chart->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    settle(tour);
    return chart->functionMenu()->isHidden() ? StepOutcome::Failed : StepOutcome::Shown;
}

// The menu put away by "更多" again.
StepOutcome functionMenuClosed(TourContext& tour)
{
    MinuteViewController* chart = stockChart();
    if (!startsOn(tour, chart) || chart->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    settle(tour);
    return StepOutcome::Shown;
}

}  // namespace

std::vector<TourStep> listedShareSteps()
{
    // Every later step works on the chart the first opened.
    constexpr const char* kOpened = "listed-share-chart";
    return {
        {kOpened, listedShareFromKeypad},
        {"listed-share-function-menu", functionMenu, nullptr, kOpened},
        {"listed-share-menu-closed", functionMenuClosed, nullptr, kOpened},
        {"listed-share-landscape", turnToLandscape, nullptr, kOpened},
        {"listed-share-portrait-again", turnToPortrait, nullptr, kOpened},
    };
}

std::vector<TourStep> stockChartSteps()
{
    // The steps up to the information page work on the chart the first opened.
    constexpr const char* kOpened = "stock-chart-from-keypad";
    return {
        {kOpened, openFromKeypad},
        {"stock-chart-minute-cursor", holdCursorOn<MinuteView>, nullptr, kOpened},
        {"stock-chart-landscape-minute", turnToLandscape, nullptr, kOpened},
        {"stock-chart-landscape-minute-cursor", holdCursorOn<MinuteFullScreenView>, nullptr,
            kOpened},
        {"stock-chart-minute-portrait-again", turnToPortrait, nullptr, kOpened},
        {"stock-chart-kline-page", klinePage, nullptr, kOpened},
        {"stock-chart-kline-cursor", holdCursorOn<KLineView>, nullptr, kOpened},
        {"stock-chart-landscape-kline", turnToLandscape, nullptr, kOpened},
        {"stock-chart-landscape-kline-cursor", holdCursorOn<HKLineView>, nullptr, kOpened},
        {"stock-chart-kline-portrait-again", turnToPortrait, nullptr, kOpened},
        {"stock-chart-level2-page", level2Page, nullptr, kOpened},
        {"stock-chart-information-page", informationPage, nullptr, kOpened},
        {"stock-chart-from-recent-list", openFromRecentList},
        {"stock-chart-next-security", walkToNext},
        {"stock-chart-f10-question", f10Question},
        {"stock-chart-f10-closed", f10Closed, nullptr, "stock-chart-f10-question"},
    };
}
