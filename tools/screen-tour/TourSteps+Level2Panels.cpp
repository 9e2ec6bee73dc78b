#include "TourNavigation.h"

#include "PanelScreen.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/View/BuySellView.h"
#include "Market/View/DelegateQueueView.h"
#include "Market/View/L2BaseInfoView.h"
#include "Market/View/Level2ScatterReportView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/View/StockScatterView.h"
#include "App/Orv_IphoneAppDelegate.h"
#include "UIKit/UINavigationController.h"

#include <memory>
#include <string>
#include <vector>

// The Level-2 panels, which no chart screen places yet, on bare screens of the tour over the
// local quote server's Level-2 answers for one stock.

namespace {

constexpr const char* kLevel2Stock = "SH600000";
constexpr int kLargeOrders = 30;

// The stock's records and its book, which the Level-2 answers complete.
StepOutcome askForStock(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    engine.requestSecuritySData(kLevel2Stock);
    const StepOutcome known = tour.awaitData(
        kSettleSeconds * 5, [&] { return engine.security.securitystaticlist != nullptr; });
    if (known != StepOutcome::Shown)
        return known;
    engine.requestDynamic(kLevel2Stock);
    engine.requestBuySell(kLevel2Stock);
    return tour.awaitData(kSettleSeconds * 5, [&] {
        return engine.security.stk_dynamic && engine.orderBook.buyselldata &&
            engine.level2.l2exbuysellinfo;
    });
}

// The panel screen of the step before goes, so that the tour's back button leads home.
void leavePanelScreen(TourContext& tour)
{
    if (dynamic_cast<PanelScreen*>(topScreen()) != nullptr)
        tour.delegate.navigationController()->popViewControllerAnimated(false);
}

StepOutcome bookAndQueues(TourContext& tour)
{
    if (const StepOutcome stock = askForStock(tour); stock != StepOutcome::Shown)
        return stock;
    DataEngine& engine = DataEngine::Instance();
    engine.requestLevel2BuySellInfo(kLevel2Stock);
    engine.requestDelegateQueue(kLevel2Stock, engine.level2.wtqueryid);
    const StepOutcome data = tour.awaitData(kSettleSeconds * 5, [&] {
        return engine.level2.l2exbuysellinfo->count > 0 && engine.level2.wttype1_sell != 0;
    });
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    auto book = std::make_shared<L2BuySellView>(Rect{0, 0, 160, 416}, nullptr);
    auto queues = std::make_shared<DelegateQueueView>(Rect{160, 0, 160, 416}, nullptr);
    book->responseLevel2BuySellInfo(nullptr);
    queues->responseDelegateQueue(nullptr);
    return showPanels(tour, "十档委托队列", {book, queues});
}

StepOutcome moneyFlow(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    engine.requestCapitalInfo(kLevel2Stock);
    engine.requestStockScatter(kLevel2Stock);
    const StepOutcome data = tour.awaitData(kSettleSeconds * 5,
        [&] { return engine.level2.capitalinfoitem && engine.level2.stockscatteritem; });
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    auto flow = std::make_shared<L2BaseInfoView>(Rect{0, 0, 120, 12 * 22}, nullptr);
    auto shares = std::make_shared<StockScatterView>(Rect{0, 12 * 22 + 20, 320, 100}, nullptr);
    flow->responseCapitalInfo(nullptr);
    shares->responseStockScatter(nullptr);
    return showPanels(tour, "资金流向", {flow, shares});
}

StepOutcome tradeSizes(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    engine.level2.level2catter.reset();
    engine.requestLevel2Scatter(kLevel2Stock, 0, kLargeOrders);
    const StepOutcome data =
        tour.awaitData(kSettleSeconds * 5, [&] { return engine.level2.level2catter != nullptr; });
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    auto panel = std::make_shared<Level2ScatterView>(Rect{0, 0, 320, 416}, nullptr);
    panel->responseLevel2Scatter(nullptr);
    panel->reportView().responseLevel2Scatter(nullptr);
    return showPanels(tour, "成交分布", {panel});
}

}  // namespace

std::vector<TourStep> level2PanelSteps()
{
    return {
        {"level2-book-and-queues", bookAndQueues},
        {"level2-money-flow", moneyFlow},
        {"level2-trade-sizes", tradeSizes},
    };
}
