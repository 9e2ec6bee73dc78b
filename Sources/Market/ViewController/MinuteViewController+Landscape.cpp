#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/KLineChartView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UISegmentedControl.h"
#include "Util/Util.h"

// The stock screen in landscape: turned on the minute or K-line page, the landscape pair covers
// the portrait pages; turned back, the portrait page matching the half last shown comes back
// with a refresh. While the pair shows, curPage names its half (0 minute, 1 K-line).

namespace {

constexpr double kIndexStripFromBottom = 131;
constexpr double kTickerLeft = 77;
constexpr double kTickerSpare = 124;
constexpr double kToolbarFromBottom = 104;
constexpr double kToolbarHeight = 40;
constexpr int kBackSegment = 0;

DataEngine& engine()
{
    return DataEngine::Instance();
}

}  // namespace

void MinuteViewController::loadHorizViews()
{
    minViewCH = std::make_shared<MinuteHorizontalViewController>();
    klineVCH = std::make_shared<KLineHorizontalViewControlller>();
    landscape = std::make_unique<LandscapePair>(minViewCH, klineVCH);
    landscape->loadViews(*view(), this, this, this);
}

// Only the minute and K-line pages turn; the Level-2 and web pages keep portrait.
bool MinuteViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation)
{
    return curPage == Page::Minute || curPage == Page::KLine;
}

void MinuteViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    DataEngine& e = engine();
    m_orientation = orientation;
    resizeViews(orientation);
    if (isLandscape(orientation)) {
        if (e.screens.nMinViewPageNumber == int(Page::Minute)) {
            showMinHView(false);
        } else if (e.screens.nMinViewPageNumber == int(Page::KLine)) {
            showKLineHView(false);
            klineVCH->RefreshKLineView();
        }
    } else if (orientation == UIInterfaceOrientation::Portrait ||
        orientation == UIInterfaceOrientation::PortraitUpsideDown) {
        // Back to the portrait page of the half last shown; the K-line page asks in full unless
        // the landscape chart was on the day cycle, whose bars the portrait page already holds.
        if (landscape->shownHalf() == LandscapePair::Half::Minute) {
            e.screens.nMinViewPageNumber = int(Page::Minute);
            curPage = Page::Minute;
            processRefresh(false);
        } else {
            e.screens.nMinViewPageNumber = int(Page::KLine);
            curPage = Page::KLine;
            klineVC->processRefresh(klineVCH->getCurSelType() != KLineChartView::Day);
        }
        switchPage(curPage, false);
        pageControl->setCurrentPage(int(curPage));
    }
    removeToolBarMenu(false);
    removeMenuView();
    klineVC->WTmenuItemClick(nullptr);
}

void MinuteViewController::resizeViews(UIInterfaceOrientation orientation)
{
    view()->setTransform(CGAffineTransform::identity());
    UINavigationController* navigation = navigationController();
    UIApplication& application = UIApplication::sharedApplication();
    if (isLandscape(orientation)) {
        if (navigation)
            navigation->setNavigationBarHidden(true, false);
        application.setStatusBarHidden(true, false);
        showPortraitViews(false);
        landscape->setShown(true);
        minViewCH->checkMinuteHViewStatus();
        klineVCH->checkERRighStatus();
        return;
    }
    if (orientation != UIInterfaceOrientation::Portrait &&
        orientation != UIInterfaceOrientation::PortraitUpsideDown)
        return;
    if (navigation)
        navigation->setNavigationBarHidden(false, false);
    application.setStatusBarHidden(false, false);
    const Size screen = landscapeScreenSize();
    IndexView->setFrame(
        {0, screen.width - kIndexStripFromBottom, screen.height, IndexView->frame().height});
    indexbar->setFrame({kTickerLeft, screen.width - kIndexStripFromBottom,
        screen.height - kTickerSpare, indexbar->frame().height});
    toolbar2->setFrame({0, screen.width - kToolbarFromBottom, screen.height, kToolbarHeight});
    showPortraitViews(true);
    landscape->setShown(false);
}

// The pages, quote bar and dots under the landscape pair are hidden with the rest, so that
// nothing covered is drawn.
void MinuteViewController::showPortraitViews(bool shown)
{
    for (UIView* portrait :
        {static_cast<UIView*>(IndexView.get()), static_cast<UIView*>(indexbar.get()),
            static_cast<UIView*>(toolbar2.get()), static_cast<UIView*>(&toolBar->bar()),
            static_cast<UIView*>(&toolBar->chooser()), static_cast<UIView*>(mScrollView.get()),
            static_cast<UIView*>(minInfoBarEx.get()), static_cast<UIView*>(pageControl.get())})
        portrait->setHidden(!shown);
}

void MinuteViewController::showMinHView(bool animate)
{
    landscape->showMinHView(animate);
    curPage = Page::Minute;
}

void MinuteViewController::showKLineHView(bool animate)
{
    landscape->showKLineHView(animate);
    curPage = Page::KLine;
}

bool MinuteViewController::isLandscapeShown() const
{
    return landscape && landscape->isShown();
}

bool MinuteViewController::isLandscapeKLineShown() const
{
    return isLandscapeShown() && landscape->shownHalf() == LandscapePair::Half::KLine;
}

// Segment 0 leaves the screen; segment 1 changes half, asking the half it shows lightly. Both
// K-line charts show the engine's bars, so the portrait page's group serves the landscape one.
void MinuteViewController::HViewNavToolBarSwitchAction(UISegmentedControl& control)
{
    if (control.selectedSegmentIndex() == kBackSegment) {
        if (OrvViewControllerMgr::hasInstance())
            OrvViewControllerMgr::Instance().popView(true);
        return;
    }
    if (landscape->shownHalf() == LandscapePair::Half::KLine) {
        showMinHView(true);
        processRefresh(false);
    } else {
        showKLineHView(true);
        klineVC->processRefresh(false);
    }
}

void MinuteViewController::HViewNavToolBarPageAction(UIButton& button)
{
    const ChartPage kind = landscape->shownHalf() == LandscapePair::Half::Minute
        ? ChartPage::StockMinute
        : ChartPage::StockKLine;
    if (button.tag() == HorizontalViewNavToolBar::kPreviousPageTag)
        changePage(Step::Previous, kind);
    else if (button.tag() == HorizontalViewNavToolBar::kNextPageTag)
        changePage(Step::Next, kind);
}

// The landscape rows of the timer gate: the minute half on timer 2 (even while the engine is
// busy); the K-line half on timer 3.
void MinuteViewController::refreshLandscapeOnTimer(const void* timer)
{
    const DataEngine::TimerState& timers = engine().timers;
    if (landscape->shownHalf() == LandscapePair::Half::Minute) {
        const uint32_t elapsed = Util::getSecondsValInCurTime() - savDistance;
        if (timer == timers.updatetimer2.get() && double(elapsed) > double(timers.t2))
            processRefresh(false);
        return;
    }
    if (!isRefreshDue(timer, timers.updatetimer3, timers.t3))
        return;
    const int cycle = klineVCH->getCurSelType();
    const bool shortCycle = cycle >= KLineChartView::Min1 && cycle <= KLineChartView::Min30;
    if (shortCycle || curPage == Page::KLine)
        klineVCH->processRefresh(false);
}
