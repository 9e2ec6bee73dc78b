#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/PriceVolumeListView.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <optional>
#include <string>

// The futures chart screen: opened from the keypad by typing the start of a contract's code,
// then paged by swipes through its minute, K-line, tick-list, information and F10 pages, the
// minute and K-line pages each turned to landscape and back.

namespace {

FuturesMinuteViewController* futuresChart()
{
    return screenIn<FuturesMinuteViewController>(ScreenId::FuturesChart);
}

// The row of the keypad's list that names the contract; none while the list does not.
std::optional<int> rowNaming(const std::string& code)
{
    const auto& rows = DataEngine::Instance().queries().securityQueryData;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->code == code)
            return int(i);
    }
    return std::nullopt;
}

// The search button of the screen on top opens the keypad; the first contract of the product
// list is typed as far as the keypad takes it. When those characters name that contract alone
// its chart opens; when they start other codes too the keypad lists them, and the contract's row
// is tapped, as a user would.
StepOutcome openFromKeypad(TourContext& tour)
{
    auto* top = dynamic_cast<UIViewController*>(topScreen());
    if (top == nullptr)
        return StepOutcome::Failed;
    tour.host.render();
    const auto& search = top->navigationItem().rightBarButtonItem();
    if (search == nullptr || search->customView() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*search->customView()));
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (keypad == nullptr || !awaitScreen(tour, keypad))
        return StepOutcome::Failed;
    settle(tour);
    const TourSecurity* contract = tour.market.firstContract();
    if (contract == nullptr)
        return tour.missingData("a contract of the futures product list");
    tour.host.typeText(contract->code.substr(0, KeypadController::kMaxTypedCharacters));
    FuturesMinuteViewController* chart = futuresChart();
    if (chart == nullptr)
        return StepOutcome::Failed;
    // The chart opens, or the contract's row shows, only once the keypad's search is answered.
    if (!tour.runUntil(kSettleSeconds * 3, [&] {
            return topScreen() == chart || (!keypad->isWaiting() && rowNaming(contract->code));
        }))
        return tour.missingData("the keypad search's match for " + contract->code);
    if (topScreen() != chart) {
        settle(tour);
        if (const std::optional<int> row = rowNaming(contract->code))
            tapKeypadRow(tour, *row);
    }
    if (!awaitScreen(tour, chart, kSettleSeconds * 3))
        return StepOutcome::Failed;
    const FuturesMinuteView& minutes = chart->minuteChart();
    checkPriceRange(
        tour, [&] { return std::pair(minutes.priceminvalue(), minutes.pricemaxvalue()); },
        [code = contract->code] { return securityQuoteLastPrice(code); });
    const DataEngine& engine = DataEngine::Instance();
    // Minute values held for the contract shown before will not do: the chart draws only the
    // contract's own, which may come only once an unanswered request is asked again.
    const StepOutcome outcome = tour.awaitData(
        "the minute values, ticks and quote of " + contract->code, kSettleSeconds * 3,
        [&] {
            return engine.futuresProducts().productCode == contract->code &&
                holdsMinuteValuesOf(contract->code) && engine.dynamicOf(contract->code);
        },
        {&engine.ticks().minuteValuesOwner, &engine.security().dynamicOwner});
    settle(tour, kSettleSeconds * 3);
    return outcome;
}

// A swipe from right to left turns to the next page.
StepOutcome swipeTo(TourContext& tour, FuturesMinuteViewController::Page page)
{
    FuturesMinuteViewController* chart = futuresChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    const Point middle = centreOf(chart->scroller());
    tour.host.drag({middle.x + 120, middle.y}, {middle.x - 120, middle.y}, 8);
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return chart->currentPage() == page; }))
        return StepOutcome::Failed;
    settle(tour, kSettleSeconds * 3);
    return StepOutcome::Shown;
}

StepOutcome klinePage(TourContext& tour)
{
    return swipeTo(tour, FuturesMinuteViewController::Page::KLine);
}

// The device turned: landscape shows the pair at the half of the page shown, portrait that page.
StepOutcome turnToLandscape(TourContext& tour)
{
    return turnChart(tour, futuresChart(), UIInterfaceOrientation::LandscapeRight);
}

StepOutcome turnToPortrait(TourContext& tour)
{
    return turnChart(tour, futuresChart(), UIInterfaceOrientation::Portrait);
}

StepOutcome ticksPage(TourContext& tour)
{
    const StepOutcome swiped = swipeTo(tour, FuturesMinuteViewController::Page::Ticks);
    if (swiped != StepOutcome::Shown)
        return swiped;
    // The list shows only the contract's own page of ticks; when its answer does not come, the
    // page is asked for again, and the step waits for that.
    const PriceVolumeListView* list = futuresChart()->ticksPage().list();
    return tour.awaitData("the contract's ticks", kSettleSeconds * 3,
        [&] { return list->getTableRowCount() > 0; }, {&DataEngine::Instance().ticks().pageOwner});
}

StepOutcome informationPage(TourContext& tour)
{
    return swipeTo(tour, FuturesMinuteViewController::Page::Information);
}

StepOutcome f10Page(TourContext& tour)
{
    return swipeTo(tour, FuturesMinuteViewController::Page::F10);
}

}  // namespace

std::vector<TourStep> futuresChartSteps()
{
    // Every later step works on the chart the first opened.
    constexpr const char* kOpened = "futures-chart-from-keypad";
    return {
        {kOpened, openFromKeypad},
        {"futures-chart-landscape-minute", turnToLandscape, nullptr, kOpened},
        {"futures-chart-minute-portrait-again", turnToPortrait, nullptr, kOpened},
        {"futures-chart-kline-page", klinePage, nullptr, kOpened},
        {"futures-chart-landscape-kline", turnToLandscape, nullptr, kOpened},
        {"futures-chart-kline-portrait-again", turnToPortrait, nullptr, kOpened},
        {"futures-chart-ticks-page", ticksPage, nullptr, kOpened},
        {"futures-chart-information-page", informationPage, nullptr, kOpened},
        {"futures-chart-f10-page", f10Page, nullptr, kOpened},
    };
}
