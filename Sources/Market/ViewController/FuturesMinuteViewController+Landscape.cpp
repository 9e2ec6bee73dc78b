/*
 * Connects the futures screen to its landscape pair in both directions. The screen passes
 * rotations and layout on to the pair, and supplies it with the portrait views, page number,
 * refreshes and contract steps through the host methods below. Both sides meet in curPage, which
 * showMinHView and showKLineHView set and which decides whether the screen may turn at all.
 */
#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "UIKit/UIPageControl.h"

// The futures screen in landscape: turned on the minute or K-line page, the landscape pair
// covers the portrait pages, its half following the page (curPage then names the half); turned
// back, the portrait page of the half last shown comes back with a refresh. The tick list and
// the web pages keep portrait.

namespace {

FuturesMinuteViewController::Page pageOf(LandscapeHalf half)
{
    return half == LandscapeHalf::Minute ? FuturesMinuteViewController::Page::Minute
                                         : FuturesMinuteViewController::Page::KLine;
}

}  // namespace

void FuturesMinuteViewController::loadHorizViews()
{
    minViewCH = std::make_shared<FutureMinuteHViewController>();
    klineVCH = std::make_shared<FuturesKLineHViewController>();
    landscape = std::make_unique<LandscapePair>(minViewCH, klineVCH);
    landscape->loadViews(*view(), *this, *this, *this);
}

bool FuturesMinuteViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation)
{
    return curPage == Page::Minute || curPage == Page::KLine;
}

void FuturesMinuteViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    m_orientation = orientation;
    landscape->turn(orientation);
}

void FuturesMinuteViewController::resizeViews(UIInterfaceOrientation orientation)
{
    landscape->layOut(orientation);
}

LandscapeHost::PortraitViews FuturesMinuteViewController::portraitViews() const
{
    // IndexView, indexbar, toolbar2 and toolBar are dereferenced here, so they must be built
    // before the pair asks for its portrait views.
    return {*IndexView, *indexbar, *toolbar2,
        {&toolBar->bar(), &toolBar->chooser(), mScrollView.get(), minInfoBarEx.get(),
            pageControl.get()}};
}

int& FuturesMinuteViewController::shownPageNumber()
{
    return DataEngine::Instance().screens.nFuturesMinViewPageNumber;
}

void FuturesMinuteViewController::showHalf(LandscapeHalf half, bool animate)
{
    if (half == LandscapeHalf::Minute)
        showMinHView(animate);
    else
        showKLineHView(animate);
}

void FuturesMinuteViewController::showPortraitPage(LandscapeHalf half)
{
    // switchPage scrolls to the page and brings the matching half along, but leaves the page
    // control alone, so the dots are set separately.
    switchPage(pageOf(half), false);
    pageControl->setCurrentPage(int(pageOf(half)));
}

void FuturesMinuteViewController::refreshPage(LandscapeHalf half, bool full)
{
    // The minute half has no request of its own here: the screen's processRefresh fetches the data
    // that the portrait page and the half both show.
    if (half == LandscapeHalf::Minute)
        processRefresh(full);
    else
        klineVC->processRefresh(full);
}

void FuturesMinuteViewController::walk(Step step, LandscapeHalf half)
{
    // The kind is taken from the half, so the next contract opens on the same sort of chart as the
    // one being left.
    changePage(step, requestKindOf(pageOf(half)));
}

void FuturesMinuteViewController::closeMenus()
{
    removeToolBarMenu(false);
    removeMenuView();
}

void FuturesMinuteViewController::showMinHView(bool animate)
{
    landscape->showMinHView(animate);
    curPage = Page::Minute;
}

void FuturesMinuteViewController::showKLineHView(bool animate)
{
    landscape->showKLineHView(animate);
    curPage = Page::KLine;
}

bool FuturesMinuteViewController::isLandscapeShown() const
{
    // The pair is null until loadHorizViews has run, and the screen then counts as upright.
    return landscape && landscape->isShown();
}
