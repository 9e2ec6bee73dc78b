#include "TourNavigation.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "Market/ViewController/MinuteViewController.h"
#include "Market/ViewController/StockAttentionViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UISegmentedControl.h"

#include <string>

// The stock attention screen: from the stock chart's function menu ("更多", then "关注度"),
// switched to the last five weeks, and back to the chart.

namespace {

// "更多" of the bottom tool bar on a 320 x 480 screen.
constexpr Point kMoreToolbarItem{285, 460};
constexpr double kToolbarTop = 440;

// The cell of the function menu titled so, once the menu has been laid out.
const UIView* menuCell(const CustomMenuView& menu, const std::string& title)
{
    for (const auto& cell : menu.cellViews()) {
        const auto* button = dynamic_cast<const UIButton*>(cell.get());
        if (button != nullptr && button->titleForState(UIControlStateNormal) == title)
            return button;
    }
    return nullptr;
}

StockAttentionViewController* attentionScreen()
{
    return screenIn<StockAttentionViewController>(ScreenId::Attention);
}

StepOutcome openAttention(TourContext& tour)
{
    closeAlerts(tour);
    auto* chart = screenIn<MinuteViewController>(ScreenId::StockChart);
    StockAttentionViewController* attention = attentionScreen();
    if (chart == nullptr || attention == nullptr || topScreen() != chart)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    const CustomMenuView& menu = *chart->functionMenu();
    if (!tour.runUntil(kSettleSeconds * 2,
            [&] { return menu.convertRect(menu.bounds(), nullptr).y < kToolbarTop; }))
        return StepOutcome::Failed;
    settle(tour);
    const UIView* cell = menuCell(menu, "关注度");
    if (cell == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*cell));
    if (!settleOn(tour, attention))
        return StepOutcome::Failed;
    const DataEngine::AttentionState& lists = DataEngine::Instance().attention;
    const StepOutcome shown = tour.awaitData(kSettleSeconds * 5, [&] {
        return !lists.stockAttentionTrendList.empty() && !lists.plantAttentionTrendList.empty();
    });
    settle(tour);
    return shown;
}

StepOutcome fiveWeeks(TourContext& tour)
{
    StockAttentionViewController* attention = attentionScreen();
    if (attention == nullptr || topScreen() != attention)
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
