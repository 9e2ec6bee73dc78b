#include "TourNavigation.h"

#include "Market/CustomClasses/UITableViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/AboutPageController.h"
#include "Market/ViewController/RecommandController.h"
#include "Market/ViewController/SettingsListData.h"
#include "Market/ViewController/SystemSettingsController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <string>

// The settings: the hub from the function menu, its refresh-rate and recommendation rows, the
// list-column screen, the about page, and the multiple-choice list filled and opened the way its
// owner does, its SMS alert rows showing a stored mask, then one row tapped.

namespace {

// The toolbar's last item ("更多") on a 320 x 480 screen.
constexpr Point kMoreToolbarItem{285, 460};

UIViewController* slotScreen(ScreenId slot)
{
    return OrvViewControllerMgr::Instance().screenAt(slot).get();
}

StepOutcome shownOn(TourContext& tour, const UIViewController* screen)
{
    return settleOn(tour, screen) ? StepOutcome::Shown : StepOutcome::Failed;
}

// "更多" raises the top screen's function menu; its third cell, "系统设置", opens the hub.
StepOutcome settingsHub(TourContext& tour)
{
    auto* screen = dynamic_cast<ViewBaseController*>(topScreen());
    if (screen == nullptr || screen->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    settle(tour);
    const UIView& menu = *screen->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    return shownOn(tour, slotScreen(ScreenId::SystemSettings));
}

// The hub's row of its function list.
StepOutcome hubRow(TourContext& tour, int row, ScreenId opens)
{
    auto* hub = screenIn<SystemSettingsController>(ScreenId::SystemSettings);
    if (hub == nullptr || !settleOn(tour, hub))
        return StepOutcome::Failed;
    const UITableViewCell* cell = hub->list(0).table()->cellForRowAtIndexPath({0, row});
    if (cell == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*cell));
    return shownOn(tour, slotScreen(opens));
}

StepOutcome refreshRates(TourContext& tour)
{
    return hubRow(tour, 0, ScreenId::RefreshRate);
}

// Back to the hub, then "6.推荐好友"; a number typed on the number pad.
StepOutcome recommend(TourContext& tour)
{
    tour.host.tap(kNavigationBarLeftButton);
    if (hubRow(tour, 5, ScreenId::Recommend) != StepOutcome::Shown)
        return StepOutcome::Failed;
    auto* screen = screenIn<RecommandController>(ScreenId::Recommend);
    tour.host.tap(centreOf(screen->numberField()));
    settle(tour);
    tour.host.typeText("13800138000,");
    settle(tour);
    return screen->numberField().text() == "13800138000," ? StepOutcome::Shown
                                                          : StepOutcome::Failed;
}

// The list screens open it with their list; the ranking's columns here.
StepOutcome listColumns(TourContext& tour)
{
    // The number pad of the step before goes down; a step before that failed left the
    // recommendation screen unbuilt, without a field.
    auto* recommend = screenIn<RecommandController>(ScreenId::Recommend);
    if (recommend != nullptr && recommend->isViewLoaded())
        recommend->numberField().resignFirstResponder();
    OrvViewControllerMgr::Instance().switchCurView(ScreenId::ListColumnSettings, 0);
    return shownOn(tour, slotScreen(ScreenId::ListColumnSettings));
}

// No screen opens the about page: pushed by hand.
StepOutcome aboutPage(TourContext& tour)
{
    static const auto about = std::make_shared<AboutPageController>();
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    UINavigationController* nav = delegate ? delegate->navigationController() : nullptr;
    if (nav == nullptr)
        return StepOutcome::Failed;
    nav->pushViewController(about, true);
    return shownOn(tour, about.get());
}

UITableViewBaseController* multipleChoiceList()
{
    return screenIn<UITableViewBaseController>(ScreenId::MultipleChoiceSettings);
}

StepOutcome smsAlertList(TourContext& tour)
{
    UITableViewBaseController* list = multipleChoiceList();
    if (list == nullptr)
        return StepOutcome::Failed;
    constexpr int32_t kFirstAndThirdRows = 5;
    DataEngine::Instance().chooseMessageNote(kFirstAndThirdRows);
    list->removeallitem();
    for (const std::string& title : settingsListRows(SettingsListKind::StockPoolMessages))
        list->addTableItem(title, "");
    OrvViewControllerMgr::Instance().switchCurView(
        ScreenId::MultipleChoiceSettings, int32_t(SettingsListKind::StockPoolMessages));
    return settleOn(tour, list) ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome smsAlertRowTapped(TourContext& tour)
{
    UITableViewBaseController* list = multipleChoiceList();
    if (!startsOn(tour, list) || list->table() == nullptr)
        return StepOutcome::Failed;
    const UITableViewCell* second =
        list->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    if (second == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*second));
    settle(tour);
    return StepOutcome::Shown;
}

}  // namespace

std::vector<TourStep> settingsSteps()
{
    return {
        {"settings-hub", settingsHub},
        {"refresh-rates", refreshRates},
        {"recommend", recommend},
        {"list-columns", listColumns},
        {"about-page", aboutPage},
        {"multiple-choice-settings", smsAlertList},
        {"multiple-choice-settings-tapped", smsAlertRowTapped},
    };
}
