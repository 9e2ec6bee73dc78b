/*
 * Shows several order lists in a single grid and swaps them without leaving the screen. The menu
 * type picks the title and is handed to the list view as its view type. Each appearance shows the
 * stored menu type again, while the two tool bar buttons handled here empty the grid first.
 * loadSelfView must run before any switch, since it creates the list view.
 */
#include "Trade/ViewController/WT_NormalListController.h"

#include "Trade/View/WTListViewBase.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr int kTextSize = 15;
// On a screen 480 points high the list gets 480 - 104 = 376.
constexpr double kBarsHeight = 44 + 40 + 20;
constexpr UIColor kListBackground{0.208f, 0.208f, 0.208f, 0.95f};

}  // namespace

std::string WT_NormalListController::titleOf(int32_t type)
{
    switch (type) {
    case TradeCancelOrders: return "撤单";
    case TradeTodayOrders: return "当日委托";
    case TradeTodayDeals: return "当日成交";
    default: return {};
    }
}

void WT_NormalListController::loadSelfView()
{
    fontSize = kTextSize;
    const Rect screen = UIScreen::mainScreen().bounds();
    std::shared_ptr<UIView> root = makeRootView();
    listView_ =
        std::make_shared<WTListViewBase>(Rect{0, 0, screen.width, screen.height - kBarsHeight});
    listView_->setBackgroundColor(kListBackground);
    root->addSubview(listView_);
    setView(root);
    // Only a starting title: changeCurrentView replaces it when the screen appears.
    installChrome(*root, titleOf(TradeCancelOrders));
}

void WT_NormalListController::viewWillAppear(bool animated)
{
    WTViewBaseController::viewWillAppear(animated);
    changeCurrentView(menuType);
}

void WT_NormalListController::changeCurrentView(int32_t type)
{
    listView_->setViewType(type);
    // The request is used up here, so later appearances keep the grid's contents until 1 is set
    // again.
    if (resetStatusType == 1) {
        listView_->clearViewData();
        listView_->reset();
        resetStatusType = 0;
        listView_->rebuildHeader();
    }
    const std::string title = titleOf(type);
    setTitle(title);
    titleC->setTitleText(title);
}

void WT_NormalListController::switchToViewData(int32_t type)
{
    menuType = type;
    listView_->reset();
    listView_->clearViewData();
    changeCurrentView(type);
}

// "撤单" and "成交" stay on this screen; the others leave it for the grid first.
void WT_NormalListController::toolbarAction(UIBarButtonItem& item)
{
    switch (ToolbarItem(item.tag())) {
    case ToolbarItem::CancelOrders: doChangeCDView(); break;
    case ToolbarItem::TodayDeals: doChangeCJView(); break;
    default: WTViewBaseController::toolbarAction(item); break;
    }
}

void WT_NormalListController::doChangeCDView()
{
    switchInPlace(TradeCancelOrders);
}

void WT_NormalListController::doChangeCJView()
{
    switchInPlace(TradeTodayDeals);
}

void WT_NormalListController::switchInPlace(int32_t type)
{
    // Pressing the button of the list already shown leaves its grid untouched.
    if (menuType == type)
        return;
    switchToViewData(type);
    // changeCurrentView rebuilds the header only when a reset was due, so a switch does it itself.
    listView_->rebuildHeader();
}
