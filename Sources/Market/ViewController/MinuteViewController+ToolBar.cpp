#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/HKLineView.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/ChartMarks.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KLinePageToolBar.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

// What the stock screen's controls do: the K-line page's periods, indicators and decision
// series, the function menu's items, the bottom tool bar, the quote bar's texts, the
// information pages and where the rotation hint stands.

namespace {

constexpr int kChartBars = 150;
constexpr int kHongKongMarket = 3;
constexpr int kStockKind = 1;
constexpr const char* kStockNewsPath = "/wap/news/stock/";

constexpr int kDecisionBeginTag = 100;

const CustomToolBarGroup& decisionGroup()
{
    static const CustomToolBarGroup group{"决策", kDecisionBeginTag, kDecisionBeginTag,
        {"DDX", "DDY", "DDZ", "主力资金", "BS点"}, -1};
    return group;
}

// The function menu's items and icons; a market shows the first 8, 4 or 3.
const std::vector<std::string> kFunctionTitles = {
    "分时", "K线", "盘口信息", "个股资讯", "F10", "关注度", "专家直播", "实时解盘"};
const std::vector<std::string> kFunctionIcons = {"menu_Min.png", "menu_Kline.png",
    "menu_PanKou.png", "menu_Info.png", "menu_F10.png", "menu_Attention.png", "menu_Broadcast.png",
    "menu_RealIfno.png"};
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
    const std::optional<AddressCode> parts =
        addressCodeOf(DataEngine::Instance().security().stk_code);
    const std::string base = WebPages::webAddress(WebPages::WebHost::News, kStockNewsPath);
    if (!parts || base.empty())
        return {};
    return base + parts->market + "/" + parts->code + "/index_gaoduan.html";
}

}  // namespace

std::vector<CustomToolBarGroup> MinuteViewController::ownToolGroups() const
{
    return {decisionGroup()};
}

void MinuteViewController::chooseKindTool(int beginTag, int item, bool fromLandscape)
{
    if (beginTag == kDecisionBeginTag)
        chooseDecision(item, fromLandscape);
}

// A decision series shown on another cycle is asked for again with the day bars.
bool MinuteViewController::chooseCycle(int item, bool fromLandscape)
{
    KLineView* target = fromLandscape ? klineVCH->klineView() : klineVC->klineChart();
    const bool decisionToDay = target != nullptr &&
        chart_tool_groups::cycleOfItem(item) == KLineChartView::Day &&
        target->selcycle() != KLineChartView::Day && target->seltech() >= KLineChartView::DDX;
    const bool switched = ChartScreen::chooseCycle(item, fromLandscape);
    if (switched && decisionToDay)
        target->setReqDecIndex(true);
    return switched;
}

void MinuteViewController::chooseIndicator(int item)
{
    const int indicator = chart_tool_groups::indicatorOfItem(item);
    if (indicator != 0)
        switchIndicator(indicator);
    toolBar->select(int(ToolGroup::Indicator), item);
    toolBar->select(int(ToolGroup::Decision), -1);
}

// A decision series is asked for, alone, only on the day cycle: up to the bar the chart is
// scrolled back to, or the latest 150 days.
void MinuteViewController::chooseDecision(int item, bool fromLandscape)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    const std::array<KLineChartView*, 2> charts = klineCharts();
    KLineChartView* chart = charts[fromLandscape ? 1 : 0];
    if (code.empty() || charts[0] == nullptr || charts[1] == nullptr || item < 0 || item > 4)
        return;
    const bool day = chart->selcycle() == KLineChartView::Day;
    // Only bars of the security shown say which day the window shows.
    const std::shared_ptr<KLineArray> bars =
        e.kline().klineCode == code ? e.kline().stk_kline : nullptr;
    const int count = bars ? int(bars->size()) : 0;
    int32_t date = 0;
    int32_t len = kChartBars;
    // After a full reload the offset may no longer lie within the bars held: such a window is
    // taken as the newest.
    const int scrolledTo = count - chart->offset();
    const bool scrolledBack =
        day && chart->offset() != 0 && count > 0 && scrolledTo >= 0 && scrolledTo < count;
    if (scrolledBack) {
        len = std::min(scrolledTo + 1, kChartBars);
        date = (*bars)[std::size_t(scrolledTo)].date;
    }
    for (KLineChartView* each : charts)
        each->switchKtech(KLineChartView::DDX + item);
    if (day) {
        switch (item) {
        case 0: e.requestLevel2DDX(code, date, len); break;
        case 1: e.requestLevel2DDY(code, date, len); break;
        case 2: e.requestLevel2DDZ(code, date, len); break;
        case 3: e.requestCapitalLine(code, date, len); break;
        default: {
            const bool newestHasPoint =
                chart->offset() == 0 && count > 0 && bars->back().bsitem != nullptr;
            e.requestBSPoint(code, newestHasPoint ? bars->back().date : 0, len);
            break;
        }
        }
    }
    toolBar->select(int(ToolGroup::Decision), item);
    toolBar->select(int(ToolGroup::Indicator), -1);
}

