#pragma once

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/FunctionMenuItems.h"
#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/ScreenNotificationHooks.h"
#include "Market/CustomClasses/TextMessages.h"
#include "Market/CustomClasses/TitleViewController.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"
#include "UIKit/UIAlertViewDelegate.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIAlertView;
class UINavigationController;

// The base of every market screen: an engine receiver (after the views) from creation to
// destruction, with the hooks subclasses fill (loadSelfView, showSelfView, removeSelfView) and
// the bookkeeping the timed refreshes rest on.
//
// A screen is three things. This base: the life of the screen (below) and the taps of its
// chrome (toolbarAction, menuItemClick, btnAction, the navigation bar's buttons). Its chrome:
// the bottom tool bar, the index strip on it, the function menu behind it and the right button
// of the navigation bar, named as data in a `ScreenChrome` (the menu's cells a
// `FunctionMenuItems`) and built by `addScreenChrome` from loadSelfView, once the root view is
// set; the screen keeps what it reads back (the strip's buttons and ticker). Its content: the
// views loadSelfView places, and for the chart screens a row of the kind table `ChartKinds`
// naming the pages, the request group that fills each, and the tool groups, so the kinds share
// one `ChartScreen`.
//
// Screens are made long before they are first shown (the screen manager makes all of them at
// start-up) and build their views only then, while their answer hooks work on those views: a
// screen therefore hears answers and ticks only once its view is loaded. What must happen on an
// answer while a screen is not built is the screen manager's business.
//
// A screen only covered by another keeps its views' data; a screen that has left the
// application's navigation stack resets and clears the views it lists in getShowViews and
// then hears removeSelfView. savDistance stamps the last request burst in seconds within the
// month (Util::getSecondsValInCurTime); 0 means not stamped.
class ViewBaseController : public UIViewController,
                           public DataEngineOberverInterface,
                           public ScreenConfiguration,
                           public ScreenNotificationHooks,
                           public UIAlertViewDelegate,
                           public CustomMenuOperation,
                           public ViewOperation {
public:
    ViewBaseController();
    ~ViewBaseController() override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Hooks for the screens; empty here unless stated.
    virtual void loadSelfView() {}
    virtual void showSelfView() {}
    virtual void removeSelfView() {}
    virtual void loadToolbar() {}
    virtual void addToolbarItems() {}
    // Stamps the time, so the first refresh after coming back waits a full interval.
    void willResignActive(const Notification&) override;
    virtual void saveAction(UIControl&) {}

    const std::shared_ptr<ViewBase>& getView() const { return bView; }
    // The views to reset and clear when the screen leaves the stack; those that are not drawn
    // views are skipped.
    virtual std::vector<std::shared_ptr<UIView>> getShowViews() { return {}; }
    virtual bool isViewShow(const UIView*) const { return false; }

    void saveCurDistance();
    // The refresh test of a timer tick (the argument of responseUpdate) for this screen's stamp
    // (TimedRefresh.h).
    bool isRefreshDue(const void* tick, const TimerRef& timer, float interval) const;

    // Back to the front page of the home screen; the home screen itself shows it.
    virtual void doChangeHomePage();
    // The toolbar's "交易": "敬请期待！" here; the trade grid, already the place, does nothing.
    virtual void doChangeBussinessView();

    // Navigation bar: the login and registration pair or the greeting at the left, the search
    // or the save button at the right, and the back-or-exit action.
    void showLeftNavCustomView(bool greeting);
    void setLeftNavCustomView(const std::shared_ptr<UIView>& view);
    void showNavRightBtn();
    void showNavRightSaveBtn();
    // Pops the screen, or on the root screen asks whether to leave the application.
    void backBtn();
    // Every label in the tree: at least 120 wide (whole points), centred, in the font.
    static void changeUISegmentFont(UIView& view, const UIFont& font);
    // What the login (tag 1) and registration (tag 2) buttons do is the showing screen's business.
    virtual void btnAction(UIControl&) {}
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    // Bottom toolbar: addBottomToolbar makes the black bar (at the upright screen's foot unless
    // `top` says otherwise), adds it to `parent` and fills it; loadToolbar2 fills toolbar2 with
    // its five items.
    void addBottomToolbar(UIView& parent, double top = uprightToolbarTop());
    void loadToolbar2();
    static double uprightToolbarTop();
    // After a turn: turned, the tool bar and the given index strip and ticker hide; upright they
    // show at the screen's foot, the strip on the tool bar.
    void layOutBottomBars(bool turned, UIView* strip = nullptr, UIView* ticker = nullptr);
    virtual void toolbarAction(UIBarButtonItem& item);

    // Function menu: made behind the toolbar, slid up by "更多". loadMenuItem makes the standard
    // one, addFunctionMenu one of the given cells; fillFunctionMenu changes the cells of the
    // menu made.
    void loadMenuItem();
    void addFunctionMenu(const FunctionMenuItems& items);
    void fillFunctionMenu(const FunctionMenuItems& items);
    // "功能表", "推荐好友", "系统设置": the cells the base's menuItemClick answers.
    static const FunctionMenuItems& standardMenu();
    void doPopMenuMore();
    void showMenuView();
    void removeMenuViewAnimate();
    void removeMenuView();
    void menuItemClick(CustomMenuView* menu, int index) override;
    // A tap on one of the screen's drawn views closes the menu.
    void onClicked(ViewBase* view, const void* userdata) override;
    void onDoubleClicked(ViewBase* view, const void* userdata) override;
    const std::shared_ptr<CustomMenuView>& functionMenu() const { return customMenuV; }

    // Text messages, their composer presented over this screen.
    TextMessages& textMessages() { return textMessages_; }

    // Sent by no one; kept with the other receiver hooks.
    virtual void responseKeyUnion(const void*) {}
    bool hearsAnswers() const override { return isViewLoaded(); }

    static bool _isfindVBCinNav(const UINavigationController* nav, const UIViewController* vbc);

    bool isviewupdate = false;
    bool isForceViewUpdate = false;
    uint32_t savDistance = 0;
    bool isNeedRequest = false;
    // The title view of the screen's navigation bar.
    const std::shared_ptr<TitleViewController> titleC = std::make_shared<TitleViewController>();

protected:
    void loadView() override;

    // The screen's main drawn view, where it has one.
    std::shared_ptr<ViewBase> bView;
    std::shared_ptr<UIToolbar> toolbar2;
    std::shared_ptr<UIView> mNavLeftView;
    std::shared_ptr<CustomMenuView> customMenuV;
    std::shared_ptr<UIAlertView> alertExit;

private:
    void clearShownViews();

    static std::shared_ptr<UIView> makeLoginPair(ViewBaseController& screen);
    void showNavRightButton(
        const std::string& title, void (ViewBaseController::*action)(UIControl&));
    void findStockAction(UIControl&);

    TextMessages textMessages_{*this};
};
