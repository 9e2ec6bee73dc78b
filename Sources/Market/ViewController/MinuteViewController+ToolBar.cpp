#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/ChartScreenParts.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

// The controls of the stock screen besides its pages: the K-line page's tool bar of periods,
// indicators and decision series with its group chooser, the function menu, the bottom tool
// bar, the quote bar's texts, the information pages and the one-time rotation hint.

namespace {

constexpr int kChartBars = 150;
constexpr double kChooserWidth = 80;
constexpr double kChooserHeight = 90;
constexpr double kFunctionMenuRowHeight = 60;
constexpr int kHongKongMarket = 3;
constexpr int kStockKind = 1;
constexpr const char* kStockNewsPath = "/wap/news/stock/";

DataEngine& engine()
{
    return DataEngine::Instance();
}

const std::array<CustomToolBarGroup, 3>& toolBarGroups()
{
    static const std::array<CustomToolBarGroup, 3> groups = {{
        ChartToolGroups::periodGroup(10),
        ChartToolGroups::indicatorGroup(),
        {"决策", 100, 100, {"DDX", "DDY", "DDZ", "主力资金", "BS点"}, -1},
    }};
    return groups;
}

// The function menu's items and icons; a market shows the first 8, 4 or 3.
constexpr std::array<const char*, 8> kFunctionTitles = {"分时", "K线", "盘口信息", "个股资讯",
                                                         "F10", "关注度", "专家直播", "实时解盘"};
constexpr std::array<const char*, 8> kFunctionIcons = {"menu_Min.png",   "menu_Kline.png",      "menu_PanKou.png",
                                                        "menu_Info.png",  "menu_F10.png",        "menu_Attention.png",
                                                        "menu_Broadcast.png", "menu_RealIfno.png"};
enum class FunctionItem { Minute, KLine, PanKou, News, F10, Attention, Broadcast, RealInfo };

// A code's market prefix and the rest, upper case, for a page address; empty when the code is
// not a prefix followed by letters and digits only.
struct AddressCode {
    std::string market, code;
};
std::optional<AddressCode> addressCodeOf(const std::string& code)
{
    if (code.size() <= 2)
        return std::nullopt;
    std::string upper = code;
    for (char& c : upper) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return std::nullopt;
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return AddressCode{upper.substr(0, 2), upper.substr(2)};
}

// The high-end information page of the current security, empty without a code.
std::string gaoduanAddress()
{
    const std::optional<AddressCode> parts = addressCodeOf(engine().security.stk_code);
    const std::string base = ViewBaseController::webAddress(ViewBaseController::WebHost::News, kStockNewsPath);
    if (!parts || base.empty())
        return {};
    return base + parts->market + "/" + parts->code + "/index_gaoduan.html";
}

} // namespace

void MinuteViewController::loadToolBar()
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
    toolbarMenu->setRowNum(3);
    toolbarMenu->setColNum(1);
    toolbarMenu->setMenuItemsArray({"周期", "指标", "决策"});
    toolbarMenu->setHiddenBoder(true);
    toolbarMenu->setFillColor(UIColor{0.15, 0.15, 0.15, 0.85});
    toolbarMenu->attach(this);
}

// Both made anew from the group table, the chooser just under the bar.
void MinuteViewController::buildToolBarContents()
{
    customtoolbarV->clearData();
    customtoolbarV->clearViews();
    customtoolbarV->removeFromSuperview();
    const auto& groups = toolBarGroups();
    for (std::size_t group = 0; group < groups.size(); ++group)
        customtoolbarV->addDicObject(groups[group], int(group));
    customtoolbarV->addBeginTagObjectsFromArray({0, 50, 100});
    customtoolbarV->setNeedsDisplay();
    mScrollView->addSubview(toolbarMenu);
    mScrollView->addSubview(customtoolbarV);
}

void MinuteViewController::restoreToolBarDefaults()
{
    customtoolbarV->expandToolBar(int(ToolGroup::Period), false);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Period), 5);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), 0);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Decision), -1);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Period), 5);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Indicator), 0);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Decision), 0);
}

