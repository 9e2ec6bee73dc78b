#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

#include <array>
#include <cmath>

// The controls of the futures screen besides its pages: the K-line page's tool bar of periods
// and indicators with its group chooser, the function menu and the one-time rotation hint.

namespace {

constexpr int kFunctionMenuRows = 2;
constexpr int kFunctionMenuColumns = 3;
constexpr int kUnderlyingStocksList = 26;
constexpr int kUnderlyingStocksScreen = 1006;

DataEngine& engine()
{
    return DataEngine::Instance();
}

// The function menu: the five pages, and the underlying stocks for stock-index futures.
constexpr std::array<const char*, 6> kFunctionTitles = {
    "分时", "K线", "价量", "资讯", "F10", "标的股"};
constexpr std::array<const char*, 6> kFunctionIcons = {"menu_Min.png", "menu_Kline.png",
    "menu_JL.png", "menu_Info.png", "menu_F10.png", "menu_BDG.png"};
constexpr int kUnderlyingStocksItem = 5;

}  // namespace

void FuturesMinuteViewController::loadToolBar()
{
    toolBar = std::make_unique<KLinePageToolBar>(mScrollView,
        std::vector<CustomToolBarGroup>{
            chart_tool_groups::periodGroup(chart_tool_groups::kPeriodBeginTag),
            chart_tool_groups::indicatorGroup()},
        *this, *this);
}

void FuturesMinuteViewController::buildToolBarContents()
{
    toolBar->setMirror(landscape->toolBar());
    toolBar->rebuild();
}

std::array<KLineChartView*, 2> FuturesMinuteViewController::klineCharts() const
{
    return {klineVC->klineChart(), klineVCH->klineView()};
}

void FuturesMinuteViewController::restoreToolBarDefaults()
{
    toolBar->restoreDefaults();
}

// Both K-line charts change together, whichever bar was pressed.
void FuturesMinuteViewController::customToolBarItemClick(
    CustomToolBar* bar, UIButton* sender, int beginTag)
{
    if (beginTag < 0 || sender == nullptr)
        return;
    const int item = sender->tag() - beginTag;
    const bool fromLandscape = bar != nullptr && bar == &landscape->toolBar();
    if (beginTag == chart_tool_groups::kPeriodBeginTag)
        chooseCycle(item, fromLandscape);
    else if (beginTag == chart_tool_groups::kIndicatorBeginTag)
        chooseIndicator(item);
}

// A new cycle loads its 150 bars in one group with the quote; chosen in landscape, it leaves the
// portrait bar on its first indicator, as the charts' new bars start on it.
void FuturesMinuteViewController::chooseCycle(int item, bool fromLandscape)
{
    const bool switched = toolBar->chooseFuturesCycle(klineCharts(), item);
    if (switched && fromLandscape)
        toolBar->bar().setSelBtnStatus(int(ToolGroup::Indicator), 0);
}

// Indicators are computed from the bars held: nothing is asked.
void FuturesMinuteViewController::chooseIndicator(int item)
{
    const int indicator = chart_tool_groups::indicatorOfItem(item);
    for (KLineChartView* chart : klineCharts()) {
        if (chart != nullptr)
            chart->switchKtech(indicator);
    }
    toolBar->select(int(ToolGroup::Indicator), item);
}

void FuturesMinuteViewController::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    toolBar->toggleChooser(bar);
}

void FuturesMinuteViewController::showToolBarMenu(bool animate)
{
    toolBar->showChooser(animate);
}

void FuturesMinuteViewController::removeToolBarMenu(bool animate)
{
    if (toolBar)
        toolBar->hideChooser(animate);
}

void FuturesMinuteViewController::hideKlineViewCursor(bool hidden)
{
    toolBar->setHiddenForCursor(hidden);
}

void FuturesMinuteViewController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != nullptr && menu == &toolBar->chooser()) {
        toolBar->chooseGroup(index);
        return;
    }
    if (menu == nullptr || menu != customMenuV.get())
        return;
    if (index >= 0 && index < kNumberOfPages) {
        // As if the user had swiped there.
        const Page page = Page(index);
        mScrollView->setContentOffset({index * mScrollView->bounds().width, 0}, true);
        pageControl->setCurrentPage(index);
        enterPage(page);
        curPage = page;
    } else if (index == kUnderlyingStocksItem && OrvViewControllerMgr::hasInstance()) {
        OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
        if (!manager.popViewEx(true, ScreenId::QuoteList)) {
            DataEngine& e = engine();
            manager.switchCurView(kUnderlyingStocksScreen, kUnderlyingStocksList);
            e.requestStockList(kUnderlyingStocksList, uint16_t(e.settings.nRankField), 1, 0, 0, 20);
        }
    }
    removeMenuView();
}

void FuturesMinuteViewController::loadFunctionMenu()
{
    customMenuV = chart_screen_chrome::addFunctionMenu(*this, *toolbar2);
}

// Five items, six for the stock-index futures category.
void FuturesMinuteViewController::setFunctionMenuItems()
{
    const std::size_t count = engine().futures.nKindid == kStockIndexFuturesKind
        ? kFunctionTitles.size()
        : kNumberOfPages;
    chart_screen_chrome::fillFunctionMenu(*customMenuV, kFunctionMenuRows, kFunctionMenuColumns,
        std::vector<std::string>(
            kFunctionTitles.begin(), kFunctionTitles.begin() + std::ptrdiff_t(count)),
        std::vector<std::string>(kFunctionIcons.begin(), kFunctionIcons.end()));
}

// The first minute page and the first K-line page of a run show how to turn to landscape.
void FuturesMinuteViewController::showTagImageView(Page page)
{
    DataEngine& e = engine();
    if (!e.screens.isMinShowTag && !e.screens.isKlineShowTag)
        return;
    tagImageView->removeFromSuperview();
    const Rect scroll = mScrollView->bounds();
    Rect frame = tagImageView->frame();
    if (page == Page::Minute && e.screens.isMinShowTag) {
        e.screens.isMinShowTag = false;
        frame.x = (scroll.width - frame.width) / 2;
        frame.y = 0.4 * scroll.height;
    } else if (page == Page::KLine && e.screens.isKlineShowTag) {
        e.screens.isKlineShowTag = false;
        const double font = StandardFonts::GetSysFontWidth();
        const double free =
            std::trunc(UIScreen::mainScreen().applicationFrame().width - 4.6 * font);
        frame.x = scroll.width + 4.6 * font + std::trunc((free - frame.width) * 0.4);
        frame.y = 0.47 * scroll.height;
    } else {
        return;
    }
    tagImageView->setFrame(frame);
    mScrollView->addSubview(tagImageView);
    const uint64_t generation = ++tagImageGeneration;
    RunLoop::main().postDelayed(
        kHintSeconds, lifetime(), [this, generation] { removeTagImageView(generation); });
}

void FuturesMinuteViewController::removeTagImageView(uint64_t generation)
{
    if (generation == tagImageGeneration)
        tagImageView->removeFromSuperview();
}
