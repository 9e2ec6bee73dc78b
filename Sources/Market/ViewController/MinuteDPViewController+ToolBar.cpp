/*
 * Answers the index screen's controls from the engine's current security. The function menu is
 * sized by the market of the code's prefix, and a chosen item either switches the page here or
 * jumps to another screen for that code. The information mark is tied to the flag in the screen
 * memory, which walking to another row rewrites, and its place is worked out again when minute
 * data arrives.
 */
#include "Market/ViewController/MinuteDPViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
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
#include "Util/Util.h"

#include <array>

// What the index screen's controls do: the K-line page's periods and indicators, the function
// menu's items, the quote bar's texts, the information mark and where the rotation hint stands.

namespace {

// The function menu: Shanghai and Shenzhen indexes offer all four, any other the first two.
const std::vector<std::string> kFunctionTitles = {"分时", "K线", "指数贡献", "大盘报价"};
const std::vector<std::string> kFunctionIcons = {
    "menu_Min.png", "menu_Kline.png", "menu_IndexGX.png", "menu_PanKou.png"};
// The values index the title and icon tables above, so all three must keep the same order.
enum class FunctionItem { Minute, KLine, IndexContribution, QuoteDetail };

}  // namespace

void MinuteDPViewController::chooseFunctionItem(int index)
{
    const std::string code = DataEngine::Instance().security().stk_code;
    // The menu's index is cast straight to an item; one outside the four matches no case and does
    // nothing.
    switch (FunctionItem(index)) {
    case FunctionItem::Minute: showMenuChartPage(kMinutePage); break;
    case FunctionItem::KLine: showMenuChartPage(kKLinePage); break;
    case FunctionItem::IndexContribution:
        // Without a current code there is nothing to open, so the choice is dropped.
        if (!code.empty())
            ScreenNavigator::active().jumpToIndexAnalysis(code);
        break;
    case FunctionItem::QuoteDetail:
        if (!code.empty())
            ScreenNavigator::active().jumpToPanKou(code);
        break;
    }
}

void MinuteDPViewController::setFunctionMenuItems()
{
    // Starting at 0, substr cannot throw: an empty or one-letter code just gives a shorter prefix.
    const int market = Util::converMarket(
        std::string_view(DataEngine::Instance().security().stk_code).substr(0, 2));
    // The count cuts the tables from the front: 2 leaves the minute and K-line items, which need
    // no jump to another screen.
    const int columns = market == 1 || market == 2 ? 4 : 2;
    fillFunctionMenu(
        chart_screen_chrome::functionMenuItems(1, columns, kFunctionTitles, kFunctionIcons));
}

void MinuteDPViewController::setShowMinInfoBarExNames()
{
    nameQuoteBarFigures("昨收:");
}

void MinuteDPViewController::setPriceInfo()
{
    showSecurityQuote(chart_quote_bar::Figures::Index);
}

void MinuteDPViewController::infoMinBtnAction(UIControl&)
{
    DataEngine& engine = DataEngine::Instance();
    // The flag is read at the tap, so the page opens only if the security now shown carries the
    // mark.
    if (ScreenNavigator::active().memory().list_infoMine)
        WebPages::showSecurityInformation(engine.security().stk_code);
}

void MinuteDPViewController::reCalcMineBtnPos()
{
    // Minute data can arrive while the screen is not updating; the button then stays where it is.
    if (isviewupdate)
        chart_marks::placeInfoMineButton(*infoMineBtn, *minuteView);
}

chart_marks::RotationHint::Placement MinuteDPViewController::hintPlacement() const
{
    // Measured from the minute chart's present width, so the hint follows the chart if that
    // changes.
    return {minuteView->rtMin().width - chart_marks::RotationHint::kWidth, 0.44, 0.55,
        double(StandardFonts::GetSysFontWidth())};
}
