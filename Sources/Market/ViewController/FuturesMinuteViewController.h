#pragma once

#include "Market/CustomClasses/ChartPage.h"
#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/KLinePageToolBar.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScrollView.h"

#include <array>
#include <cstdint>
#include <memory>

class BroPageExController;
class FutureMinuteHViewController;
class FuturesKLineHViewController;
class FuturesKLineViewController;
class KLineChartView;
class FuturesMinuteView;
class IndexBarView;
class PriceVolumeListController;
class SecurityBaseInfoView;
class UIImageView;
class UIPageControl;

// The chart screen of one futures contract (slot 24): the engine's current contract
// (productCode, named securityMinuteTitle) on five pages side by side in a paging scroller under
// a quote bar: the minute chart with the two-page quote panel, the K-line page with its period
// and indicator tool bar, the tick list, the futures information page and the contract's F10
// page. Below them: the page dots, the index strip with its ticker and the bottom tool bar with
// its function menu.
//
// The screen is told nothing: an opener makes a contract current and sends the first group;
// from then on the screen asks on the engine's timers for the page shown (timer 2 the minute
// page, timer 3 the K-line page, timer 1 the tick list and the quote under the web pages), each
// only once its interval has passed since the user's last own request. The quote bar's buttons
// step to the previous or next entry of the list the contract was opened from. Turned to
// landscape on the minute or K-line page, the screen shows its landscape pair instead, its half
// following the page.
class FuturesMinuteViewController : public ViewBaseController,
                                    public UIScrollViewDelegate,
                                    public InfoBarExOperation,
                                    public CustomToolBarOperation,
                                    public KlineViewOperation,
                                    public LandscapeHost {
public:
    static constexpr int kNumberOfPages = 5;
    enum class Page { Minute = 0, KLine = 1, Ticks = 2, Information = 3, F10 = 4 };
    // The tool bar's groups, each owning a range of item tags from its begin tag.
    enum class ToolGroup { Period = 0, Indicator = 1 };
    using Step = list_of_origin::Step;
    // The rotation hint stays this long.
    static constexpr double kHintSeconds = 2.7;
    // The product category whose contracts have underlying stocks: the menu offers them.
    static constexpr int32_t kStockIndexFuturesKind = 127;

    FuturesMinuteViewController();
    ~FuturesMinuteViewController() override;

    // FuturesMinuteViewController.cpp: building, appearing, leaving, the pages.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void removeSelfView() override;
    // Empties every view and page before another contract is shown.
    void clearViewsData();
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void switchPage(Page page, bool animate);
    void setPriceInfo();
    void setShowMinInfoBarExNames();
    void loadInfoPage();
    void loadF10Page();
    void responseSecurityDynamic(const void*) override;

    // FuturesMinuteViewController+Refresh.cpp: request groups, timers, the strip's buttons.
    // The minute page's group: the tail of the minute values while the contract's static
    // record and points are held, else everything; nothing out of trading hours with both held.
    void processRefresh(bool full);
    // The quote alone, while a web page shows.
    void refreshDynamic(bool full);
    void responseUpdate(const void* timer) override;
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;
    void btnAction(UIControl& sender) override;
    void requestF10ViewData(const std::string& code) override;
    void requestInfoViewData(const std::string& code) override;

    // FuturesMinuteViewController+ToolBar.cpp: tool bar, group chooser, menus, rotation hint.
    void customToolBarItemClick(CustomToolBar* bar, UIButton* sender, int beginTag) override;
    void groupBtnClick(CustomToolBar* bar, UIButton* sender) override;
    void showToolBarMenu(bool animate);
    void removeToolBarMenu(bool animate);
    void menuItemClick(CustomMenuView* menu, int index) override;
    void hideKlineViewCursor(bool hidden) override;
    void showTagImageView(Page page);

    // FuturesMinuteViewController+Walking.cpp: the previous or next entry of the list of origin.
    void InfoBarBtnClick(UIButton& button) override;
    void changePage(Step step, ChartPage kind);

    // FuturesMinuteViewController+Landscape.cpp: the landscape pair and turning the device.
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void willRotateToInterfaceOrientation(
        UIInterfaceOrientation orientation, double duration) override;
    void resizeViews(UIInterfaceOrientation orientation);
    void showMinHView(bool animate);
    void showKLineHView(bool animate);
    bool isLandscapeShown() const;

    // What tests and the tour look at.
    Page currentPage() const { return curPage; }
    UIScrollView& scroller() const { return *mScrollView; }
    const UIPageControl& pages() const { return *pageControl; }
    FuturesMinuteView& minuteChart() const { return *fminuteView; }
    SecurityBaseInfoView& quotePanel() const { return *baseInfoV; }
    MinuteInfoBarEx& quoteBar() const { return *minInfoBarEx; }
    CustomToolBarPopMenu& chartToolBar() const { return toolBar->bar(); }
    CustomMenuView& groupChooser() const { return toolBar->chooser(); }
    FuturesKLineViewController& klinePage() const { return *klineVC; }
    PriceVolumeListController& ticksPage() const { return *priceVolumeVC; }
    BroPageExController& infoPage() const { return *infoPageView; }
    BroPageExController& f10Page() const { return *f10PageView; }
    const UIView& indexStrip() const { return *IndexView; }
    LandscapePair& landscapePair() const override { return *landscape; }
    FutureMinuteHViewController& landscapeMinutePage() const { return *minViewCH; }
    FuturesKLineHViewController& landscapeKLinePage() const { return *klineVCH; }

private:
    // FuturesMinuteViewController.cpp
    void loadScrollViewWithPage(Page page);
    // The page the user reached, remembered for the next visit and asked for lightly.
    void enterPage(Page page);
    void showSecurityTitle();
    static ChartPage requestKindOf(Page page);

    // FuturesMinuteViewController+Landscape.cpp
    void loadHorizViews();
    PortraitViews portraitViews() const override;
    int& shownPageNumber() override;
    void showHalf(LandscapeHalf half, bool animate) override;
    void showPortraitPage(LandscapeHalf half) override;
    void refreshPage(LandscapeHalf half, bool full) override;
    void walk(Step step, LandscapeHalf half) override;
    void closeMenus() override;

    // FuturesMinuteViewController+ToolBar.cpp
    void loadToolBar();
    // The portrait bar with its chooser in the scroll area; the landscape bar mirrors it where
    // the landscape pair put it.
    void buildToolBarContents();
    void restoreToolBarDefaults();
    void loadFunctionMenu();
    void setFunctionMenuItems();
    // Both K-line charts, portrait first.
    std::array<KLineChartView*, 2> klineCharts() const;
    void chooseCycle(int item, bool fromLandscape);
    void chooseIndicator(int item);
    void removeTagImageView(uint64_t generation);

    std::shared_ptr<FuturesMinuteView> fminuteView;
    std::shared_ptr<SecurityBaseInfoView> baseInfoV;
    std::shared_ptr<UIScrollView> mScrollView;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<MinuteInfoBarEx> minInfoBarEx;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<FuturesKLineViewController> klineVC;
    std::shared_ptr<PriceVolumeListController> priceVolumeVC;
    std::shared_ptr<BroPageExController> infoPageView;
    std::shared_ptr<BroPageExController> f10PageView;
    std::unique_ptr<KLinePageToolBar> toolBar;
    std::shared_ptr<UIImageView> tagImageView;
    uint64_t tagImageGeneration = 0;
    std::shared_ptr<FutureMinuteHViewController> minViewCH;
    std::shared_ptr<FuturesKLineHViewController> klineVCH;
    std::unique_ptr<LandscapePair> landscape;
    // The page shown: in landscape the half of the pair.
    Page curPage = Page::Minute;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
