#include "Market/ViewController/MinuteDPViewController.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "UIKit/UIPageControl.h"

// The index screen in landscape: turned on either page, the landscape pair covers the portrait
// pages, its half following the page (curPage then names the half); turned back, the portrait
// page of the half last shown comes back with a refresh. The timer gate and the activity hooks
// keep acting on curPage, whose refresh groups serve the pair's charts too.

void MinuteDPViewController::loadHorizViews()
{
    minViewCH = std::make_shared<MinuteHorizontalViewController>();
    klineVCH = std::make_shared<KLineHorizontalViewControlller>();
    landscape = std::make_unique<LandscapePair>(minViewCH, klineVCH);
    landscape->loadViews(*view(), *this, *this, *this);
}

// Both pages turn.
bool MinuteDPViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation)
{
    return curPage == Page::Minute || curPage == Page::KLine;
}

void MinuteDPViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    m_orientation = orientation;
    landscape->turn(orientation);
}

void MinuteDPViewController::resizeViews(UIInterfaceOrientation orientation)
{
    landscape->layOut(orientation);
}

LandscapeHost::PortraitViews MinuteDPViewController::portraitViews() const
{
    return {*IndexView, *indexbar, *toolbar2,
        {&toolBar->bar(), &toolBar->chooser(), mScrollView.get(), minInfoBarEx.get(),
            pageControl.get()}};
}

int& MinuteDPViewController::shownPageNumber()
{
    return DataEngine::Instance().screens.nMinViewPageNumber;
}

void MinuteDPViewController::showHalf(LandscapeHalf half, bool animate)
{
    if (half == LandscapeHalf::Minute)
        showMinHView(animate);
    else
        showKLineHView(animate);
}

void MinuteDPViewController::showPortraitPage(LandscapeHalf half)
{
    const Page page = half == LandscapeHalf::Minute ? Page::Minute : Page::KLine;
    switchPage(page, false);
    pageControl->setCurrentPage(int(page));
}

void MinuteDPViewController::refreshPage(LandscapeHalf half, bool full)
{
    if (half == LandscapeHalf::Minute)
        processRefresh(full);
    else
        klineVC->processRefresh(full);
}

void MinuteDPViewController::walk(Step step, LandscapeHalf half)
{
    changePage(
        step, half == LandscapeHalf::Minute ? ChartPage::IndexMinute : ChartPage::StockKLine);
}

void MinuteDPViewController::closeMenus()
{
    removeToolBarMenu(false);
    removeMenuView();
}

void MinuteDPViewController::showMinHView(bool animate)
{
    landscape->showMinHView(animate);
    curPage = Page::Minute;
}

void MinuteDPViewController::showKLineHView(bool animate)
{
    landscape->showKLineHView(animate);
    curPage = Page::KLine;
}

bool MinuteDPViewController::isLandscapeShown() const
{
    return landscape && landscape->isShown();
}
