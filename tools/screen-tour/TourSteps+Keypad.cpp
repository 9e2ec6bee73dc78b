#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UIKeyboard.h"

// The DDE ranking from a keypad shortcut, then the security search, from the home screen's
// "查询".

namespace {

// The first digit of the market's share lists the securities whose codes start with it.
StepOutcome typeCode(TourContext& tour)
{
    const auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (!startsOn(tour, keypad))
        return StepOutcome::Failed;
    const TourSecurity* share = tour.market.share(tour);
    if (share == nullptr || share->typedCode().empty())
        return tour.missingData("a share of the A-share list");
    tour.host.typeText(share->typedCode().substr(0, 1));
    const auto& matches = DataEngine::Instance().queries().securityQueryData;
    const StepOutcome outcome =
        tour.awaitData("matches of the keypad search for " + share->typedCode().substr(0, 1),
            kSettleSeconds * 3, [&] { return matches.size() > 1 && !keypad->isWaiting(); });
    settle(tour);
    return outcome;
}

// The shortcut "52" opens the DDE ranking to a user with the right, as the tour's subscriber has.
StepOutcome ddeRanking(TourContext& tour)
{
    if (openKeypadFromHome(tour) != StepOutcome::Shown || !typeShortcut(tour, "52"))
        return StepOutcome::Failed;
    auto* list = screenIn<StockListViewController>(ScreenId::QuoteList);
    if (list == nullptr || !settleOn(tour, list))
        return StepOutcome::Failed;
    checkListShowsRows(tour, list->listView());
    const StepOutcome shown = tour.awaitData(
        "the DDE ranking", kSettleSeconds * 5, [&] { return !list->listView().rows().empty(); });
    settle(tour);
    return shown;
}

}  // namespace

std::vector<TourStep> keypadSteps()
{
    return {
        {"dde-ranking", ddeRanking},
        {"keypad", openKeypadFromHome},
        {"keypad-matches", typeCode},
    };
}
