/*
 * Holds one lazily made manager with one screen object per slot, and pushes or pops those objects
 * on the application delegate's navigation controller. switchCurView checks the slot, configures
 * the screen through its ScreenConfiguration side, then pushes it. Because the same object is
 * shown on every visit, whatever a screen does not reset itself carries over to the next one. The
 * controller is looked up anew for each call, never stored.
 */
#include "Trade/ViewController/WTViewControllerMgr.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/NavigationStack.h"
#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Trade/ViewController/WT_CJHBViewController.h"
#include "Trade/ViewController/WT_ChangePwdViewController.h"
#include "Trade/ViewController/WT_JYViewController.h"
#include "Trade/ViewController/WT_YHZZViewController.h"
#include "Trade/ViewController/WT_NormalListController.h"
#include "Trade/ViewController/WT_ZCViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"

namespace {

// A function-local static is made at first use. Holding a pointer lets destroyInstance empty it,
// after which the next Instance() builds a manager with fresh screens; references taken earlier
// are then invalid.
std::unique_ptr<WTViewControllerMgr>& instanceSlot()
{
    static std::unique_ptr<WTViewControllerMgr> instance;
    return instance;
}

}  // namespace

WTViewControllerMgr& WTViewControllerMgr::Instance()
{
    std::unique_ptr<WTViewControllerMgr>& slot = instanceSlot();
    // Plain new, because the constructor is private and std::make_unique could not reach it.
    if (!slot)
        slot.reset(new WTViewControllerMgr());
    return *slot;
}

void WTViewControllerMgr::destroyInstance()
{
    instanceSlot().reset();
}

// Every slot gets its screen here, so a slot added to TradeSlot needs a line here and a larger
// kSlotCount.
WTViewControllerMgr::WTViewControllerMgr()
{
    screenAt(TradeSlot::Assets) = std::make_shared<WT_ZCViewController>();
    screenAt(TradeSlot::OrderEntry) = std::make_shared<WT_JYViewController>();
    screenAt(TradeSlot::OrderLists) = std::make_shared<WT_NormalListController>();
    screenAt(TradeSlot::DealReport) = std::make_shared<WT_CJHBViewController>();
    screenAt(TradeSlot::Transfer) = std::make_shared<WT_YHZZViewController>();
    screenAt(TradeSlot::PasswordChange) = std::make_shared<WT_ChangePwdViewController>();
}

UINavigationController* WTViewControllerMgr::navigation()
{
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    return delegate ? delegate->navigationController() : nullptr;
}

void WTViewControllerMgr::switchCurView(int slot, const std::optional<int32_t>& userInfo)
{
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (slot < 0 || slot >= int(kSlotCount)) {
        hylog("trade slot %d opens nothing", slot);
        return;
    }
    const std::shared_ptr<UIViewController> screen = view_array[std::size_t(slot)];
    if (!screen) {
        hylog("trade slot %d: its screen is not built, nothing opens", slot);
        return;
    }
    // Configured before the push, since order entry applies its view type in viewWillAppear.
    // Without user info, order entry and the order lists keep the kind they had last.
    if (auto* configurable = dynamic_cast<ScreenConfiguration*>(screen.get())) {
        if (slot == int(TradeSlot::OrderEntry) && userInfo)
            configurable->setViewType(*userInfo);
        if (slot == int(TradeSlot::OrderLists)) {
            if (userInfo)
                configurable->setMenuType(*userInfo);
            configurable->setResetStatusType(1);
        }
    }
    // Without a navigation controller the screen has been configured but nothing opens, and
    // nothing is logged.
    UINavigationController* nav = navigation();
    // A second tap that lands before the first push would push the same screen twice.
    if (nav && !nav->pushViewController(screen, true))
        hylog("trade slot %d is already on the stack", slot);
}

void WTViewControllerMgr::popView(bool animated)
{
    if (UINavigationController* nav = navigation())
        nav->popViewControllerAnimated(animated);
}

bool WTViewControllerMgr::isExistView(TradeSlot slot) const
{
    // Compares by object, which works because each slot holds a single screen.
    return ViewBaseController::_isfindVBCinNav(navigation(), screenAt(slot).get());
}

bool WTViewControllerMgr::popViewEx(bool animated, TradeSlot slot)
{
    return popBackTo(navigation(), screenAt(slot).get(), animated);
}

void WTViewControllerMgr::popToRootView()
{
    if (UINavigationController* nav = navigation())
        nav->popToRootViewControllerAnimated(false);
}

// A screen can stand on the stack once only, so one pop takes it off; the root stays.
void WTViewControllerMgr::popView2(
    UINavigationController& navigation, const UIViewController& screen)
{
    if (navigation.topViewController() == &screen)
        navigation.popViewControllerAnimated(true);
}
