/*
 * Shows a grid of trade function buttons and turns a tap into a change of screen. setIconView
 * makes the buttons from a bundled file; wtIconAction takes the tag of the tapped one and posts
 * switchView to the main run loop. That either returns to the root view or looks the tag up in
 * kGridFunctions and passes the slot found there to WTViewControllerMgr.
 */
#include "Trade/ViewController/SecuritiesTraderListController.h"

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/FunctionTileGrid.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

#include <optional>

namespace {

constexpr double kButtonWidth = 75;
constexpr double kButtonHeight = 85;
constexpr double kRowGap = 32;
constexpr double kTopMargin = 12;
// The button's touch handling ends before the navigation changes.
constexpr double kSwitchDelay = 0.01;

struct GridFunction {
    TradeFunction tag;
    TradeSlot slot;
    std::optional<int32_t> userInfo;
};

// Three rows share the OrderLists slot and differ only in the user info, which carries the list
// kind. TradeExit needs no row, since switchView deals with it before the lookup.
constexpr GridFunction kGridFunctions[] = {
    {TradeAssets, TradeSlot::Assets, std::nullopt},
    {TradeOrderEntry, TradeSlot::OrderEntry, WTViewControllerMgr::kOrderEntryViewType},
    {TradeCancelOrders, TradeSlot::OrderLists, TradeCancelOrders},
    {TradeDealReport, TradeSlot::DealReport, std::nullopt},
    {TradeTodayOrders, TradeSlot::OrderLists, TradeTodayOrders},
    {TradeTodayDeals, TradeSlot::OrderLists, TradeTodayDeals},
    {TradeTransfer, TradeSlot::Transfer, std::nullopt},
    {TradePasswordChange, TradeSlot::PasswordChange, std::nullopt},
};

}  // namespace

void SecuritiesTraderListController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    setView(std::make_shared<UIView>(app));
    toolbar2 = std::make_shared<UIToolbar>(
        Rect{0, uprightToolbarTop(), app.width, bottom_bars::kToolbarHeight});
    toolbar2->setTintColor(UIColor::black());
    setIconView();
    // Added after the icon buttons, so the tool bar lies above them wherever they overlap.
    view()->addSubview(toolbar2);
    loadToolbar2();
    titleC->setTitleText("岚朔");
    setTitle("岚朔");
    loadMenuItem();
}

// Missing or malformed, the file gives a grid without buttons; arrays of different lengths give
// as many buttons as the shorter one has entries.
void SecuritiesTraderListController::setIconView()
{
    const FunctionTileGrid grid{kButtonWidth, kButtonHeight, kRowGap, kTopMargin};
    // A tag that has no title yields an empty string.
    const auto titleOf = [](int tag) { return Util::getWTTitleByTag(tag).value_or(""); };
    for (auto& button :
        grid.makeTiles(kIconFile, UIScreen::mainScreen().applicationFrame().width, titleOf)) {
        button->addAction(
            this, &SecuritiesTraderListController::wtIconAction, UIControlEventTouchUpInside);
        view()->addSubview(button);
        // The move comes last because it empties the pointer that the two calls above still use.
        iconButtons_.push_back(std::move(button));
    }
}

// The grid shows no back button: "退出" is the way out.
void SecuritiesTraderListController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    setLeftNavCustomView(std::make_shared<UIView>());
}

void SecuritiesTraderListController::viewWillDisappear(bool animated)
{
    ViewBaseController::viewWillDisappear(animated);
    // Undone on leaving, so that a hidden back button does not carry over; the controller may
    // stand outside a navigation stack, hence the test.
    if (UINavigationController* nav = navigationController())
        nav->navigationItem().setHidesBackButton(false);
}

void SecuritiesTraderListController::wtIconAction(UIControl& sender)
{
    // Read now, so the delayed call carries a plain number and does not need the sender.
    const int tag = sender.tag();
    RunLoop::main().postDelayed(kSwitchDelay, lifetime(), [this, tag] { switchView(tag); });
}

void SecuritiesTraderListController::switchView(int tag)
{
    if (tag == TradeExit) {
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popToRootView(true);
        return;
    }
    // Tag 2005, for example, matches the TradeTodayOrders row and switches to the OrderLists slot
    // with 2005 as the user info. A tag without a row changes nothing.
    for (const GridFunction& function : kGridFunctions) {
        if (function.tag == tag) {
            WTViewControllerMgr::Instance().switchCurView(function.slot, function.userInfo);
            return;
        }
    }
}
