#include "TourNavigation.h"

#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/ViewController/WT_JYViewController.h"
#include "Trade/ViewController/WT_YHZZViewController.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITextField.h"

#include <string>

// Trading forms: order entry and the bank-futures transfer filled in by hand, the transfer
// records' date panel, and the password change form.

namespace {

WT_JYViewController* orderEntry()
{
    return dynamic_cast<WT_JYViewController*>(
        WTViewControllerMgr::Instance().screenAt(TradeSlot::OrderEntry).get());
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
    if (!startsOn(tour, screen))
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

WT_YHZZViewController* transfer()
{
    return dynamic_cast<WT_YHZZViewController*>(
        WTViewControllerMgr::Instance().screenAt(TradeSlot::Transfer).get());
}

void chooseItem(TourContext& tour, CustomComboBox& box, int row)
{
    tour.host.tap(centreOf(box.btnResponse()));
    const Rect f = box.tblV().convertRect(box.tblV().rectForRowAtIndexPath({0, row}), nullptr);
    tour.host.tap({f.x + f.width / 2, f.y + f.height / 2});
}

// Direction and bank chosen, the two passwords and the amount typed with Return between them
// (the last Return closes the keyboard).
StepOutcome fillTransfer(TourContext& tour)
{
    WT_YHZZViewController* screen = transfer();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    chooseItem(tour, screen->comboBoxDirect(), 0);
    chooseItem(tour, screen->comboBoxBank(), 2);
    tour.host.tap(centreOf(screen->txtZJPwd()));
    tour.host.typeText("tour123\ntour456\n5000.00\n");
    settle(tour);
    return screen->txtTotal().text() == "5000.00" ? StepOutcome::Shown : StepOutcome::Failed;
}

// The records form with the first date's panel open.
StepOutcome transferRecords(TourContext& tour)
{
    WT_YHZZViewController* screen = transfer();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    UISegmentedControl& segments = screen->segments();
    const Rect f =
        segments.convertRect(segments.rectForSegment(WT_YHZZViewController::kRecords), nullptr);
    tour.host.tap({f.x + f.width / 2, f.y + f.height / 2});
    settle(tour);
    tour.host.tap(centreOf(screen->txtBgnDate().textField()));
    settle(tour);
    return screen->txtBgnDate().subview().superview() != nullptr ? StepOutcome::Shown
                                                                 : StepOutcome::Failed;
}

}  // namespace

std::vector<TourStep> tradeFormSteps()
{
    return {
        {"trade-order-entry",
            [](TourContext& t) {
                return tradeToolbar(
                    t, WTViewBaseController::ToolbarItem::OrderEntry, TradeSlot::OrderEntry);
            }},
        {"trade-order-entry-filled", fillOrderEntry},
        {"trade-transfer",
            [](TourContext& t) {
                return tradeToolbar(
                    t, WTViewBaseController::ToolbarItem::Transfer, TradeSlot::Transfer);
            }},
        {"trade-transfer-filled", fillTransfer},
        {"trade-transfer-records", transferRecords},
        {"trade-password-change",
            [](TourContext& t) {
                return tradeGridButton(t, TradePasswordChange, TradeSlot::PasswordChange);
            }},
    };
}
