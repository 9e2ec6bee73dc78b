#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "UIKit/UIPageControl.h"
#include "Util/Util.h"

// The stock screen in landscape: turned on the minute or K-line page, the landscape pair covers
// the portrait pages; turned back, the portrait page matching the half last shown comes back
// with a refresh. While the pair shows, curPage names its half (0 minute, 1 K-line).

namespace {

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
    landscape->loadViews(*view(), *this, *this, *this);
}

// Only the minute and K-line pages turn; the Level-2 and web pages keep portrait.
bool MinuteViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation)
{
    return curPage == Page::Minute || curPage == Page::KLine;
}

void MinuteViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    m_orientation = orientation;
    landscape->turn(orientation);
}

void MinuteViewController::resizeViews(UIInterfaceOrientation orientation)
{
    landscape->layOut(orientation);
}

LandscapeHost::PortraitViews MinuteViewController::portraitViews() const
{
    return {*IndexView, *indexbar, *toolbar2,
        {&toolBar->bar(), &toolBar->chooser(), mScrollView.get(), minInfoBarEx.get(),
            pageControl.get()}};
}

int& MinuteViewController::shownPageNumber()
{
    return engine().screens.nMinViewPageNumber;
}

void MinuteViewController::showHalf(LandscapeHalf half, bool animate)
{
    if (half == LandscapeHalf::Minute)
        showMinHView(animate);
    else
        showKLineHView(animate);
}

void MinuteViewController::showPortraitPage(LandscapeHalf half)
{
    const Page page = half == LandscapeHalf::Minute ? Page::Minute : Page::KLine;
    switchPage(page, false);
    pageControl->setCurrentPage(int(page));
}

// Both K-line charts show the engine's bars, so the portrait page's group serves the
// landscape one.
void MinuteViewController::refreshPage(LandscapeHalf half, bool full)
{
    if (half == LandscapeHalf::Minute)
        processRefresh(full);
    else
        klineVC->processRefresh(full);
}

void MinuteViewController::walk(Step step, LandscapeHalf half)
{
    changePage(
        step, half == LandscapeHalf::Minute ? ChartPage::StockMinute : ChartPage::StockKLine);
}

void MinuteViewController::closeMenus()
{
    removeToolBarMenu(false);
    removeMenuView();
    klineVC->WTmenuItemClick(nullptr);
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
