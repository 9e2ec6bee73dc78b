#include "TourNavigation.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/ViewController/PanKouViewController.h"
#include "UIKit/UIScrollView.h"

#include <string>

// The index chart screen: opened from the keypad's shortcut "03" (the Shanghai composite),
// turned to landscape and back, swiped to its K-line page, turned again and back, its function menu raised and "大盘报价" chosen, then, back on
// the chart, opened again from the keypad's recently viewed list.

namespace {

// The toolbar's "更多" on a 320 x 480 screen.
constexpr Point kMoreToolbarItem{285, 460};
constexpr int kMenuItems = 4;
constexpr int kQuoteDetailItem = 3;

MinuteDPViewController* indexChart()
{
    return screenIn<MinuteDPViewController>(ScreenId::IndexChart);
}

MinuteDPViewController* shownIndexChart(TourContext& tour)
{
    closeAlerts(tour);
    MinuteDPViewController* chart = indexChart();
    return startsOn(tour, chart) ? chart : nullptr;
}

// As the stock chart's: before the first trade of the day the index has no last price to show. The
// screen's charts are there once it is on top.
StepOutcome awaitIndexChart(TourContext& tour)
{
    const StepOutcome reached = awaitChartOf(tour, indexChart(), std::nullopt, kSettleSeconds * 3);
    if (reached == StepOutcome::Shown)
        checkMinuteChartRange(tour, indexChart()->minuteChart());
    return reached;
}

// From the stock chart the previous area ends on: its search button, then the shortcut.
StepOutcome openFromKeypad(TourContext& tour)
{
    closeAlerts(tour);
    UIViewController* screen = topScreen();
    if (screen == nullptr || !openKeypadFromSearchButton(tour, *screen))
        return StepOutcome::Failed;
    settle(tour);
    if (!typeShortcut(tour, "03"))
        return StepOutcome::Failed;
    return awaitIndexChart(tour);
}

StepOutcome klinePage(TourContext& tour)
{
    MinuteDPViewController* chart = shownIndexChart(tour);
    if (chart == nullptr)
        return StepOutcome::Failed;
    const Point middle = centreOf(chart->scroller());
    tour.host.drag({middle.x + 120, middle.y}, {middle.x - 120, middle.y}, 8);
    if (!tour.runUntil(kSettleSeconds * 2,
            [&] { return chart->currentPage() == MinuteDPViewController::Page::KLine; }))
        return StepOutcome::Failed;
    settle(tour, kSettleSeconds * 2);
    return StepOutcome::Shown;
}

// The device turned: landscape shows the pair at the half of the page shown, portrait that page.
StepOutcome turnToLandscape(TourContext& tour)
{
    return turnChart(tour, indexChart(), UIInterfaceOrientation::LandscapeRight);
}

StepOutcome turnToPortrait(TourContext& tour)
{
    return turnChart(tour, indexChart(), UIInterfaceOrientation::Portrait);
}

StepOutcome functionMenu(TourContext& tour)
{
    MinuteDPViewController* chart = shownIndexChart(tour);
    if (chart == nullptr || chart->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    settle(tour);
    return StepOutcome::Shown;
}

// "大盘报价", the last cell of the menu's one row.
StepOutcome quoteDetail(TourContext& tour)
{
    MinuteDPViewController* chart = shownIndexChart(tour);
    auto* detail = screenIn<PanKouViewController>(ScreenId::QuoteDetail);
    if (chart == nullptr || detail == nullptr)
        return StepOutcome::Failed;
    const UIView& menu = *chart->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * (2 * kQuoteDetailItem + 1) / (2 * kMenuItems),
        frame.y + frame.height / 2});
    if (!awaitScreen(tour, detail))
        return StepOutcome::Failed;
    const TickState& ticks = DataEngine::Instance().ticks();
    const StepOutcome data = tour.awaitData("the index's ticks", kSettleSeconds * 5,
        [&] { return !ticks.mintradelistex.empty(); }, {&ticks.windowOwner});
    settle(tour);
    return data;
}

// Back on the chart, then its search button: the empty keypad lists the recently viewed
// securities, the index first.
StepOutcome openFromRecentList(TourContext& tour)
{
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, indexChart()))
        return StepOutcome::Failed;
    MinuteDPViewController* chart = shownIndexChart(tour);
    if (chart == nullptr || !openKeypadFromSearchButton(tour, *chart))
        return StepOutcome::Failed;
    if (!tapFirstKeypadRow(tour))
        return tour.missingData("the keypad's recently viewed list");
    return awaitIndexChart(tour);
}

}  // namespace

std::vector<TourStep> indexChartSteps()
{
    // The steps up to the quote detail work on the chart the first opened; the last goes back to
    // it from the quote detail.
    constexpr const char* kOpened = "index-chart-from-keypad";
    constexpr const char* kQuoteDetail = "index-chart-quote-detail";
    return {
        {kOpened, openFromKeypad},
        {"index-chart-landscape-minute", turnToLandscape, nullptr, kOpened},
        {"index-chart-minute-portrait-again", turnToPortrait, nullptr, kOpened},
        {"index-chart-kline-page", klinePage, nullptr, kOpened},
        {"index-chart-landscape-kline", turnToLandscape, nullptr, kOpened},
        {"index-chart-kline-portrait-again", turnToPortrait, nullptr, kOpened},
        {"index-chart-function-menu", functionMenu, nullptr, kOpened},
        {kQuoteDetail, quoteDetail, nullptr, kOpened},
        {"index-chart-from-recent-list", openFromRecentList, nullptr, kQuoteDetail},
    };
}
