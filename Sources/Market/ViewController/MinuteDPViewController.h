#pragma once

#include "Market/CustomClasses/ChartPage.h"
#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/ChartMarks.h"
#include "Market/ViewController/KLinePageToolBar.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScrollView.h"

#include <array>
#include <cstdint>
#include <memory>

class BaseInfoView;
class CustomToolBarPopMenu;
class IndexBarView;
class KLineHorizontalViewControlller;
class KLineView;
class KlineInScrollViewController;
class MinuteHorizontalViewController;
class MinuteView;
class UIButton;
class UIPageControl;

// The chart screen of one index (slot 9): whatever security the engine holds as current, on two
// pages side by side in a paging scroller under the quote bar: the minute chart with the index
// summary and market breadth beside it, and the K-line page with its period and indicator tool
// bar. Below them: the page dots, the index strip with its ticker and the bottom tool bar with
// the function menu (for Shanghai and Shenzhen indexes also the index contribution and the
// market quote detail).
//
// As the stock screen, it is told nothing: an opener makes a security current and sends the
// first group; the screen then asks on the engine's timers (timer 2 the minute page, timer 3
// the K-line page) once the interval has passed since the user's own last request, and the
// quote bar's page buttons walk the list of origin, handing stock and futures rows of the
// mixed lists to their screens. Turned to landscape, the screen shows the landscape pair of the
// stock screen instead, its half following the page.
class MinuteDPViewController : public ViewBaseController,
                               public UIScrollViewDelegate,
                               public InfoBarExOperation,
                               public CustomToolBarOperation,
                               public KlineViewOperation,
                               public LandscapeHost {
public:
    static constexpr int kPageCount = 2;
    enum class Page { Minute = 0, KLine = 1 };
    enum class ToolGroup { Period = 0, Indicator = 1 };
    using Step = list_of_origin::Step;

    MinuteDPViewController();
    ~MinuteDPViewController() override;

    // MinuteDPViewController.cpp: building, appearing, leaving and the pages.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void removeSelfView() override;
    // Empties the views before another security is shown in place.
    void clearViewsData();
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void switchPage(Page page, bool animate);
    void onClicked(ViewBase* view, const void* userdata) override;

    // MinuteDPViewController+Refresh.cpp: request groups, timers and the strip's buttons.
    // The minute page's group; `full` re-reads the static record and the whole minute trend.
    void processRefresh(bool full);
    void responseUpdate(const void* timer) override;
    void responseDynamic(const void* record) override;
    void responseMinute(int32_t) override;
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;
    // Tag 0 refreshes the page shown, tag 1 asks the browser for a page it does not have.
    void btnAction(UIControl& sender) override;

    // MinuteDPViewController+ToolBar.cpp: tool bar, group chooser, menus, quote bar, marks.
    void customToolBarItemClick(CustomToolBar* bar, UIButton* sender, int beginTag) override;
    void groupBtnClick(CustomToolBar* bar, UIButton* sender) override;
    void showToolBarMenu(bool animate);
    void removeToolBarMenu(bool animate);
    void menuItemClick(CustomMenuView* menu, int index) override;
    void hideKlineViewCursor(bool hidden) override;
    void setShowMinInfoBarExNames();
    void setPriceInfo();
    void reCalcMineBtnPos();
    void showTagImageView(Page page);

    // MinuteDPViewController+Walking.cpp: the previous or next security of the list of origin.
    void InfoBarBtnClick(UIButton& button) override;
    void changePage(Step step, ChartPage kind);

    // MinuteDPViewController+Landscape.cpp: the landscape pair and turning the device.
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
    MinuteView& minuteChart() const { return *minuteView; }
    BaseInfoView& summary() const { return *baseInfoV; }
    MinuteInfoBarEx& quoteBar() const { return *minInfoBarEx; }
    CustomToolBarPopMenu& chartToolBar() const { return toolBar->bar(); }
    CustomMenuView& groupChooser() const { return toolBar->chooser(); }
    KlineInScrollViewController& klinePage() const { return *klineVC; }
    const UIView& indexStrip() const { return *IndexView; }
    UIButton& infoMineButton() const { return *infoMineBtn; }
    LandscapePair& landscapePair() const override { return *landscape; }
    MinuteHorizontalViewController& landscapeMinutePage() const { return *minViewCH; }
    KLineHorizontalViewControlller& landscapeKLinePage() const { return *klineVCH; }

private:
    // MinuteDPViewController.cpp
    void loadScrollViewWithPage(Page page);
    // The page the scroller shows now, with the page's light request.
    void enterPage(Page page);
    void showSecurityTitle();
    // The page the engine asks to show first; this screen has two.
    static Page pageToShow();

    // MinuteDPViewController+Landscape.cpp
    void loadHorizViews();
    PortraitViews portraitViews() const override;
    int& shownPageNumber() override;
    void showHalf(LandscapeHalf half, bool animate) override;
    void showPortraitPage(LandscapeHalf half) override;
    void refreshPage(LandscapeHalf half, bool full) override;
    void walk(Step step, LandscapeHalf half) override;
    void closeMenus() override;

    // MinuteDPViewController+ToolBar.cpp
    void loadToolBar();
    // The portrait bar with its chooser in the scroll area; the landscape bar mirrors it where
    // the landscape pair put it.
    void buildToolBarContents();
    void restoreToolBarDefaults() { toolBar->restoreDefaults(); }
    void setFunctionMenuItems();
    // Both K-line charts, portrait first.
    std::array<KLineView*, 2> klineCharts() const;
    void chooseCycle(int item, bool fromLandscape);
    void chooseIndicator(int item);
    void infoMinBtnAction(UIControl&);

    std::shared_ptr<MinuteView> minuteView;
    std::shared_ptr<BaseInfoView> baseInfoV;
    std::shared_ptr<UIScrollView> mScrollView;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<MinuteInfoBarEx> minInfoBarEx;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<UIButton> infoMineBtn;
    std::shared_ptr<KlineInScrollViewController> klineVC;
    std::unique_ptr<KLinePageToolBar> toolBar;
    chart_marks::RotationHint rotationHint;
    std::shared_ptr<MinuteHorizontalViewController> minViewCH;
    std::shared_ptr<KLineHorizontalViewControlller> klineVCH;
    std::unique_ptr<LandscapePair> landscape;
    // The page shown: in landscape the half of the pair.
    Page curPage = Page::Minute;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
