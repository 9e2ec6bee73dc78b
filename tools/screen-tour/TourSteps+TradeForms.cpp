#include "TourNavigation.h"

#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/ViewController/WT_JYViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITextField.h"

#include <string>

// Trading forms: order entry filled in by hand, and the password change form.

namespace {

WT_JYViewController* orderEntry()
{
    return dynamic_cast<WT_JYViewController*>(WTViewControllerMgr::Instance().screenAt(TradeSlot::OrderEntry).get());
}

void tapTimes(TourContext& tour, const UIView& view, int times)
{
    for (int i = 0; i < times; ++i)
        tour.host.tap(centreOf(view));
}

// A contract typed, Return through price and volume (which closes the keyboard), both steppers
// raised, sell chosen on the switch and "平仓" on the radio group.
StepOutcome fillOrderEntry(TourContext& tour)
{
    WT_JYViewController* screen = orderEntry();
    if (screen == nullptr || topScreen() != screen)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(screen->txtHY()));
    tour.host.typeText("IF1203\n\n\n");
    settle(tour);
    // The form is pulled back down by its empty left margin.
    tour.host.drag({10, 150}, {10, 330}, 6);
    settle(tour);
    tapTimes(tour, screen->minCtrlPrice().btnAdd(), 3);
    tapTimes(tour, screen->minCtrlVolume().btnAdd(), 2);
    tour.host.tap(centreOf(screen->cswitchBuySell().labelRight()));
    tour.host.tap(centreOf(*screen->radioBoxType().itemButtons()[WT_JYViewController::kClose]));
    settle(tour);
    return screen->txtHY().text() == "IF1203" ? StepOutcome::Shown : StepOutcome::Failed;
}

} // namespace

std::vector<TourStep> tradeFormSteps()
{
    return {
        {"trade-order-entry",
         [](TourContext& t) {
             return tradeToolbar(t, WTViewBaseController::ToolbarItem::OrderEntry, TradeSlot::OrderEntry);
         }},
        {"trade-order-entry-filled", fillOrderEntry},
        {"trade-password-change",
         [](TourContext& t) { return tradeGridButton(t, TradePasswordChange, TradeSlot::PasswordChange); }},
    };
}
