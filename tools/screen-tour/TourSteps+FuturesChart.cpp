#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/PriceVolumeListView.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <string>

// The futures chart screen: opened from the keypad by typing the start of a contract's code,
// then paged by swipes through its minute, K-line, tick-list, information and F10 pages, the
// minute and K-line pages each turned to landscape and back.

namespace {

FuturesMinuteViewController* futuresChart()
{
    return screenIn<FuturesMinuteViewController>(ScreenId::FuturesChart);
}

// The search button of the screen on top opens the keypad; six characters of the first contract
// of the product list open the first contract whose code starts with them.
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
    if (keypad == nullptr ||
        !tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == keypad; }))
        return StepOutcome::Failed;
    settle(tour);
    const TourSecurity* contract = tour.market.firstContract();
    if (contract == nullptr)
        return tour.missingData();
    tour.host.typeText(contract->code.substr(0, 6));
    FuturesMinuteViewController* chart = futuresChart();
    if (chart == nullptr ||
        !tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == chart; }))
        return StepOutcome::Failed;
    const FuturesMinuteView& minutes = chart->minuteChart();
    checkPriceRange(
        tour, [&] { return std::pair(minutes.priceminvalue(), minutes.pricemaxvalue()); },
        securityQuoteLastPrice);
    const DataEngine& engine = DataEngine::Instance();
    const StepOutcome outcome = tour.awaitData(kSettleSeconds * 3, [&] {
        return engine.futuresProducts().productCode == contract->code &&
            engine.ticks().securityminvallist &&
            !engine.ticks().securityminvallist->minvallist.empty() &&
            engine.security().securitydynamiclist;
    });
    settle(tour, kSettleSeconds * 3);
    return outcome;
}

// A swipe from right to left turns to the next page.
StepOutcome swipeTo(TourContext& tour, FuturesMinuteViewController::Page page)
{
    FuturesMinuteViewController* chart = futuresChart();
    if (chart == nullptr || topScreen() != chart)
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
    const PriceVolumeListView* list = futuresChart()->ticksPage().list();
    return tour.awaitData(kSettleSeconds * 3, [&] { return list->getTableRowCount() > 0; });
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
    return {
        {"futures-chart-from-keypad", openFromKeypad},
        {"futures-chart-landscape-minute", turnToLandscape},
        {"futures-chart-minute-portrait-again", turnToPortrait},
        {"futures-chart-kline-page", klinePage},
        {"futures-chart-landscape-kline", turnToLandscape},
        {"futures-chart-kline-portrait-again", turnToPortrait},
        {"futures-chart-ticks-page", ticksPage},
        {"futures-chart-information-page", informationPage},
        {"futures-chart-f10-page", f10Page},
    };
}
