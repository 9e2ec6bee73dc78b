/*
 * Shows a set of views on a black screen pushed over the current one, and pops it again. The views
 * are handed over at construction but join the view tree only when the screen's view loads.
 */
#include "PanelScreen.h"

#include "TourNavigation.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "UIKit/UINavigationController.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

PanelScreen::PanelScreen(std::string title, std::vector<std::shared_ptr<UIView>> panels)
    : panels_(std::move(panels))
{
    setTitle(title);
}

void PanelScreen::viewDidLoad()
{
    view()->setBackgroundColor(UIColor::black());
    // Added in the order given, so where frames overlap a later panel lies over an earlier one.
    for (const auto& panel : panels_)
        view()->addSubview(panel);
}

StepOutcome showPanels(
    TourContext& tour, std::string title, std::vector<std::shared_ptr<UIView>> panels)
{
    UINavigationController* navigation = tour.delegate.navigationController();
    if (navigation == nullptr)
        return StepOutcome::Failed;
    const auto screen = std::make_shared<PanelScreen>(std::move(title), std::move(panels));
    navigation->pushViewController(screen, false);
    settle(tour);
    // Checked only after settling, so a screen that did not stay counts as failed.
    return startsOn(tour, screen.get()) ? StepOutcome::Shown : StepOutcome::Failed;
}

bool leavePanelScreen(TourContext& tour)
{
    if (dynamic_cast<PanelScreen*>(topScreen()) == nullptr)
        return false;
    tour.delegate.navigationController()->popViewControllerAnimated(false);
    return true;
}