void MinuteViewController::customToolBarItemClick(CustomToolBar*, UIButton* sender, int beginTag)
{
    if (beginTag < 0 || sender == nullptr)
        return;
    const int item = sender->tag() - beginTag;
    switch (beginTag) {
    case 0: chooseCycle(item); break;
    case 50: chooseIndicator(item); break;
    case 100: chooseDecision(item); break;
    default: break;
    }
}

void MinuteViewController::chooseCycle(int item)
{
    DataEngine& e = engine();
    const std::string& code = e.security.stk_code;
    KLineView* chart = klineVC->klineChart();
    if (!code.empty() && chart != nullptr) {
        chart->reset(false);
        const int cycle = ChartToolGroups::cycleOfItem(item);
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
void MinuteViewController::chooseIndicator(int item)
{
    KLineView* chart = klineVC->klineChart();
    if (chart != nullptr && item >= 0 && item < int(toolBarGroups()[1].items.size()))
        chart->switchKtech(KLineChartView::VOL + item);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), item);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Indicator), item);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Decision), -1);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Decision), 0);
}

// A decision series is asked for, alone, only on the day cycle: up to the bar the chart is
// scrolled back to, or the latest 150 days.
void MinuteViewController::chooseDecision(int item)
{
    DataEngine& e = engine();
    const std::string& code = e.security.stk_code;
    KLineView* chart = klineVC->klineChart();
    if (code.empty() || chart == nullptr || item < 0 || item > 4)
        return;
    const bool day = chart->selcycle() == KLineChartView::Day;
    const std::shared_ptr<KLineArray> bars = e.kline.stk_kline;
    const int count = bars ? int(bars->size()) : 0;
    int32_t date = 0;
    int32_t len = kChartBars;
    // After a full reload the offset may no longer lie within the bars held: such a window is
    // taken as the newest.
    const int scrolledTo = count - chart->offset();
    const bool scrolledBack = day && chart->offset() != 0 && count > 0 && scrolledTo >= 0 && scrolledTo < count;
    if (scrolledBack) {
        len = std::min(scrolledTo + 1, kChartBars);
        date = (*bars)[std::size_t(scrolledTo)].date;
    }
    chart->switchKtech(KLineChartView::DDX + item);
    if (day) {
        switch (item) {
        case 0: e.requestLevel2DDX(code, date, len); break;
        case 1: e.requestLevel2DDY(code, date, len); break;
        case 2: e.requestLevel2DDZ(code, date, len); break;
        case 3: e.requestCapitalLine(code, date, len); break;
        default: {
            const bool newestHasPoint = chart->offset() == 0 && count > 0 && bars->back().bsitem != nullptr;
            e.requestBSPoint(code, newestHasPoint ? bars->back().date : 0, len);
            break;
        }
        }
    }
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Decision), item);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Decision), item);
    customtoolbarV->setSelBtnStatus(int(ToolGroup::Indicator), -1);
    customtoolbarV->setToolBarOffset(int(ToolGroup::Indicator), 0);
}

void MinuteViewController::groupBtnClick(CustomToolBar* bar, UIButton*)
{
    if (bar == customtoolbarV.get())
        ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).toggle();
}

void MinuteViewController::showToolBarMenu(bool animate)
{
    ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).show(animate);
}

void MinuteViewController::removeToolBarMenu(bool animate)
{
    if (toolbarMenu)
        ChartScreenParts::GroupChooser(*toolbarMenu, *customtoolbarV, *mScrollView).hide(animate);
}

void MinuteViewController::hideKlineViewCursor(bool hidden)
{
    customtoolbarV->setHiddenToolBar(hidden);
    if (hidden)
        removeToolBarMenu(false);
}

