#pragma once

#include "Market/View/F10SettingsAlertTipView.h"
#include "Market/ViewController/ChartScreen.h"

#include <array>
#include <cstdint>
#include <memory>

class BaseInfoView;
class BroPageExController;
class BuySellDetailView;
class BuySellView;
class KLineHorizontalViewControlller;
class KLineView;
class KlineInScrollViewController;
class Level2MinViewController;
class MinContainerView;
class MinuteHorizontalViewController;
class MinuteView;
class UIButton;
class UIImageView;

// The chart screen of one stock (slot 8): whatever security the engine holds as current, on
// four pages side by side in a paging scroller under a quote bar: the minute chart with a right
// panel (order book, quote summary or tick detail), the K-line page with its period, indicator
// and decision tool bar, the Level-2 page and the information web page. Below them: the page
// dots, the index strip with its ticker and the bottom tool bar with its function menu.
//
// The screen is told nothing: an opener makes a security current and sends the first group;
// from then on the screen asks on the engine's timers for the page shown (timer 2 the minute
// and Level-2 pages, timer 3 the K-line page, timer 1 the quote while the web page shows),
// each only once its interval has passed since the user's last own request. The quote bar's
// page buttons step to the previous or next security of the list it was opened from. Turned
// to landscape on the minute or K-line page, the screen shows the landscape pair instead.
class MinuteViewController : public ChartScreen {
public:
    enum class Page { Minute = kMinutePage, KLine = kKLinePage, Level2 = 2, Information = 3 };
    // The right panel's views, numbered as its switch buttons are tagged.
    enum class Panel { OrderBook = 1, Summary = 2, TickDetail = 3 };
    // The tool bar's groups, each owning a range of item tags from its begin tag.
    enum class ToolGroup { Period = 0, Indicator = kIndicatorGroup, Decision = 2 };

    MinuteViewController();
    ~MinuteViewController() override;

    // MinuteViewController.cpp: building, appearing, leaving, the right panel and the pages.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    std::vector<std::shared_ptr<UIView>> getShowViews() override;
    bool isViewShow(const UIView* view) const override;
    // Empties every view before another security is shown.
    void clearViewsData();
    void changeTabPageView(Panel panel);
    // A tap on the right panel: the next panel of the cycle, with its one request.
    void switchInfoView();
    void onClicked(ViewBase* view, const void* userdata) override;
    void switchPage(Page page, bool animate) { switchPage(int(page), animate); }
    void switchPage(int page, bool animate) override;
    // The index strip's buttons: refresh (tag 0) asks again for the page shown.
    void btnAction(UIControl& sender) override;
    // Whether the landscape pair shows its K-line half.
    bool isLandscapeKLineShown() const;

    // MinuteViewController+Refresh.cpp: request groups and timers.
    void processRefresh(bool full) override;
    // The quote alone, while the web page shows.
    void refreshDynamic(bool full);
    // The Level-2 page refreshes its own panels; the information page asks for the minute
    // page's group.
    void requestPage(ChartPage page, const std::string& code) override;
    void responseUpdate(const void* timer) override;
    void responseDynamic(const void* record) override;
    void responseMinute(int32_t) override;
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;

    // MinuteViewController+ToolBar.cpp: tool bar items, menus, quote bar texts.
    void toolbarAction(UIBarButtonItem& item) override;
    void setShowMinInfoBarExNames(int32_t kind);
    void setPriceInfo();
    void loadInfoPage();
    void showInfoMineView();
    void reCalcMineBtnPos();

    // MinuteViewController+Walking.cpp: the previous or next security of the list of origin.
    // The chart tool bar's page buttons, which no bar of this screen carries: as the quote
    // bar's, but not while the engine waits for answers.
    static constexpr int kToolBarPreviousTag = 13;
    static constexpr int kToolBarNextTag = 14;
    void pageAction(UIControl& sender);
    void changePage(Step step, ChartPage kind) override;

    // What tests and the tour look at.
    Page currentPage() const { return Page(shownPage); }
    MinuteView& minuteChart() const { return *minuteView; }
    MinContainerView& panelCatcher() const { return *rightView; }
    UIButton& panelButton(Panel panel) const;
    Panel frontPanel() const;
    KlineInScrollViewController& klinePage() const { return *klineVC; }
    F10SettingsAlertTipView& f10Question() const { return *f10Tip; }
    Level2MinViewController& level2Page() const { return *level2C; }
    BroPageExController& infoPage() const { return *infoPageView; }
    MinuteHorizontalViewController& landscapeMinutePage() const { return *minViewCH; }
    KLineHorizontalViewControlller& landscapeKLinePage() const { return *klineVCH; }
    UIButton& infoMineButton() const { return *infoMineBtn; }

private:
    // MinuteViewController.cpp
    void loadScrollViewWithPage(Page page);
    void loadRightPanel(double pageHeight);
    void tabPageAction(UIControl& button);
    void showPanel(Panel panel);
    void enterPage(int page) override;
    void refreshKLinePage(bool full) override;
    void showSecurityTitle();

    // MinuteViewController+Refresh.cpp
    void refreshLandscapeOnTimer(const void* timer);

    // MinuteViewController+ToolBar.cpp
    // The decision group after the periods and indicators.
    std::vector<CustomToolBarGroup> ownToolGroups() const override;
    void chooseKindTool(int beginTag, int item, bool fromLandscape) override;
    void chooseFunctionItem(int index) override;
    void setFunctionMenuItems() override;
    chart_marks::RotationHint::Placement hintPlacement() const override;
    // The K-line page's trade menu closes with the others.
    void closeMenus() override;
    bool chooseCycle(int item, bool fromLandscape) override;
    void chooseIndicator(int item) override;
    void chooseDecision(int item, bool fromLandscape);
    void infoMinBtnAction(UIControl&) { showInfoMineView(); }

    std::shared_ptr<MinuteView> minuteView;
    std::shared_ptr<UIView> rightTabView;
    std::shared_ptr<BuySellView> buySellV;
    std::shared_ptr<BuySellDetailView> buySellDeV;
    std::shared_ptr<BaseInfoView> baseInfoV;
    std::shared_ptr<MinContainerView> rightView;
    std::shared_ptr<UIButton> mingBtn, xiangBtn, panBtn;
    std::shared_ptr<UIButton> infoMineBtn;
    std::shared_ptr<KlineInScrollViewController> klineVC;
    std::shared_ptr<Level2MinViewController> level2C;
    std::shared_ptr<BroPageExController> infoPageView;
    // Asks which F10 page to show while the user keeps the question on.
    const std::shared_ptr<F10SettingsAlertTipView> f10Tip =
        std::make_shared<F10SettingsAlertTipView>();
    std::shared_ptr<MinuteHorizontalViewController> minViewCH;
    std::shared_ptr<KLineHorizontalViewControlller> klineVCH;

    // Which data views count as shown: the refresh asks only for theirs. Exactly one of the
    // three panels is shown at a time.
    struct ShownViews {
        bool minute = false;
        bool orderBook = false;
        bool tickDetail = false;
        bool summary = false;
    } sDict;
    // The panel the next tap on the right panel brings up: 0 order book, 1 quote summary,
    // 2 tick detail. One screen exists, so it is the screen's.
    int touchCnt = 0;
};
