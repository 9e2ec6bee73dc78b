#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/KeypadController.h"
#include "UIKit/UIKeyboard.h"

// The security search, from the home screen's "查询".

namespace {

// The first digit of the market's share lists the securities whose codes start with it.
StepOutcome typeCode(TourContext& tour)
{
    const auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (keypad == nullptr || topScreen() != keypad)
        return StepOutcome::Failed;
    const TourSecurity* share = tour.market.share(tour);
    if (share == nullptr || share->typedCode().empty())
        return tour.missingData();
    tour.host.typeText(share->typedCode().substr(0, 1));
    const auto& matches = DataEngine::Instance().queries.securityQueryData;
    const StepOutcome outcome = tour.awaitData(
        kSettleSeconds * 3, [&] { return matches.size() > 1 && !keypad->isWaiting(); });
    settle(tour);
    return outcome;
}

}  // namespace

std::vector<TourStep> keypadSteps()
{
    return {
        {"keypad", openKeypadFromHome},
        {"keypad-matches", typeCode},
    };
}
