#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Trade/ViewController/SecuritiesTraderListController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"

// The path through the application. A screen added to the application adds its steps here,
// reached by taps, drags and typing from the step before.

namespace {

constexpr double kStartupSeconds = 20;
constexpr double kSettleSeconds = 1;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first ("首页") and last ("更多") items on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};
constexpr Point kMoreToolbarItem{285, 460};

int homePage()
{
    return DataEngine::Instance().screens.nMainScreenPageNumber;
}

StepOutcome startup(TourContext&)
{
    return StepOutcome::Shown;
}

StepOutcome home(TourContext& tour)
{
    if (!tour.runUntil(kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome iconGrid(TourContext& tour)
{
    tour.host.drag(kFrontPageRight, kFrontPageLeft, 8);
    return tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 1; }) ? StepOutcome::Shown
                                                                               : StepOutcome::Failed;
}

StepOutcome backToFrontPage(TourContext& tour)
{
    tour.host.tap(kHomeToolbarItem);
    if (!tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 0; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

// "更多" raises the home menu; its third cell, "快捷设置", opens the editor.
StepOutcome buttonEditor(TourContext& tour)
{
    auto* home = dynamic_cast<OrvMainScreenController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
    if (home == nullptr || home->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    tour.runUntil(kSettleSeconds, [] { return false; });
    const UIView& menu = *home->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    const UIViewController* editor = OrvViewControllerMgr::Instance().screenAt(ScreenId::HomeButtonEditor).get();
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == editor; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

// --- Trading: the function grid and the list screens -------------------------------------------

SecuritiesTraderListController* tradeGrid()
{
    return dynamic_cast<SecuritiesTraderListController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::TradeGrid).get());
}

StepOutcome settledOn(TourContext& tour, const UIViewController* screen)
{
    if (screen == nullptr || !tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == screen; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

void tapCentreOf(TourContext& tour, const UIView& view)
{
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
}

// The front page offers the grid only once the user has put its tile there; the tour opens it as
// that tile does.
StepOutcome openTradeGrid(TourContext& tour)
{
    OrvViewControllerMgr::Instance().popToRootView();
    OrvViewControllerMgr::Instance().switchCurView(ScreenId::TradeGrid, std::nullopt);
    return settledOn(tour, tradeGrid());
}

// Back on the grid, then its button of the function.
StepOutcome gridButton(TourContext& tour, int tag, TradeSlot slot)
{
    SecuritiesTraderListController* grid = tradeGrid();
    if (grid == nullptr)
        return StepOutcome::Failed;
    OrvViewControllerMgr::Instance().popViewEx(false, ScreenId::TradeGrid);
    for (const auto& button : grid->iconButtons()) {
        if (button->tag() == tag) {
            tapCentreOf(tour, *button);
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
    const Rect frame = bar.convertRect(bar.itemFrames()[std::size_t(item)], nullptr);
    tour.host.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    return settledOn(tour, WTViewControllerMgr::Instance().screenAt(slot).get());
}

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home},
        {"icon-grid", iconGrid},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
        {"trade-grid", openTradeGrid},
        {"trade-assets", [](TourContext& t) { return gridButton(t, TradeAssets, TradeSlot::Assets); }},
        {"trade-today-deals",
         [](TourContext& t) {
             return tradeToolbar(t, WTViewBaseController::ToolbarItem::TodayDeals, TradeSlot::OrderLists);
         }},
        {"trade-cancel-orders",
         [](TourContext& t) {
             return tradeToolbar(t, WTViewBaseController::ToolbarItem::CancelOrders, TradeSlot::OrderLists);
         }},
        {"trade-today-orders", [](TourContext& t) { return gridButton(t, TradeTodayOrders, TradeSlot::OrderLists); }},
        {"trade-deal-report", [](TourContext& t) { return gridButton(t, TradeDealReport, TradeSlot::DealReport); }},
    };
    return steps;
}
