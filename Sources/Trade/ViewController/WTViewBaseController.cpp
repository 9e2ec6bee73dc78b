/*
 * Builds the frame the trade screens share and keeps each screen's state in step with the
 * navigation stack. Loading puts the title view in place, then calls loadSelfView, where a screen
 * makes its root view, hands it to setView and calls installChrome for the tool bar, the right
 * button and the title. The appear and disappear callbacks keep isviewupdate and isNeedRequest,
 * and call removeSelfView once the screen is off the stack. A tool bar tap runs through
 * toolbarAction, which pops to the trade grid and has WTViewControllerMgr push the next screen.
 */
#include "Trade/ViewController/WTViewBaseController.h"

#include "Market/CustomClasses/NavigationBarButton.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ToolbarItems.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"

#include <array>

namespace {

using Item = WTViewBaseController::ToolbarItem;
// The tag is the enum value itself, which toolbarAction casts back, so a new item needs an enum
// value, an entry here and a case there.
constexpr std::array<ToolbarEntry, 5> kToolbarItems{{
    {int(Item::Assets), "资产"},
    {int(Item::OrderEntry), "交易"},
    {int(Item::CancelOrders), "撤单"},
    {int(Item::TodayDeals), "成交"},
    {int(Item::Transfer), "转账"},
}};

constexpr UIColor kRootBackground{0.208f, 0.208f, 0.208f, 0.95f};

}  // namespace

// Observes from construction to destruction, not just while on display, so a handler that should
// act only on the visible screen has to test isviewupdate itself.
WTViewBaseController::WTViewBaseController()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, UIKeyboardWillShowNotification,
        [this](const Notification& n) { keyboardWillShow(n); });
    observeScreenNotifications(this);
}

// The keyboard callback captures this, so the registration must end with the object.
WTViewBaseController::~WTViewBaseController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// The title view goes in first with no text of its own from here; installChrome sets the text
// later, when loadSelfView calls it.
void WTViewBaseController::loadView()
{
    navigationItem().setTitleView(titleC->view());
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    loadSelfView();
}

void WTViewBaseController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    navigationItem().setHidesBackButton(false);
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
    isviewupdate = true;
}

void WTViewBaseController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    isviewupdate = true;
    showSelfView();
}

// The next screen's back button shows this screen's title.
void WTViewBaseController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    navigationItem().setBackBarButtonItem(std::make_shared<UIBarButtonItem>(title()));
    isviewupdate = false;
    isNeedRequest = true;
}

// Tells a covered screen from one that was popped. Covered, it is still on the delegate's stack:
// isNeedRequest stays true from viewWillDisappear and the screen keeps its contents. Popped, the
// flag is cleared and removeSelfView lets the screen tidy up. With no delegate or navigation
// controller it is treated as covered.
void WTViewBaseController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    isviewupdate = false;
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    const UINavigationController* nav = delegate ? delegate->navigationController() : nullptr;
    if (nav == nullptr || ViewBaseController::_isfindVBCinNav(nav, this))
        return;
    isNeedRequest = false;
    removeSelfView();
}

std::shared_ptr<UIView> WTViewBaseController::makeRootView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(kRootBackground);
    return root;
}

// Call it after the screen's own subviews are added, so that the tool bar is the last subview of
// the root. The bar's top edge lies kToolbarGap above the bottom of the screen; its height is a
// separate constant.
void WTViewBaseController::installChrome(UIView& root, const std::string& screenTitle)
{
    const Rect screen = UIScreen::mainScreen().bounds();
    toolbar->setFrame(
        {0, screen.height - bottom_bars::kToolbarGap, screen.width, bottom_bars::kToolbarHeight});
    toolbar->setTintColor(UIColor::black());
    root.addSubview(toolbar);
    loadToolbar();
    showNavRightBtn();
    setTitle(screenTitle);
    titleC->setTitleText(screenTitle);
}

void WTViewBaseController::loadToolbar()
{
    // The lambda calls the virtual toolbarAction, so a screen that overrides it receives the taps
    // too. lifetime() is passed along because the lambda holds a bare this.
    toolbar->setItems(makeToolbarItems(kToolbarItems, lifetime(),
                          [this](UIBarButtonItem& sender) { toolbarAction(sender); }),
        true);
}

void WTViewBaseController::showNavRightBtn()
{
    auto segment = makeNavigationBarButton("查询");
    // The handler hangs on the value-changed event, not on touch-up as the form buttons of the
    // trade screens do.
    segment->addAction(this, &WTViewBaseController::findStockAction, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(segment));
}

void WTViewBaseController::findStockAction(UIControl&)
{
    ScreenNavigator::active().findStock();
}

void WTViewBaseController::popToTradeGrid()
{
    // Without a current navigator nothing is popped. The pop is not animated, as the push of the
    // next screen follows directly.
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->popViewEx(false, ScreenId::TradeGrid);
}

// Every function leaves the current trade screen first; the trade manager then opens the next
// one on the grid.
void WTViewBaseController::toolbarAction(UIBarButtonItem& item)
{
    // The pop has to come before the switch: the manager does not push a screen that is already on
    // the stack. Tapping "资产" on the assets screen therefore takes that screen off and pushes the
    // same object again. A tag outside the enum matches no case and ends at the grid.
    popToTradeGrid();
    switch (ToolbarItem(item.tag())) {
    case ToolbarItem::Assets: doChangeZCView(); break;
    case ToolbarItem::OrderEntry: doChangeJYView(WTViewControllerMgr::kOrderEntryViewType); break;
    case ToolbarItem::CancelOrders: doChangeCDView(); break;
    case ToolbarItem::TodayDeals: doChangeCJView(); break;
    case ToolbarItem::Transfer: doChangeZZView(); break;
    }
}

void WTViewBaseController::doChangeZCView()
{
    // No user info: the manager reads it for order entry and the order lists only.
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::Assets, std::nullopt);
}

void WTViewBaseController::doChangeJYView(int32_t viewType)
{
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::OrderEntry, viewType);
}

void WTViewBaseController::doChangeCDView()
{
    // Cancelling and today's deals share one slot and so one screen object; the user info picks
    // which list it shows.
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::OrderLists, TradeCancelOrders);
}

void WTViewBaseController::doChangeCJView()
{
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::OrderLists, TradeTodayDeals);
}

void WTViewBaseController::doChangeZZView()
{
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::Transfer, std::nullopt);
}