void MinuteViewController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != nullptr && menu == toolbarMenu.get()) {
        static constexpr const char* kGroupTitles[] = {"周期", "指标", "决策"};
        if (index >= 0 && index < 3) {
            customtoolbarV->expandToolBar(index, true);
            customtoolbarV->setSwitchBtnTitle(kGroupTitles[index]);
        }
        removeToolBarMenu(false);
        return;
    }
    if (menu == nullptr || menu != customMenuV.get())
        return;
    DataEngine& e = engine();
    const std::string& code = e.security.stk_code;
    const auto showPage = [this, &e](Page page) {
        switchPage(page, true);
        e.screens.nMinViewPageNumber = int(page);
        curPage = page;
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
    case FunctionItem::PanKou:
        if (!code.empty())
            jumpToPanKou(code);
        break;
    case FunctionItem::News: showPage(Page::Information); break;
    case FunctionItem::F10: {
        // The F10 style question is not part of this client: the chart-style page opens.
        constexpr int kF10Page = 4;
        if (const std::optional<AddressCode> parts = addressCodeOf(code))
            jumpToBrowser(kF10Page, parts->market + parts->code);
        break;
    }
    case FunctionItem::Attention:
        if (!code.empty())
            jumpToStockAttention(code);
        break;
    case FunctionItem::Broadcast: jumpToBrowser(2, ""); break;
    case FunctionItem::RealInfo: jumpToStockRealInfo("SH000001"); break;
    }
    removeMenuView();
}

// "资讯" opens the own stocks here, and "交易" does nothing.
void MinuteViewController::toolbarAction(UIBarButtonItem& item)
{
    switch (item.tag()) {
    case 0: doChangeHomePage(); break;
    case 1: doChangeRankView(); break;
    case 2: doChangeSelfSelView(); break;
    case 4: doPopMenuMore(); break;
    default: break;
    }
}

void MinuteViewController::loadFunctionMenu()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    customMenuV = std::make_shared<CustomMenuView>(Rect{0, screen.height - 40 + 5, screen.width, kFunctionMenuRowHeight}, this);
    view()->insertSubviewBelow(customMenuV, toolbar2.get());
    customMenuV->setMenuHiddenPos({0, screen.height - 35});
    customMenuV->attach(this);
}

// Eight items for Shanghai and Shenzhen stocks, four for Hong Kong, three for anything else.
void MinuteViewController::setFunctionMenuItems()
{
    const DataEngine& e = engine();
    const int market = Util::converMarket(std::string_view(e.security.stk_code).substr(0, 2));
    int rows = 1, columns = 3;
    if ((market == 1 || market == 2) && e.security.stk_type == kStockKind) {
        rows = 2;
        columns = 4;
    } else if (market == kHongKongMarket) {
        columns = 4;
    }
    const std::size_t count = std::size_t(rows * columns);
    customMenuV->setRowNum(rows);
    customMenuV->setColNum(columns);
    customMenuV->setMenuItemsArray({kFunctionTitles.begin(), kFunctionTitles.begin() + std::ptrdiff_t(count)});
    customMenuV->SetMenuItemsIcnArray({kFunctionIcons.begin(), kFunctionIcons.begin() + std::ptrdiff_t(count)});
    const double height = rows * kFunctionMenuRowHeight;
    Rect frame = customMenuV->frame();
    frame.height = height;
    customMenuV->setFrame(frame);
    const double screenHeight = UIScreen::mainScreen().bounds().height;
    customMenuV->setMenuShowPos({0, screenHeight - 20 - 44 - 40 - 27 - height - 5});
    customMenuV->setNeedsDisplay();
}

void MinuteViewController::setShowMinInfoBarExNames(int32_t kind)
{
    minInfoBarEx->setLabelNameText(InfoPair::First, "今开:");
    minInfoBarEx->setLabelNameText(InfoPair::Second, kind == kStockKind ? "换手:" : "昨收:");
    minInfoBarEx->setLabelNameText(InfoPair::Third, "最高:");
    minInfoBarEx->setLabelNameText(InfoPair::Fourth, "最低:");
}

