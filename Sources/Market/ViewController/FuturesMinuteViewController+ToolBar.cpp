#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/ViewController/ChartScreenParts.h"
#include "Market/ViewController/ChartToolGroups.h"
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

constexpr int kChartBars = 150;
constexpr double kChooserWidth = 80;
constexpr double kChooserHeight = 60;
constexpr double kFunctionMenuRowHeight = 60;
constexpr int kFunctionMenuColumns = 3;
constexpr int kUnderlyingStocksList = 26;
constexpr int kUnderlyingStocksScreen = 1006;
constexpr std::size_t kMaxCodeBytes = 128;

DataEngine& engine()
{
    return DataEngine::Instance();
}

// The function menu: the five pages, and the underlying stocks for stock-index futures.
constexpr std::array<const char*, 6> kFunctionTitles = {"分时", "K线", "价量", "资讯", "F10", "标的股"};
constexpr std::array<const char*, 6> kFunctionIcons = {"menu_Min.png",  "menu_Kline.png", "menu_JL.png",
                                                        "menu_Info.png", "menu_F10.png",   "menu_BDG.png"};
constexpr int kUnderlyingStocksItem = 5;

} // namespace

void FuturesMinuteViewController::loadToolBar()
{
    const Rect scroll = mScrollView->bounds();
    const double barHeight = 1.42 * Util::GetSysFontHeight();
    customtoolbarV = std::make_shared<CustomToolBarPopMenu>(Rect{scroll.width, scroll.height - barHeight, scroll.width, barHeight}, this);
    customtoolbarV->setScrollItemCountInPage(3);
    customtoolbarV->setScrollItemWidth(67);
    customtoolbarV->setNoneScrollItemWidth(65);
    customtoolbarV->setFlipPageBtnWidth(30);
    customtoolbarV->setHiddenBackgroundImg(true);
    customtoolbarV->attach(this);

    toolbarMenu = std::make_shared<CustomMenuView>(Rect{scroll.width + 1, scroll.height, kChooserWidth, kChooserHeight}, this);
    toolbarMenu->setRowNum(2);
    toolbarMenu->setColNum(1);
    toolbarMenu->setMenuItemsArray({"周期", "指标"});
    toolbarMenu->setHiddenBoder(true);
    toolbarMenu->setFillColor(UIColor{0.15, 0.15, 0.15, 0.85});
    toolbarMenu->attach(this);
}

void FuturesMinuteViewController::buildToolBarContents()
{
    customtoolbarV->clearData();
    customtoolbarV->clearViews();
    customtoolbarV->removeFromSuperview();
    customtoolbarV->addDicObject(ChartToolGroups::periodGroup(ChartToolGroups::kPeriodBeginTag), int(ToolGroup::Period));
    customtoolbarV->addDicObject(ChartToolGroups::indicatorGroup(), int(ToolGroup::Indicator));
    customtoolbarV->addBeginTagObjectsFromArray({ChartToolGroups::kPeriodBeginTag, ChartToolGroups::kIndicatorBeginTag});
    customtoolbarV->setNeedsDisplay();
    mScrollView->addSubview(toolbarMenu);
    mScrollView->addSubview(customtoolbarV);
}

void FuturesMinuteViewController::restoreToolBarDefaults()
{
    customtoolbarV->expandToolBar(int(ToolGroup::Period), false);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Period), ChartToolGroups::kDayItem);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Period), ChartToolGroups::kDayItem);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), 0);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Indicator), 0);
}

void FuturesMinuteViewController::customToolBarItemClick(CustomToolBar*, UIButton* sender, int beginTag)
{
    if (beginTag < 0 || sender == nullptr)
        return;
    const int item = sender->tag() - beginTag;
    if (beginTag == ChartToolGroups::kPeriodBeginTag)
        chooseCycle(item);
    else if (beginTag == ChartToolGroups::kIndicatorBeginTag)
        chooseIndicator(item);
}

