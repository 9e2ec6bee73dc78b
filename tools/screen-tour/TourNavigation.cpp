#include "TourNavigation.h"

#include "Market/ViewController/KeypadController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

Point centreOf(const UIView& view)
{
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

void settle(TourContext& tour, double seconds)
{
    tour.runUntil(seconds, [] { return false; });
}

bool settleOn(TourContext& tour, const UIViewController* screen)
{
    const bool reached = tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == screen; });
    settle(tour);
    tour.host.render();
    return reached;
}

namespace {

constexpr int kMostBacks = 6;

} // namespace

StepOutcome openKeypadFromHome(TourContext& tour)
{
    for (const auto& alert : UIAlertView::visibleAlerts()) {
        if (UIButton* button = alert->buttonAtIndex(0))
            tour.host.tap(centreOf(*button));
        settle(tour);
    }
    UIViewController* home = OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
    for (int backs = 0; backs < kMostBacks && topScreen() != home; ++backs) {
        tour.host.tap(kNavigationBarLeftButton);
        tour.runUntil(kSettleSeconds, [&] { return topScreen() == home; });
    }
    if (home == nullptr || topScreen() != home)
        return StepOutcome::Failed;
    // The bar places the home screen's items as it is drawn.
    tour.host.render();
    const auto& search = home->navigationItem().rightBarButtonItem();
    if (search == nullptr || search->customView() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*search->customView()));
    const auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (keypad == nullptr || !tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == keypad && UIKeyboard::shared().isShown(); }))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}