void MinuteViewController::setPriceInfo()
{
    DataEngine& e = engine();
    const std::shared_ptr<Stkdynamic> quote = e.security.stk_dynamic;
    if (!e.security.securitystaticlist || !quote)
        return;
    minInfoBarEx->setPriceVal(quote->getNewPriceString());
    const std::string change = quote->getZDString();
    minInfoBarEx->setZDFVal(change + " " + quote->getZFString());
    const bool traded = quote->newprice != 0;
    if (traded && quote->newprice > quote->lastclose) {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_UP_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Up);
    } else if (traded && quote->newprice < quote->lastclose) {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_DOWN_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Down);
    } else {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_Equal_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Hidden);
    }
    minInfoBarEx->setLabelValText(InfoPair::First, quote->getOpenString());
    minInfoBarEx->setLabelValTextColor(InfoPair::First, quote->getOpenColor());
    if (e.security.stk_type == kStockKind) {
        minInfoBarEx->setLabelValText(InfoPair::Second, quote->getHSString());
        minInfoBarEx->setLabelValTextColor(InfoPair::Second, quote->getHSColor());
    } else {
        minInfoBarEx->setLabelValText(InfoPair::Second, quote->getLastCloseString());
        minInfoBarEx->setLabelValTextColor(InfoPair::Second, quote->getLastCloseColor());
    }
    minInfoBarEx->setLabelValText(InfoPair::Third, quote->getHighString());
    minInfoBarEx->setLabelValTextColor(InfoPair::Third, quote->getHighColor());
    minInfoBarEx->setLabelValText(InfoPair::Fourth, quote->getLowString());
    minInfoBarEx->setLabelValTextColor(InfoPair::Fourth, quote->getLowColor());
}

void MinuteViewController::loadInfoPage()
{
    const std::string address = gaoduanAddress();
    if (!address.empty())
        infoPageView->loadUrl(address);
}

void MinuteViewController::showInfoMineView()
{
    showSecurityInformation(engine().security.stk_code);
}

// The news mark sits on the price line at the mark's minute, kept 4 points inside the chart.
void MinuteViewController::reCalcMineBtnPos()
{
    if (!isviewupdate)
        return;
    const Rect area = minuteView->rtMin();
    Point at = minuteView->reCalcInfoMineBtnPos(area);
    if (at.y == 0) {
        infoMineBtn->setHidden(true);
        return;
    }
    constexpr double kMargin = 4;
    if (at.x + kMargin > area.x + area.width)
        at.x = area.x + area.width - kMargin;
    if (at.x - kMargin < area.x)
        at.x = area.x + kMargin;
    infoMineBtn->setFrame({at.x - 12, at.y - 16, 32, 32});
    infoMineBtn->setHidden(false);
}

// The first minute page and the first K-line page of a run show how to turn to landscape.
void MinuteViewController::showTagImageView(Page page)
{
    DataEngine& e = engine();
    if (!e.screens.isMinShowTag && !e.screens.isKlineShowTag)
        return;
    tagImageView->removeFromSuperview();
    const Rect scroll = mScrollView->bounds();
    Rect frame = tagImageView->frame();
    if (page == Page::Minute && e.screens.isMinShowTag) {
        e.screens.isMinShowTag = false;
        frame.x = minuteView->rtMin().width - frame.width;
        frame.y = scroll.height * 0.44;
    } else if (page == Page::KLine && e.screens.isKlineShowTag) {
        e.screens.isKlineShowTag = false;
        const double font = Util::GetSysFontHeight();
        const int k = int(UIScreen::mainScreen().applicationFrame().width - 4.6 * font);
        const int t = int((k - frame.width) * 0.4);
        frame.x = scroll.width + 4.6 * font + t;
        frame.y = scroll.height * 0.55;
    } else {
        return;
    }
    tagImageView->setFrame(frame);
    mScrollView->addSubview(tagImageView);
    const uint64_t generation = ++tagImageGeneration;
    RunLoop::main().postDelayed(kHintSeconds, lifetime(), [this, generation] { removeTagImageView(generation); });
}

void MinuteViewController::removeTagImageView(uint64_t generation)
{
    if (generation == tagImageGeneration)
        tagImageView->removeFromSuperview();
}
