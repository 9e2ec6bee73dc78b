/*
 * Walks the trading screens by tapping them as a user would: the function grid is opened once,
 * then each list is reached from a grid button or from the tool bar of the trade screen on top. A
 * step succeeds only when the screen held in the expected slot comes up. The order of the steps
 * matters, since a tool bar step acts on whatever the step before left on top, while a grid button
 * step goes back to the grid first.
 */
#include "TourNavigation.h"

#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Trade/ViewController/SecuritiesTraderListController.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIToolbar.h"

// Trading: the function grid and the list screens.

namespace {

SecuritiesTraderListController* tradeGrid()
{
    // Null when the slot is empty or holds another type; the callers turn that into a failed step.
    return dynamic_cast<SecuritiesTraderListController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::TradeGrid).get());
}

StepOutcome settledOn(TourContext& tour, const UIViewController* screen)
{
    // The caller looks the screen up before this wait begins, so its slot must already be filled
    // by then.
    if (screen == nullptr || !awaitScreen(tour, screen))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

// The front page offers the grid only once the user has put its tile there; the tour opens it as
// that tile does.
StepOutcome openTradeGrid(TourContext& tour)
{
    // Starting from the root gives the grid the same place to open from, whatever earlier steps
    // left on top.
    OrvViewControllerMgr::Instance().popToRootView();
    OrvViewControllerMgr::Instance().switchCurView(ScreenId::TradeGrid, std::nullopt);
    return settledOn(tour, tradeGrid());
}

}  // namespace

// Back on the grid, then its button of the function.
StepOutcome tradeGridButton(TourContext& tour, int tag, TradeSlot slot)
{
    SecuritiesTraderListController* grid = tradeGrid();
    if (grid == nullptr)
        return StepOutcome::Failed;
    // The tap below goes to a point on the display, so the grid has to be in front before a
    // button's centre is tapped.
    OrvViewControllerMgr::Instance().popViewEx(false, ScreenId::TradeGrid);
    for (const auto& button : grid->iconButtons()) {
        // Buttons are matched by tag, not by position; a tag that no button carries ends in
        // failure without a tap.
        if (button->tag() == tag) {
            tour.host.tap(centreOf(*button));
            return settledOn(tour, WTViewControllerMgr::Instance().screenAt(slot).get());
        }
    }
    return StepOutcome::Failed;
}

// A tool bar item of the trade screen on top.
StepOutcome tradeToolbar(TourContext& tour, WTViewBaseController::ToolbarItem item, TradeSlot slot)
{
    auto* screen = dynamic_cast<WTViewBaseController*>(topScreen());
    if (screen == nullptr)
        return StepOutcome::Failed;
    const UIToolbar& bar = *screen->tradeToolbar();
    // The item's value is its index into the bar's frames, so the two must keep the same order.
    // The frame is converted because taps need display coordinates: one at x 128 and 64 wide is
    // tapped at x 160.
    const Rect frame = bar.convertRect(bar.itemFrames()[std::size_t(item)], nullptr);
    tour.host.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    return settledOn(tour, WTViewControllerMgr::Instance().screenAt(slot).get());
}

std::vector<TourStep> tradeSteps()
{
    // Deals, cancellations and today's orders share the OrderLists slot, so these three steps wait
    // for the same screen object.
    return {
        {"trade-grid", openTradeGrid},
        {"trade-assets",
            [](TourContext& t) { return tradeGridButton(t, TradeAssets, TradeSlot::Assets); }},
        {"trade-today-deals",
            [](TourContext& t) {
                return tradeToolbar(
                    t, WTViewBaseController::ToolbarItem::TodayDeals, TradeSlot::OrderLists);
            }},
        {"trade-cancel-orders",
            [](TourContext& t) {
                return tradeToolbar(
                    t, WTViewBaseController::ToolbarItem::CancelOrders, TradeSlot::OrderLists);
            }},
        {"trade-today-orders",
            [](TourContext& t) {
                return tradeGridButton(t, TradeTodayOrders, TradeSlot::OrderLists);
            }},
        {"trade-deal-report",
            [](TourContext& t) {
                return tradeGridButton(t, TradeDealReport, TradeSlot::DealReport);
            }},
    };
}
