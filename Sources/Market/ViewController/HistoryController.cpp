/*
 * Supplies what the recently viewed list adds to the shared OwnCodesScreen: its title, its menu
 * with the actions behind it, and a request for the rows on each showing.
 */
#include "Market/ViewController/HistoryController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/SettingsListData.h"

namespace {

constexpr int32_t kHomeFunctionPage = 1;
constexpr int32_t kFirstSettingsTab = 0;

}  // namespace

HistoryController::HistoryController()
    : OwnCodesScreen(OwnCodesListView::Kind::RecentlyViewed, "最新浏览")
{
}

FunctionMenuItems HistoryController::menuItems() const
{
    // The entries must stand in the order of MenuIndex, since menuItemClick receives only the
    // position of the one chosen.
    return {1, 4,
        {{"清空记录", "menu_ClearData.png"}, {"功能表", "menu_functionList.png"},
            {"推荐好友", "menu_zdf5min.png"}, {"系统设置", "menu_futures.png"}}};
}

void HistoryController::setHistoryViewOffset(int32_t offset)
{
    if (listRowView)
        listRowView->offsetpos = offset;
}

// Each showing asks for the whole list.
void HistoryController::showSelfView()
{
    requestShownRows();
}

void HistoryController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu != customMenuV.get())
        return;
    switch (index) {
    case kClearRecords:
        SettingsListData::clearHistoryData();
        // Saving follows the clearing, so that the emptied list is what gets stored.
        DataEngine::Instance().saveUserData();
        listRowView->clearViewData();
        break;
    case kFunctionPage:
        // The page number is set before the pop, so it is already in place when the root screen
        // comes back.
        ScreenNavigator::active().memory().nMainScreenPageNumber = kHomeFunctionPage;
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popToRootView(true);
        break;
    case kRecommend: ScreenNavigator::active().jumpToRecommand(); break;
    case kSettings: ScreenNavigator::active().jumpToSystemSettings(kFirstSettingsTab); break;
    default: break;
    }
    // Reached after an unknown index as well, so the menu closes whichever entry was tapped.
    removeMenuViewAnimate();
}
