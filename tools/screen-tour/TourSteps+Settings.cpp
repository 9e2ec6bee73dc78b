#include "TourNavigation.h"

#include "Market/CustomClasses/UITableViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/SettingsListData.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <string>

// The multiple-choice settings list, filled and opened the way its owner does, its SMS alert
// rows showing a stored mask, then one row tapped.

namespace {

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
    DataEngine::Instance().settings.nMsgSuperSPool = kFirstAndThirdRows;
    list->removeallitem();
    for (const std::string& title : settingsListRows(SettingsListKind::StockPoolMessages))
        list->addTableItem(title, "");
    OrvViewControllerMgr::Instance().switchCurView(ScreenId::MultipleChoiceSettings,
                                                   int32_t(SettingsListKind::StockPoolMessages));
    return settleOn(tour, list) ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome smsAlertRowTapped(TourContext& tour)
{
    UITableViewBaseController* list = multipleChoiceList();
    if (list == nullptr || topScreen() != list || list->table() == nullptr)
        return StepOutcome::Failed;
    const UITableViewCell* second = list->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    if (second == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*second));
    settle(tour);
    return StepOutcome::Shown;
}

} // namespace

std::vector<TourStep> settingsSteps()
{
    return {
        {"multiple-choice-settings", smsAlertList},
        {"multiple-choice-settings-tapped", smsAlertRowTapped},
    };
}
