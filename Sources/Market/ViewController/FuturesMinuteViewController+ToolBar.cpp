#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "Util/Util.h"

#include <array>

// What the futures screen's controls do: the K-line page's periods and indicators, the
// function menu's items and where the rotation hint stands.

namespace {

constexpr int kFunctionMenuRows = 2;
constexpr int kFunctionMenuColumns = 3;
constexpr int kUnderlyingStocksList = 26;
constexpr int kUnderlyingStocksScreen = 1006;

// The function menu: the five pages, and the underlying stocks for stock-index futures.
constexpr std::array<const char*, 6> kFunctionTitles = {
    "分时", "K线", "价量", "资讯", "F10", "标的股"};
constexpr std::array<const char*, 6> kFunctionIcons = {"menu_Min.png", "menu_Kline.png",
    "menu_JL.png", "menu_Info.png", "menu_F10.png", "menu_BDG.png"};
constexpr int kUnderlyingStocksItem = 5;

}  // namespace

void FuturesMinuteViewController::chooseFunctionItem(int index)
{
    if (index >= 0 && index < pageCount()) {
        // As if the user had swiped there.
        mScrollView->setContentOffset({index * mScrollView->bounds().width, 0}, true);
        pageControl->setCurrentPage(index);
        enterPage(index);
        shownPage = index;
    } else if (index == kUnderlyingStocksItem && OrvViewControllerMgr::hasInstance()) {
        OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
        if (!manager.popViewEx(true, ScreenId::QuoteList)) {
            DataEngine& e = DataEngine::Instance();
            manager.switchCurView(kUnderlyingStocksScreen, kUnderlyingStocksList);
            e.requestStockList(
                kUnderlyingStocksList, uint16_t(e.settings().nRankField), 1, 0, 0, 20);
        }
    }
}

// Five items, six for the stock-index futures category.
void FuturesMinuteViewController::setFunctionMenuItems()
{
    const std::size_t count =
        DataEngine::Instance().futuresProducts().nKindid == kStockIndexFuturesKind
        ? kFunctionTitles.size()
        : std::size_t(pageCount());
    fillFunctionMenu(chart_screen_chrome::functionMenuItems(kFunctionMenuRows, kFunctionMenuColumns,
        std::vector<std::string>(
            kFunctionTitles.begin(), kFunctionTitles.begin() + std::ptrdiff_t(count)),
        std::vector<std::string>(kFunctionIcons.begin(), kFunctionIcons.end())));
}

// The hint stands in the middle of the minute page.
chart_marks::RotationHint::Placement FuturesMinuteViewController::hintPlacement() const
{
    return {(mScrollView->bounds().width - chart_marks::RotationHint::kWidth) / 2, 0.4, 0.47,
        double(StandardFonts::GetSysFontWidth())};
}
