/*
 * Asks the data engine for one share's Level-2 data, waits until the engine holds it, then builds
 * panel views and puts them on a bare screen. The three steps follow the same path: request, wait,
 * leave the earlier panel screen, create the views, call their response handlers, show them. The
 * requests and the views meet in the engine's shared state, so a view is filled only after the
 * wait has succeeded. A wait that does not end in Shown returns its outcome at once, before the
 * earlier panel screen is left.
 */
#include "TourNavigation.h"

#include "PanelScreen.h"
#include "ShownSecurity.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/View/BuySellView.h"
#include "Market/View/DelegateQueueView.h"
#include "Market/View/L2BaseInfoView.h"
#include "Market/View/Level2ScatterReportView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/View/StockScatterView.h"
#include "App/Orv_IphoneAppDelegate.h"
#include "UIKit/UINavigationController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Level-2 panels, which no chart screen places yet, on bare screens of the tour over the
// quote server's Level-2 answers for the market's share.

namespace {

constexpr int kLargeOrders = 30;

// The stock's records and its book, which the Level-2 answers complete.
StepOutcome askForStock(TourContext& tour, const std::string& share)
{
    DataEngine& engine = DataEngine::Instance();
    // The static record comes first: the quote and the order book are asked for only once it is
    // held.
    engine.requestSecuritySData(share);
    const StepOutcome known = tour.awaitData("the keypad search's answer for " + share,
        kSettleSeconds * 5, [&] { return engine.security().securitystaticlist != nullptr; });
    if (known != StepOutcome::Shown)
        return known;
    engine.requestDynamic(share);
    engine.requestBuySell(share);
    return tour.awaitData("the quote and order book of " + share, kSettleSeconds * 5, [&] {
        // The third condition matters to bookAndQueues, which dereferences l2exbuysellinfo without
        // a null check.
        return engine.security().stk_dynamic && engine.orderBook().buyselldata &&
            engine.level2().l2exbuysellinfo;
    });
}

StepOutcome bookAndQueues(TourContext& tour, const std::string& share)
{
    if (const StepOutcome stock = askForStock(tour, share); stock != StepOutcome::Shown)
        return stock;
    DataEngine& engine = DataEngine::Instance();
    engine.requestLevel2BuySellInfo(share);
    engine.requestDelegateQueue(share, engine.level2().wtqueryid);
    const StepOutcome data = tour.awaitData("the Level-2 book and order queues of " + share,
        kSettleSeconds * 5,
        [&] {
            // The book object already exists after askForStock, so its presence proves nothing
            // here; the wait goes on until it has at least one entry and the sell queue's field is
            // no longer 0.
            return engine.level2().l2exbuysellinfo->count > 0 && engine.level2().wttype1_sell != 0;
        },
        {&engine.level2().tenLevelOwner, &engine.level2().queueOwner});
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    auto book = std::make_shared<L2BuySellView>(Rect{0, 0, 160, 416}, nullptr);
    auto queues = std::make_shared<DelegateQueueView>(Rect{160, 0, 160, 416}, nullptr);
    // The views are created after the answers arrived, so their handlers are called by hand, with
    // no answer to pass.
    book->responseLevel2BuySellInfo(nullptr);
    queues->responseDelegateQueue(nullptr);
    return showPanels(tour, "十档委托队列", {book, queues});
}

StepOutcome moneyFlow(TourContext& tour, const std::string& share)
{
    DataEngine& engine = DataEngine::Instance();
    engine.requestCapitalInfo(share);
    engine.requestStockScatter(share);
    const StepOutcome data = tour.awaitData("the capital flow of " + share, kSettleSeconds * 5,
        [&] { return engine.level2().capitalinfoitem && engine.level2().stockscatteritem; },
        {&engine.level2().capitalOwner, &engine.level2().stockScatterOwner});
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    // The flow panel is 12 * 22 = 264 high; the share panel starts 20 below it, at 284, and ends
    // at 384.
    auto flow = std::make_shared<L2BaseInfoView>(Rect{0, 0, 120, 12 * 22}, nullptr);
    auto shares = std::make_shared<StockScatterView>(Rect{0, 12 * 22 + 20, 320, 100}, nullptr);
    flow->responseCapitalInfo(nullptr);
    shares->responseStockScatter(nullptr);
    return showPanels(tour, "资金流向", {flow, shares});
}

StepOutcome tradeSizes(TourContext& tour, const std::string& share)
{
    DataEngine& engine = DataEngine::Instance();
    // The wait below tests level2catter only for null, so a result still held from before would
    // end it early.
    engine.forgetLevel2Scatter();
    engine.requestLevel2Scatter(share, 0, kLargeOrders);
    const StepOutcome data = tour.awaitData("the trade sizes of " + share, kSettleSeconds * 5,
        [&] { return engine.level2().level2catter != nullptr; }, {&engine.level2().scatterOwner});
    if (data != StepOutcome::Shown)
        return data;
    leavePanelScreen(tour);
    auto panel = std::make_shared<Level2ScatterView>(Rect{0, 0, 320, 416}, nullptr);
    panel->responseLevel2Scatter(nullptr);
    // The report view belongs to the panel and is filled by its own call, though only the panel is
    // handed to showPanels.
    panel->reportView().responseLevel2Scatter(nullptr);
    return showPanels(tour, "成交分布", {panel});
}

// A step on the market's share.
std::function<StepOutcome(TourContext&)> onShare(
    StepOutcome (*step)(TourContext&, const std::string& share))
{
    // The share is looked up when the step runs, not when the step list is built.
    return [step](TourContext& tour) {
        return tour.with(
            tour.market.share(tour), "a share of the A-share list", [&](const TourSecurity& share) {
                // Not read again, but it must stay a named local: it lives until the step has
                // returned its outcome.
                const ShownSecurity shown(share);
                return step(tour, share.code);
            });
    };
}

}  // namespace

// No step names an earlier one as its condition, since each requests its own data and shows its
// own screen.
std::vector<TourStep> level2PanelSteps()
{
    return {
        {"level2-book-and-queues", onShare(bookAndQueues)},
        {"level2-money-flow", onShare(moneyFlow)},
        {"level2-trade-sizes", onShare(tradeSizes)},
    };
}
