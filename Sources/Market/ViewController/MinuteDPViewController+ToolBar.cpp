#include "Market/ViewController/MinuteDPViewController.h"

#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "Util/Util.h"

// The controls of the index screen besides its pages: the K-line page's tool bar of periods and
// indicators with its group chooser, the function menu, the quote bar's texts, the information
// mark and the one-time rotation hint.

namespace {

constexpr int kChartBars = 150;

DataEngine& engine()
{
    return DataEngine::Instance();
}

// The function menu: Shanghai and Shenzhen indexes offer all four, any other the first two.
const std::vector<std::string> kFunctionTitles = {"分时", "K线", "指数贡献", "大盘报价"};
const std::vector<std::string> kFunctionIcons = {"menu_Min.png", "menu_Kline.png", "menu_IndexGX.png", "menu_PanKou.png"};
enum class FunctionItem { Minute, KLine, IndexContribution, QuoteDetail };

} // namespace

void MinuteDPViewController::loadToolBar()
{
    const Rect scroll = mScrollView->bounds();
    customtoolbarV = chart_tool_groups::makePortraitBar(scroll, *this, *this);
    toolbarMenu = chart_tool_groups::makeGroupChooser(scroll, {"周期", "指标"}, *this);
}

void MinuteDPViewController::buildToolBarContents()
{
    customtoolbarV->clearData();
    customtoolbarV->clearViews();
    customtoolbarV->removeFromSuperview();
    customtoolbarV->addDicObject(chart_tool_groups::periodGroup(0), int(ToolGroup::Period));
    customtoolbarV->addDicObject(chart_tool_groups::indicatorGroup(), int(ToolGroup::Indicator));
    customtoolbarV->addBeginTagObjectsFromArray({chart_tool_groups::kPeriodBeginTag, chart_tool_groups::kIndicatorBeginTag});
    customtoolbarV->setNeedsDisplay();
    mScrollView->addSubview(toolbarMenu);
    mScrollView->addSubview(customtoolbarV);
}

void MinuteDPViewController::restoreToolBarDefaults()
{
    customtoolbarV->expandToolBar(int(ToolGroup::Period), false);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Period), chart_tool_groups::kDayItem);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Period), chart_tool_groups::kDayItem);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), 0);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Indicator), 0);
}

void MinuteDPViewController::customToolBarItemClick(CustomToolBar*, UIButton* sender, int beginTag)
{
    if (beginTag < 0 || sender == nullptr)
        return;
    const int item = sender->tag() - beginTag;
    if (beginTag == chart_tool_groups::kPeriodBeginTag)
        chooseCycle(item);
    else if (beginTag == chart_tool_groups::kIndicatorBeginTag)
        chooseIndicator(item);
}

// The bars of the new cycle come in one group with the static record and the quote.
void MinuteDPViewController::chooseCycle(int item)
{
    DataEngine& e = engine();
    const std::string code = e.security.stk_code;
    KLineView* chart = klineVC->klineChart();
    if (!code.empty() && chart != nullptr) {
        chart->reset(false);
        const int cycle = chart_tool_groups::cycleOfItem(item);
        e.beginGroupPack();
        e.requestSecuritySData(code);
        e.requestDynamic(code);
        chart->switchCycle(cycle);
        e.requestKline(code, int8_t(cycle), 0, kChartBars);
        e.endGroupPack();
        chart->refreshWindow();
    }
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Period), item);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Period), item);
}

// Indicators are computed from the bars held: nothing is asked.
void MinuteDPViewController::chooseIndicator(int item)
{
    KLineView* chart = klineVC->klineChart();
    if (chart != nullptr)
        chart->switchKtech(chart_tool_groups::indicatorOfItem(item));
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), item);
}

void MinuteDPViewController::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    if (bar != customtoolbarV.get())
        return;
    if (toolbarMenu->frame().y >= mScrollView->bounds().height)
        showToolBarMenu(true);
    else
        removeToolBarMenu(true);
}

void MinuteDPViewController::showToolBarMenu(bool animate)
{
    chart_tool_groups::moveGroupChooser(*toolbarMenu, mScrollView->bounds().height - toolbarMenu->frame().height - customtoolbarV->frame().height,
                                        animate);
}

void MinuteDPViewController::removeToolBarMenu(bool animate)
{
    if (toolbarMenu)
        chart_tool_groups::moveGroupChooser(*toolbarMenu, mScrollView->bounds().height, animate);
}

void MinuteDPViewController::hideKlineViewCursor(bool hidden)
{
    customtoolbarV->setHiddenToolBar(hidden);
    if (hidden)
        removeToolBarMenu(false);
}

void MinuteDPViewController::menuItemClick(CustomMenuView* menu, int index)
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
            jumpToIndexAnalysis(code);
        break;
    case FunctionItem::QuoteDetail:
        if (!code.empty())
            jumpToPanKou(code);
        break;
    }
    removeMenuView();
}

void MinuteDPViewController::setFunctionMenuItems()
{
    const int market = Util::converMarket(std::string_view(engine().security.stk_code).substr(0, 2));
    const int columns = market == 1 || market == 2 ? 4 : 2;
    chart_screen_chrome::fillFunctionMenu(*customMenuV, 1, columns, kFunctionTitles, kFunctionIcons);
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
    if (e.security.securitystaticlist && quote)
        chart_quote_bar::fill(*minInfoBarEx, *quote, chart_quote_bar::Figures::Index);
}

void MinuteDPViewController::infoMinBtnAction(UIControl&)
{
    if (engine().screens.list_infoMine)
        showSecurityInformation(engine().security.stk_code);
}

void MinuteDPViewController::reCalcMineBtnPos()
{
    if (isviewupdate)
        chart_marks::placeInfoMineButton(*infoMineBtn, *minuteView);
}

void MinuteDPViewController::showTagImageView(Page page)
{
    rotationHint.show(page == Page::Minute ? chart_marks::RotationHint::Page::Minute : chart_marks::RotationHint::Page::KLine,
                      *mScrollView, minuteView->rtMin().width, Util::GetSysFontWidth(), lifetime());
}
