#include "TourNavigation.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "Market/ViewController/MinuteViewController.h"
#include "Market/ViewController/StockAttentionViewController.h"
#include "UIKit/UISegmentedControl.h"

// The stock attention screen: from the stock chart's function menu ("关注度"),
// switched to the last five weeks, and back to the chart.

namespace {

// The function menu's "关注度". The security the walk left on the chart may carry a kind whose
// menu shows fewer cells, so the step chooses the item as the F10 step does; the e2e test of the
// stock chart taps the cell itself.
constexpr int kAttentionItem = 5;

StockAttentionViewController* attentionScreen()
{
    return screenIn<StockAttentionViewController>(ScreenId::Attention);
}

StepOutcome openAttention(TourContext& tour)
{
    closeAlerts(tour);
    auto* chart = screenIn<MinuteViewController>(ScreenId::StockChart);
    StockAttentionViewController* attention = attentionScreen();
    if (attention == nullptr || !startsOn(tour, chart))
        return StepOutcome::Failed;
    chart->menuItemClick(chart->functionMenu().get(), kAttentionItem);
    if (!settleOn(tour, attention))
        return StepOutcome::Failed;
    const AttentionState& lists = DataEngine::Instance().attention();
    const StepOutcome shown = tour.awaitData("the attention trends of the security shown",
        kSettleSeconds * 5,
        [&] {
            return !lists.stockAttentionTrendList.empty() && !lists.plantAttentionTrendList.empty();
        },
        {&lists.stockOwner, &lists.sectorOwner});
    settle(tour);
    return shown;
}

StepOutcome fiveWeeks(TourContext& tour)
{
    StockAttentionViewController* attention = attentionScreen();
    if (!startsOn(tour, attention))
        return StepOutcome::Failed;
    const UIView& control = attention->periodControl();
    const Rect frame = control.convertRect(control.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 3 / 4, frame.y + frame.height / 2});
    settle(tour);
    return attention->histogram().dspType() == StockAttentionViewController::kFiveWeeks
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

StepOutcome backToChart(TourContext& tour)
{
    const UIViewController* chart =
        OrvViewControllerMgr::Instance().screenAt(ScreenId::StockChart).get();
    tour.host.tap(kNavigationBarLeftButton);
    return settleOn(tour, chart) ? StepOutcome::Shown : StepOutcome::Failed;
}

}  // namespace

std::vector<TourStep> attentionSteps()
{
    return {
        {"stock-attention", openAttention},
        {"stock-attention-five-weeks", fiveWeeks},
        {"stock-attention-closed", backToChart},
    };
}
