#pragma once

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ChartPage.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/ScreenNotificationHooks.h"
#include "Market/CustomClasses/TitleViewController.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"
#include "UIKit/MFMessageComposeViewController.h"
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
                           public MFMessageComposeViewControllerDelegate,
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
    // The refresh test of a timer tick (the argument of responseUpdate): the screen is shown, the tick is from the timer the
    // screen refreshes on, the engine is not busy, and more than the interval has passed since
    // the stamp (an unsigned difference, so a new month counts as long ago).
    bool isRefreshDue(const void* tick, const TimerRef& timer, float interval) const;

    // Page requests: each clears the request queue and sends the group that fills one page of
    // a chart screen for the code. The pages the base has no group for send nothing; chart
    // screens override them.
    virtual void requestMinViewData(const std::string& code);
    virtual void requestMinDPViewData(const std::string& code);
    virtual void requestKlineViewData(const std::string& code);
    virtual void requestL2ViewData(const std::string&) {}
    virtual void requestFMinViewData(const std::string& code);
    virtual void requestFKlineViewData(const std::string& code);
    virtual void requestFPriceVolumeData(const std::string& code);
    virtual void requestF10ViewData(const std::string&) {}
    virtual void requestInfoViewData(const std::string&) {}
    // The page's requests after a page change, then the refresh stamp; an empty code sends
    // nothing and keeps the stamp.
    void refreshDataByChangePage(ChartPage page, const std::string& code);

    // Jumps: each opens a screen by its id through the screen navigator and sends the requests
    // that fill it first. Codes are security codes such as "SH000001".
    void jumpToBKJC();
    void jumpToDDE();
    void jumpToJDTJ();
    void jumpToHistory();
    void jumpToDecisionSystem();
    void jumpToGlobalMarket();
    void jumpToDPIndex();
    void jumpToSystemSettings(int32_t settingsType);
    // A web page by its index (0 to 11, see WebPageIndex); an index without an address opens
    // nothing.
    void jumpToBrowser(int pageIndex, const std::string& code);
    void jumpToZDF5Min(int32_t list);
    void jumpToStockAttention(const std::string& code);
    void jumpToIndexAnalysis(const std::string& code);
    void jumpToPanKou(const std::string& code);
    void jumpToStockRealInfo(const std::string& code);
    void jumpToRecommand();
    void jumpToGlobalIndex();
    void jumpToOpenFund();
    void jumpToForeignCharge();
    void jumpToHKStock();
    void jumpToRMBRate();
    void jumpToForeignFutures();
    void jumpToFutures(const std::string& categoryName);
    void jumpToBounds();
    void loadZDPH(int32_t list, int32_t typeId, int32_t direction);
    // The security search, back on the stack or opened anew; drawn views offer it too.
    static void findStock();
    void securityQuery();
    // Back to the front page of the home screen; the home screen itself shows it.
    virtual void doChangeHomePage();
    void doChangeRankView();
    void doChangeSelfSelView();
    // The toolbar's "交易": "敬请期待！" here; the trade grid, already the place, does nothing.
    virtual void doChangeBussinessView();
    void showLoginFirstEntryMinView();
    // The class id of the futures category named (the first of its third-level categories when
    // it has them), 0 when the tree holds no such category; a found one becomes the engine's
    // current category.
    static int32_t getFuturesInfo(const std::string& categoryName);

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

    // Function menu: made by loadMenuItem behind the toolbar, slid up by "更多".
    void loadMenuItem();
    void doPopMenuMore();
    void showMenuView();
    void removeMenuViewAnimate();
    void removeMenuView();
    void menuItemClick(CustomMenuView* menu, int index) override;
    // A tap on one of the screen's drawn views closes the menu.
    void onClicked(ViewBase* view, const void* userdata) override;
    void onDoubleClicked(ViewBase* view, const void* userdata) override;
    const std::shared_ptr<CustomMenuView>& functionMenu() const { return customMenuV; }

    // Text messages: opens the composer with the recipient and the text (false, with the user
    // told, on a device that cannot send text); a sent message closes the screen.
    bool sendSMS(const std::string& phone, const std::string& content);
    void messageComposeViewControllerDidFinishWithResult(
        MFMessageComposeViewController& composer, MessageComposeResult result) override;
    // Drops the mobile number bound to the account (in the engine and in user.plist) and the
    // session, and logs in again without a number.
    void clearBindPhoneNumber();

    // Sent by no one; kept with the other receiver hooks.
    virtual void responseKeyUnion(const void*) {}
    bool hearsAnswers() const override { return isViewLoaded(); }

    // The configured web hosts the pages are on.
    enum class WebHost { News, Community, Payment };
    // "http://" host and path; empty when the host is not configured.
    static std::string webAddress(WebHost host, const std::string& path);
    // The information page of a security on the news host (the F10 style chooses the page);
    // empty for a code that is no security code or without the host.
    static std::string securityInformationAddress(const std::string& code);
    // The F10 page of a security in a style (0 the traditional page, 1 the chart page); empty
    // as above.
    static std::string f10Address(const std::string& code, int f10InfoIndex);
    // The web page screen shows the address under the title; nothing without an address or
    // while that screen is not built.
    static void showWebPage(const std::string& address, const std::string& title);
    // That page on the web page screen, titled "信息浏览".
    void showSecurityInformation(const std::string& code);

    static bool _isfindVBCinNav(const UINavigationController* nav, const UIViewController* vbc);

    bool isviewupdate = false;
    bool isForceViewUpdate = false;
    uint32_t savDistance = 0;
    bool isNeedRequest = false;
    // The title view of the screen's navigation bar.
    const std::shared_ptr<TitleViewController> titleC = std::make_shared<TitleViewController>();

protected:
    void loadView() override;

    std::shared_ptr<ViewBase> bView, bView2, bView3, bView4, bView5;
    std::shared_ptr<UIToolbar> toolbar2;
    std::shared_ptr<UIView> mNavLeftView;
    std::shared_ptr<CustomMenuView> customMenuV;
    std::shared_ptr<UIAlertView> alertExit;

private:
    void clearShownViews();

    static std::shared_ptr<UIView> makeLoginPair(ViewBaseController& screen);
    void showNavRightButton(
        const std::string& title, void (ViewBaseController::*action)(UIControl&));
    void findStockAction(UIControl&) { findStock(); }
};
