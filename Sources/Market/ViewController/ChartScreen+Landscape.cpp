#include "Market/ViewController/ChartScreen.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/View/IndexBarView.h"
#include "UIKit/UIPageControl.h"

// A chart screen in landscape: turned on the minute or K-line page, the landscape pair covers
// the portrait pages, its half following the page (the page shown then names the half); turned
// back, the portrait page of the half last shown comes back with a refresh. The other pages
// keep portrait.

namespace {

int pageOf(LandscapeHalf half)
{
    return half == LandscapeHalf::Minute ? ChartScreen::kMinutePage : ChartScreen::kKLinePage;
}

}  // namespace

bool ChartScreen::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation)
{
    return shownPage == kMinutePage || shownPage == kKLinePage;
}

void ChartScreen::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double)
{
    m_orientation = orientation;
    landscape->turn(orientation);
}

void ChartScreen::resizeViews(UIInterfaceOrientation orientation)
{
    landscape->layOut(orientation);
}

LandscapeHost::PortraitViews ChartScreen::portraitViews() const
{
    return {*IndexView, *indexbar, *toolbar2,
        {&toolBar->bar(), &toolBar->chooser(), mScrollView.get(), minInfoBarEx.get(),
            pageControl.get()}};
}

int& ChartScreen::shownPageNumber()
{
    return chartKind.rememberedPage(ScreenNavigator::active().memory());
}

void ChartScreen::showHalf(LandscapeHalf half, bool animate)
{
    if (half == LandscapeHalf::Minute)
        showMinHView(animate);
    else
        showKLineHView(animate);
}

void ChartScreen::showPortraitPage(LandscapeHalf half)
{
    switchPage(pageOf(half), false);
    pageControl->setCurrentPage(pageOf(half));
}

void ChartScreen::refreshPage(LandscapeHalf half, bool full)
{
    if (half == LandscapeHalf::Minute)
        processRefresh(full);
    else
        refreshKLinePage(full);
}

void ChartScreen::walk(Step step, LandscapeHalf half)
{
    changePage(step, pageGroup(pageOf(half)));
}

void ChartScreen::closeMenus()
{
    removeToolBarMenu(false);
    removeMenuView();
}

void ChartScreen::showMinHView(bool animate)
{
    landscape->showMinHView(animate);
    shownPage = kMinutePage;
}

void ChartScreen::showKLineHView(bool animate)
{
    landscape->showKLineHView(animate);
    shownPage = kKLinePage;
}

bool ChartScreen::isLandscapeShown() const
{
    return landscape && landscape->isShown();
}
