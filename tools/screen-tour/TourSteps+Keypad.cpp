#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/KeypadController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationItem.h"

// The security search, from the home screen's "查询".

namespace {

constexpr int kMostBacks = 6;

// The open alert answered, back through the navigation bar until the home screen is on top,
// then its "查询".
StepOutcome openKeypad(TourContext& tour)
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

// A typed digit lists the securities whose codes start with it.
StepOutcome typeCode(TourContext& tour)
{
    const auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (keypad == nullptr || topScreen() != keypad)
        return StepOutcome::Failed;
    tour.host.typeText("6");
    const auto& matches = DataEngine::Instance().queries.securityQueryData;
    const StepOutcome outcome = tour.awaitData(kSettleSeconds * 3, [&] { return matches.size() > 1 && !keypad->isWaiting(); });
    settle(tour);
    return outcome;
}

} // namespace

std::vector<TourStep> keypadSteps()
{
    return {
        {"keypad", openKeypad},
        {"keypad-matches", typeCode},
    };
}