void MinuteViewController::closeMenus()
{
    ChartScreen::closeMenus();
    klineVC->WTmenuItemClick(nullptr);
}

void MinuteViewController::chooseFunctionItem(int index)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    switch (FunctionItem(index)) {
    case FunctionItem::Minute: showMenuChartPage(kMinutePage); break;
    case FunctionItem::KLine: showMenuChartPage(kKLinePage); break;
    case FunctionItem::PanKou:
        if (!code.empty())
            ScreenNavigator::active().jumpToPanKou(code);
        break;
    case FunctionItem::News: showMenuPage(int(Page::Information)); break;
    case FunctionItem::F10: {
        constexpr int kF10Page = 4;
        const std::optional<AddressCode> parts = addressCodeOf(code);
        if (!parts)
            break;
        const std::string pageCode = parts->market + parts->code;
        if (!e.settings().isShowF10Alert) {
            ScreenNavigator::active().jumpToBrowser(kF10Page, pageCode);
            break;
        }
        f10Tip->setUrl1(WebPages::f10Address(pageCode, 0));
        f10Tip->setUrl2(WebPages::f10Address(pageCode, 1));
        f10Tip->showAlertTip();
        break;
    }
    case FunctionItem::Attention:
        if (!code.empty())
            ScreenNavigator::active().jumpToStockAttention(code);
        break;
    case FunctionItem::Broadcast: ScreenNavigator::active().jumpToBrowser(2, ""); break;
    case FunctionItem::RealInfo: ScreenNavigator::active().jumpToStockRealInfo("SH000001"); break;
    }
}

// "资讯" opens the own stocks here, and "交易" does nothing.
void MinuteViewController::toolbarAction(UIBarButtonItem& item)
{
    switch (item.tag()) {
    case 0: doChangeHomePage(); break;
    case 1: ScreenNavigator::active().doChangeRankView(); break;
    case 2: ScreenNavigator::active().doChangeSelfSelView(); break;
    case 4: doPopMenuMore(); break;
    default: break;
    }
}

// Eight items for Shanghai and Shenzhen stocks, four for Hong Kong, three for anything else.
void MinuteViewController::setFunctionMenuItems()
{
    const DataEngine& e = DataEngine::Instance();
    const int market = Util::converMarket(std::string_view(e.security().stk_code).substr(0, 2));
    int rows = 1, columns = 3;
    if ((market == 1 || market == 2) && e.security().stk_type == kStockKind) {
        rows = 2;
        columns = 4;
    } else if (market == kHongKongMarket) {
        columns = 4;
    }
    fillFunctionMenu(
        chart_screen_chrome::functionMenuItems(rows, columns, kFunctionTitles, kFunctionIcons));
}

void MinuteViewController::setShowMinInfoBarExNames(int32_t kind)
{
    nameQuoteBarFigures(kind == kStockKind ? "换手:" : "昨收:");
}

void MinuteViewController::setPriceInfo()
{
    using chart_quote_bar::Figures;
    showSecurityQuote(
        DataEngine::Instance().security().stk_type == kStockKind ? Figures::Stock : Figures::Other);
}

void MinuteViewController::loadInfoPage()
{
    const std::string address = gaoduanAddress();
    if (!address.empty())
        infoPageView->loadUrl(address);
}

void MinuteViewController::showInfoMineView()
{
    WebPages::showSecurityInformation(DataEngine::Instance().security().stk_code);
}

void MinuteViewController::reCalcMineBtnPos()
{
    if (isviewupdate)
        chart_marks::placeInfoMineButton(*infoMineBtn, *minuteView);
}

chart_marks::RotationHint::Placement MinuteViewController::hintPlacement() const
{
    return {minuteView->rtMin().width - chart_marks::RotationHint::kWidth, 0.44, 0.55,
        double(StandardFonts::GetSysFontHeight())};
}
