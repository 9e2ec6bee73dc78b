#pragma once

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/ScreenNotificationHooks.h"
#include "Market/CustomClasses/TitleViewController.h"
#include "Trade/ViewController/WTViewOperation.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>

class UIBarButtonItem;
class UIControl;

// The base of the trade screens: a plain screen that hears nothing from the quote engine. It
// gives each the title view, the bottom tool bar of the five trade functions (each returns to
// the trade grid, then opens its screen), the "查询" button of the market side, keyboard and
// application notifications routed to hooks that act only while their screen is on display, and
// the click hooks of the views it shows.
class WTViewBaseController : public UIViewController,
                             public ScreenConfiguration,
                             public ScreenNotificationHooks,
                             public WTViewOperation {
public:
    // The items of the bottom tool bar, by tag.
    enum class ToolbarItem {
        Assets = 0,
        OrderEntry = 1,
        CancelOrders = 2,
        TodayDeals = 3,
        Transfer = 4
    };

    WTViewBaseController();
    ~WTViewBaseController() override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Hooks for the screens; empty here.
    virtual void loadSelfView() {}
    virtual void showSelfView() {}
    virtual void removeSelfView() {}
    virtual void keyboardWillShow(const Notification&) {}
    // A view the screen attached itself to was clicked; no trade screen attaches to one.
    void onClicked(ViewBase*, const void*) override {}
    void onDoubleClicked(ViewBase*, const void*) override {}

    // Back to the trade grid, then the item's function.
    virtual void toolbarAction(UIBarButtonItem& item);
    void doChangeZCView();
    void doChangeJYView(int32_t viewType);
    virtual void doChangeCDView();
    virtual void doChangeCJView();
    void doChangeZZView();

    const std::shared_ptr<UIToolbar>& tradeToolbar() const { return toolbar; }

    // The text size of the screen's labels.
    int fontSize = 16;
    // On display: from will-appear to will-disappear.
    bool isviewupdate = false;
    // Covered by another screen; cleared once the screen has left the navigation stack.
    bool isNeedRequest = false;
    const std::shared_ptr<TitleViewController> titleC = std::make_shared<TitleViewController>();

protected:
    void loadView() override;

    // The trade screens' root view: the main screen's bounds in a translucent dark grey.
    static std::shared_ptr<UIView> makeRootView();
    // Puts the tool bar at the foot of the root view, the "查询" button in the navigation bar and
    // the title in both places the user sees it.
    void installChrome(UIView& root, const std::string& screenTitle);
    // Back to the trade grid under the current screen.
    static void popToTradeGrid();

    std::shared_ptr<UIToolbar> toolbar = std::make_shared<UIToolbar>();

private:
    void loadToolbar();
    void showNavRightBtn();
    void findStockAction(UIControl&);
};
