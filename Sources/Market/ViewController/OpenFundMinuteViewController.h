#pragma once

#include "Market/ViewController/PagedScreen.h"
#include "UIKit/UITabBar.h"

#include <array>
#include <memory>
#include <string>

class FundMinuteInfoBarEx;
class IndexBarView;
class OpenFundDetailViewController;
class OpenFundHolderStockViewController;
class OpenFundMinuteView;
class OpenFundPageGrid;
class OpenFundSharesViewController;
class OpenFundStructViewController;

// The chart screen of one open fund (slot 14): the engine's current fund (openfund_code) on five
// pages (a `PagedScreen`) under a tab bar: the value trend under its quote bar, the overview text,
// the holdings, the share changes and the holder structure. Below them: the page dots, the index
// strip and the bottom tool bar with a menu of the same pages and the fund's announcements.
//
// The fund list opens it with the trend's group already sent. From then on the screen asks only
// when a page is chosen (a page whose data is held is only redrawn), on its refresh button, on
// becoming active and when the quote bar's buttons walk to the previous or next fund of the
// fund list; it never asks on a timer. Leaving lets the fund's page lists go.
class OpenFundMinuteViewController : public PagedScreen, public UITabBarDelegate {
public:
    static constexpr int kPageCount = 5;
    enum class Page { Trend = 0, Overview = 1, Holdings = 2, Shares = 3, Structure = 4 };
    // The pop-up menu's items: the five pages, then the announcements.
    static constexpr int kAnnouncementsItem = 5;

    OpenFundMinuteViewController();

    // OpenFundMinuteViewController.cpp: building, appearing, leaving and choosing pages.
    void loadSelfView() override;
    void loadToolbar() override;
    void addToolbarItems() override;
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void removeSelfView() override;
    void reloadTabBarStatus(int index);
    void setPageNum(int page);
    void tabBarDidSelectItem(UITabBar& bar, UITabBarItem& item) override;
    void menuItemClick(CustomMenuView* menu, int index) override;

    // OpenFundMinuteViewController+Refresh.cpp: requests, walking, the quote bar and the strip.
    // Asks for the page shown, or only redraws it when its data is held and `force` is false.
    void processRefresh(bool force);
    void btnAction(UIControl& sender) override;
    void didBecomeActive(const Notification& note) override;
    void responseOpenFundTrend(const void*) override;

    // What tests and the tour look at.
    Page currentPage() const { return Page(shownPage); }
    // The tab bar's item of the page shown: its tag is the page + 1.
    int currentTabTag() const { return shownPage + 1; }
    UITabBar& tabBar() const { return *mToolbar; }
    UIToolbar& bottomBar() const { return *toolbar2; }
    FundMinuteInfoBarEx& quoteBar() const { return *minInfoBar; }
    OpenFundMinuteView& trendChart() const { return *minuteView; }
    OpenFundDetailViewController& overviewPage() const { return *detailviewC; }
    OpenFundHolderStockViewController& holdingsPage() const { return *holderstockviewC; }
    OpenFundSharesViewController& sharesPage() const { return *sharesviewC; }
    OpenFundStructViewController& structurePage() const { return *strcutviewC; }

private:
    // OpenFundMinuteViewController.cpp
    void loadScrollViewWithPage(int page);
    void loadIndexStrip();
    void loadMenu();
    // Shows the page: the scroller moved to it, then asked or redrawn, tab and dot following.
    void choosePage(Page page, bool animate);
    // A swipe to another page: its tab, then the page asked or redrawn.
    void enterPage(int page) override;
    void showFundTitle();
    // The pages show the chart's fund: when it changed, what they showed of the last one goes
    // (the table pages refill from what is held of this one, none until it is answered).
    void followShownFund();
    // The holdings, shares and structure pages.
    std::array<OpenFundPageGrid*, 3> tableGrids() const;

    // OpenFundMinuteViewController+Refresh.cpp
    // The previous or next fund of the fund list, wrapping at both ends; the page shown stays.
    void stepThroughList(Step step) override;
    // Asks for `page`, or only redraws it when its data is held and `force` is false.
    void refreshPage(Page page, bool force);
    void refreshTrend(bool force);
    void refreshListPage(Page page, bool force);
    void redrawPage(Page page);

    std::shared_ptr<UITabBar> mToolbar;
    std::shared_ptr<OpenFundMinuteView> minuteView;
    std::shared_ptr<FundMinuteInfoBarEx> minInfoBar;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<OpenFundDetailViewController> detailviewC;
    std::shared_ptr<OpenFundHolderStockViewController> holderstockviewC;
    std::shared_ptr<OpenFundSharesViewController> sharesviewC;
    std::shared_ptr<OpenFundStructViewController> strcutviewC;
    // The fund the pages were last set to show.
    std::string shownFund;
};
