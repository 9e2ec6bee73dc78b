#include "Market/ViewController/ChartScreen.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/PortraitKLinePage.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"

// The controls every chart screen has besides its pages and its chrome: the K-line page's tool
// bar with its group chooser, mirrored by the landscape bar, and the function menu's answers.

void ChartScreen::loadToolBar()
{
    std::vector<CustomToolBarGroup> groups{
        chart_tool_groups::periodGroup(chartKind.periodButtonTag),
        chart_tool_groups::indicatorGroup()};
    for (CustomToolBarGroup& group : ownToolGroups())
        groups.push_back(std::move(group));
    toolBar = std::make_unique<KLinePageToolBar>(mScrollView, std::move(groups), *this, *this);
}

void ChartScreen::buildToolBarContents()
{
    toolBar->setMirror(landscape->toolBar());
    toolBar->rebuild();
}

void ChartScreen::restoreToolBarDefaults()
{
    toolBar->restoreDefaults();
}

// Both K-line charts change together; the bar pressed decides which chart's state is read.
void ChartScreen::customToolBarItemClick(CustomToolBar* bar, UIButton* sender, int beginTag)
{
    if (beginTag < 0 || sender == nullptr)
        return;
    const int item = sender->tag() - beginTag;
    const bool fromLandscape = bar != nullptr && bar == &landscape->toolBar();
    // The charts' new bars start on the first indicator, which the portrait bar then shows.
    if (beginTag == chart_tool_groups::kPeriodBeginTag) {
        if (chooseCycle(item, fromLandscape) && fromLandscape)
            toolBar->bar().setSelBtnStatus(kIndicatorGroup, 0);
    } else if (beginTag == chart_tool_groups::kIndicatorBeginTag)
        chooseIndicator(item);
    else
        chooseKindTool(beginTag, item, fromLandscape);
}

std::array<KLineChartView*, 2> ChartScreen::klineCharts() const
{
    return {klineChartPage != nullptr ? klineChartPage->chart() : nullptr,
        landscape ? landscape->klinePage().klineChart() : nullptr};
}

bool ChartScreen::chooseCycle(int item, bool)
{
    return toolBar->chooseCycle(klineCharts(), item, chartKind.quote);
}

// The indicator group stays where it is scrolled.
void ChartScreen::chooseIndicator(int item)
{
    switchIndicator(chart_tool_groups::indicatorOfItem(item));
    toolBar->mark(kIndicatorGroup, item);
}

void ChartScreen::switchIndicator(int indicator)
{
    for (KLineChartView* chart : klineCharts()) {
        if (chart != nullptr)
            chart->switchKtech(indicator);
    }
}

void ChartScreen::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    toolBar->toggleChooser(bar);
}

void ChartScreen::showToolBarMenu(bool animate)
{
    toolBar->showChooser(animate);
}

void ChartScreen::removeToolBarMenu(bool animate)
{
    if (toolBar)
        toolBar->hideChooser(animate);
}

void ChartScreen::hideKlineViewCursor(bool hidden)
{
    toolBar->setHiddenForCursor(hidden);
}

// The group chooser opens a group; the function menu's items are the kind's.
void ChartScreen::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != nullptr && menu == &toolBar->chooser()) {
        toolBar->chooseGroup(index);
        return;
    }
    if (menu == nullptr || menu != customMenuV.get())
        return;
    chooseFunctionItem(index);
    removeMenuView();
}

void ChartScreen::showMenuPage(int page)
{
    switchPage(page, true);
    chartKind.rememberedPage(ScreenNavigator::active().memory()) = page;
    pageControl->setCurrentPage(page);
}

void ChartScreen::showMenuChartPage(int page)
{
    showMenuPage(page);
    if (page == kMinutePage)
        processRefresh(false);
    else
        refreshKLinePage(false);
    showTagImageView(page);
}