// A new cycle loads its 150 bars in one group with the quote.
void FuturesMinuteViewController::chooseCycle(int item)
{
    DataEngine& e = engine();
    const std::string& code = e.futures.productCode;
    FuturesKLineView* chart = klineVC->klineChart();
    if (!code.empty() && code.size() <= kMaxCodeBytes && chart != nullptr) {
        chart->reset(false);
        const int cycle = ChartToolGroups::cycleOfItem(item);
        e.beginGroupPack();
        e.requestSecuritySData(code);
        e.requestSecurityDData(code);
        chart->switchCycle(cycle);
        e.requestKline(code, int8_t(cycle), 0, kChartBars);
        e.endGroupPack();
        chart->refreshWindow();
    }
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Period), item);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Period), item);
}

// Indicators are computed from the bars held: nothing is asked.
void FuturesMinuteViewController::chooseIndicator(int item)
{
    const bool known = item >= 0 && item < int(ChartToolGroups::indicatorGroup().items.size());
    if (FuturesKLineView* chart = klineVC->klineChart())
        chart->switchKtech(known ? KLineChartView::VOL + item : 0);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), item);
}

void FuturesMinuteViewController::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    if (bar == customtoolbarV.get())
        ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).toggle();
}

void FuturesMinuteViewController::showToolBarMenu(bool animate)
{
    ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).show(animate);
}

void FuturesMinuteViewController::removeToolBarMenu(bool animate)
{
    if (toolbarMenu)
        ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).hide(animate);
}

void FuturesMinuteViewController::hideKlineViewCursor(bool hidden)
{
    customtoolbarV->setHiddenToolBar(hidden);
    if (hidden)
        removeToolBarMenu(false);
}

void FuturesMinuteViewController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != nullptr && menu == toolbarMenu.get()) {
        static constexpr const char* kGroupTitles[] = {"周期", "指标"};
        if (index >= 0 && index < 2) {
            customtoolbarV->expandToolBar(index, true);
            customtoolbarV->setSwitchBtnTitle(kGroupTitles[index]);
        }
        removeToolBarMenu(false);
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
    const Rect screen = UIScreen::mainScreen().bounds();
    customMenuV = std::make_shared<CustomMenuView>(Rect{0, screen.height - 35, screen.width, 2 * kFunctionMenuRowHeight}, this);
    view()->insertSubviewBelow(customMenuV, toolbar2.get());
    customMenuV->setRowNum(2);
    customMenuV->setColNum(kFunctionMenuColumns);
    customMenuV->setMenuHiddenPos({0, screen.height - 35});
    customMenuV->attach(this);
}

// Five items, six for the stock-index futures category.
void FuturesMinuteViewController::setFunctionMenuItems()
{
    const std::size_t count = engine().futures.nKindid == kStockIndexFuturesKind ? 6 : 5;
    customMenuV->setMenuItemsArray({kFunctionTitles.begin(), kFunctionTitles.begin() + std::ptrdiff_t(count)});
    customMenuV->SetMenuItemsIcnArray({kFunctionIcons.begin(), kFunctionIcons.begin() + std::ptrdiff_t(count)});
    const double screenHeight = UIScreen::mainScreen().bounds().height;
    customMenuV->setMenuShowPos({0, screenHeight - 131 - customMenuV->frame().height - 5});
    customMenuV->setNeedsDisplay();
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
        const double font = Util::GetSysFontWidth();
        const double free = std::trunc(UIScreen::mainScreen().applicationFrame().width - 4.6 * font);
        frame.x = scroll.width + 4.6 * font + std::trunc((free - frame.width) * 0.4);
        frame.y = 0.47 * scroll.height;
    } else {
        return;
    }
    tagImageView->setFrame(frame);
    mScrollView->addSubview(tagImageView);
    const uint64_t generation = ++tagImageGeneration;
    RunLoop::main().postDelayed(kHintSeconds, lifetime(), [this, generation] { removeTagImageView(generation); });
}

void FuturesMinuteViewController::removeTagImageView(uint64_t generation)
{
    if (generation == tagImageGeneration)
        tagImageView->removeFromSuperview();
}
