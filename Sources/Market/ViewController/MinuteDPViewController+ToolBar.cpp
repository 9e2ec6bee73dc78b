#include "Market/ViewController/MinuteDPViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/ViewController/KLinePageToolBar.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/View/HKLineView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "Util/Util.h"

#include <array>

// The controls of the index screen besides its pages: the K-line page's tool bar of periods and
// indicators with its group chooser, the function menu, the quote bar's texts, the information
// mark and the one-time rotation hint.

namespace {

DataEngine& engine()
{
    return DataEngine::Instance();
}

// The function menu: Shanghai and Shenzhen indexes offer all four, any other the first two.
const std::vector<std::string> kFunctionTitles = {"分时", "K线", "指数贡献", "大盘报价"};
const std::vector<std::string> kFunctionIcons = {
    "menu_Min.png", "menu_Kline.png", "menu_IndexGX.png", "menu_PanKou.png"};
enum class FunctionItem { Minute, KLine, IndexContribution, QuoteDetail };

}  // namespace

void MinuteDPViewController::loadToolBar()
{
    toolBar = std::make_unique<KLinePageToolBar>(mScrollView,
        std::vector<CustomToolBarGroup>{
            chart_tool_groups::periodGroup(0), chart_tool_groups::indicatorGroup()},
        *this, *this);
}

void MinuteDPViewController::buildToolBarContents()
{
    toolBar->setMirror(landscape->toolBar());
    toolBar->rebuild();
}

std::array<KLineView*, 2> MinuteDPViewController::klineCharts() const
{
    return {klineVC->klineChart(), klineVCH->klineView()};
}

// Both K-line charts change together, whichever bar was pressed.
void MinuteDPViewController::customToolBarItemClick(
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

// A cycle chosen in landscape leaves the portrait bar on its first indicator, as the charts'
// new bars start on it.
void MinuteDPViewController::chooseCycle(int item, bool fromLandscape)
{
    const bool switched = toolBar->chooseCycle(klineCharts(), item);
    if (switched && fromLandscape)
        toolBar->bar().setSelBtnStatus(int(ToolGroup::Indicator), 0);
}

// Indicators are computed from the bars held: nothing is asked.
void MinuteDPViewController::chooseIndicator(int item)
{
    const int indicator = chart_tool_groups::indicatorOfItem(item);
    for (KLineView* chart : klineCharts()) {
        if (chart != nullptr)
            chart->switchKtech(indicator);
    }
    for (CustomToolBar* bar : {static_cast<CustomToolBar*>(&toolBar->bar()), &landscape->toolBar()})
        bar->setSelBtnStatus(int(ToolGroup::Indicator), item);
}

void MinuteDPViewController::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    toolBar->toggleChooser(bar);
}

void MinuteDPViewController::showToolBarMenu(bool animate)
{
    toolBar->showChooser(animate);
}

void MinuteDPViewController::removeToolBarMenu(bool animate)
{
    if (toolBar)
        toolBar->hideChooser(animate);
}

void MinuteDPViewController::hideKlineViewCursor(bool hidden)
{
    toolBar->setHiddenForCursor(hidden);
}

void MinuteDPViewController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != nullptr && menu == &toolBar->chooser()) {
        toolBar->chooseGroup(index);
        return;
    }
    if (menu == nullptr || menu != customMenuV.get())
        return;
    DataEngine& e = engine();
    const std::string code = e.security.stk_code;
    const auto showPage = [this, &e](Page page) {
        switchPage(page, true);
        e.screens.nMinViewPageNumber = int(page);
        pageControl->setCurrentPage(int(page));
    };
    switch (FunctionItem(index)) {
    case FunctionItem::Minute:
        showPage(Page::Minute);
        processRefresh(false);
        showTagImageView(Page::Minute);
        break;
    case FunctionItem::KLine:
        showPage(Page::KLine);
        klineVC->processRefresh(false);
        showTagImageView(Page::KLine);
        break;
    case FunctionItem::IndexContribution:
        if (!code.empty())
            ScreenNavigator::active().jumpToIndexAnalysis(code);
        break;
    case FunctionItem::QuoteDetail:
        if (!code.empty())
            ScreenNavigator::active().jumpToPanKou(code);
        break;
    }
    removeMenuView();
}

void MinuteDPViewController::setFunctionMenuItems()
{
    const int market =
        Util::converMarket(std::string_view(engine().security.stk_code).substr(0, 2));
    const int columns = market == 1 || market == 2 ? 4 : 2;
    chart_screen_chrome::fillFunctionMenu(
        *customMenuV, 1, columns, kFunctionTitles, kFunctionIcons);
}

void MinuteDPViewController::setShowMinInfoBarExNames()
{
    minInfoBarEx->setLabelNameText(InfoPair::First, "今开:");
    minInfoBarEx->setLabelNameText(InfoPair::Second, "昨收:");
    minInfoBarEx->setLabelNameText(InfoPair::Third, "最高:");
    minInfoBarEx->setLabelNameText(InfoPair::Fourth, "最低:");
}

void MinuteDPViewController::setPriceInfo()
{
    DataEngine& e = engine();
    const std::shared_ptr<Stkdynamic> quote = e.security.stk_dynamic;
    if (!e.security.securitystaticlist || !quote)
        return;
    landscape->showQuote(*quote);
    chart_quote_bar::fill(*minInfoBarEx, *quote, chart_quote_bar::Figures::Index);
}

void MinuteDPViewController::infoMinBtnAction(UIControl&)
{
    if (engine().screens.list_infoMine)
        WebPages::showSecurityInformation(engine().security.stk_code);
}

void MinuteDPViewController::reCalcMineBtnPos()
{
    if (isviewupdate)
        chart_marks::placeInfoMineButton(*infoMineBtn, *minuteView);
}

void MinuteDPViewController::showTagImageView(Page page)
{
    rotationHint.show(page == Page::Minute ? chart_marks::RotationHint::Page::Minute
                                           : chart_marks::RotationHint::Page::KLine,
        *mScrollView, minuteView->rtMin().width, StandardFonts::GetSysFontWidth(), lifetime());
}
