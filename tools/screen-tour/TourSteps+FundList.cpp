#include "TourNavigation.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/View/OpenFundStockView.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundStockViewController.h"
#include "UIKit/UIButton.h"

#include <string>

// The fund list: opened from the home screen as the front page's fund link opens it, switched to
// the money funds by its strip, and a money fund's overview from its row.

namespace {

constexpr double kHeaderHeight = 35;
constexpr double kRowHeight = 40;

OpenFundStockViewController* fundList()
{
    return screenIn<OpenFundStockViewController>(ScreenId::FundList);
}

StepOutcome openList(TourContext& tour)
{
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    manager.popToRootView();
    settle(tour);
    auto* home = dynamic_cast<ViewBaseController*>(topScreen());
    OpenFundStockViewController* list = fundList();
    if (home == nullptr || list == nullptr)
        return StepOutcome::Failed;
    ScreenNavigator::active().jumpToOpenFund();
    if (!settleOn(tour, list))
        return StepOutcome::Failed;
    const StepOutcome shown = tour.awaitData(
        "the open-fund list", kSettleSeconds * 5, [&] { return !list->listView().rows().empty(); });
    settle(tour);
    return shown;
}

StepOutcome moneyFunds(TourContext& tour)
{
    OpenFundStockViewController* list = fundList();
    if (!startsOn(tour, list))
        return StepOutcome::Failed;
    tour.host.render();
    const auto& items = list->fundStrip().itemButtons();
    if (items.size() < 2)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*items[OpenFundStockViewController::kMoneyFundItem]));
    const StepOutcome shown = tour.awaitData("the money-fund list", kSettleSeconds * 5,
        [&] { return list->listView().showsMoneyFunds() && !list->listView().rows().empty(); });
    settle(tour);
    return shown;
}

// The first money fund's row: its overview screen with the overview text.
StepOutcome moneyFundOverview(TourContext& tour)
{
    OpenFundStockViewController* list = fundList();
    const UIViewController* overview =
        OrvViewControllerMgr::Instance().screenAt(ScreenId::FundDetail).get();
    if (!startsOn(tour, list) || overview == nullptr)
        return StepOutcome::Failed;
    DataEngine& engine = DataEngine::Instance();
    engine.forgetFundOverview();
    const auto& grid = list->listView();
    if (grid.rows().empty() || grid.rows().front() == nullptr)
        return StepOutcome::Failed;
    const std::string fund = grid.rows().front()->code;
    const Rect frame = grid.convertRect(grid.bounds(), nullptr);
    tour.host.tap({frame.x + 40, frame.y + kHeaderHeight + kRowHeight / 2});
    if (!settleOn(tour, overview))
        return StepOutcome::Failed;
    // The screen draws the overview of the fund tapped alone; an unanswered request for it is
    // asked again, and the step waits for that.
    const StepOutcome shown = tour.awaitData("the overview of the fund " + fund, kSettleSeconds * 5,
        [&] { return engine.holdsFundPageOf(DataEngine::FundPage::Overview, fund); },
        {&engine.funds().detailOwner});
    settle(tour);
    return shown;
}

}  // namespace

std::vector<TourStep> fundListSteps()
{
    return {
        {"fund-list", openList},
        {"fund-list-money-funds", moneyFunds},
        {"fund-list-money-fund-overview", moneyFundOverview},
    };
}
