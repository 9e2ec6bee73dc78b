#include "TourNavigation.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/HistoryController.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "Market/ViewController/StkAddBatController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITableView.h"

// The own stocks: a searched security added from the keypad, the own-stock list with it, the
// editor (a row moved to the top), the list synchronised with the server's copy, and the
// recently viewed list from the own-stock menu.

namespace {

constexpr int kOwnStocksButton = 5;  // the home function that opens the own stocks
// How long the synchronisation's waiting alert stays without an answer, and a little more.
constexpr double kSyncGivesUpSeconds = SelfSelListViewController::kOperationTimeOut +
    SelfSelListViewController::kTimeOutNoticeSeconds + kSettleSeconds * 2;

SelfSelListViewController* ownStockScreen()
{
    return screenIn<SelfSelListViewController>(ScreenId::OwnStocks);
}

// The keypad from the home screen, the first digit of the market's share typed, and the first match not yet held taken into
// the own stocks by its add button.
StepOutcome addedFromKeypad(TourContext& tour)
{
    if (openKeypadFromHome(tour) != StepOutcome::Shown)
        return StepOutcome::Failed;
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    const TourSecurity* share = tour.market.share(tour);
    if (share == nullptr || share->typedCode().empty())
        return tour.missingData("a share of the A-share list");
    tour.host.typeText(share->typedCode().substr(0, 1));
    const auto& matches = DataEngine::Instance().queries().securityQueryData;
    if (tour.awaitData("matches of the keypad search for " + share->typedCode().substr(0, 1),
            kSettleSeconds * 3,
            [&] { return !matches.empty() && !keypad->isWaiting(); }) != StepOutcome::Shown)
        return StepOutcome::Failed;
    settle(tour);
    tour.host.render();
    UITableViewCell* row = keypad->table().cellForRowAtIndexPath({0, 0});
    if (row == nullptr)
        return StepOutcome::Failed;
    const std::size_t before = DataEngine::Instance().settings().selfselstocklist.size();
    const Rect frame = row->convertRect(row->bounds(), nullptr);
    tour.host.tap({frame.x + frame.width - 30, frame.y + frame.height / 2});
    settle(tour);
    return DataEngine::Instance().settings().selfselstocklist.size() > before ? StepOutcome::Shown
                                                                              : StepOutcome::Failed;
}

// The keypad's "返回" to the home screen, then its own-stock function (the home screen's jump
// when no button holds it).
StepOutcome ownStocks(TourContext& tour)
{
    UIViewController* home = OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    const auto& back = keypad != nullptr ? keypad->navigationItem().rightBarButtonItem() : nullptr;
    if (back == nullptr || back->customView() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*back->customView()));
    awaitScreen(tour, home, kSettleSeconds);
    auto* homeScreen = dynamic_cast<OrvMainScreenController*>(topScreen());
    if (homeScreen == nullptr)
        return StepOutcome::Failed;
    const UIButton* button = nullptr;
    for (const auto& candidate : homeScreen->topButtons()) {
        if (candidate->tag() == kOwnStocksButton)
            button = candidate.get();
    }
    if (button != nullptr)
        tour.host.tap(centreOf(*button));
    else
        ScreenNavigator::active().doChangeSelfSelView();
    SelfSelListViewController* screen = ownStockScreen();
    if (screen == nullptr || !settleOn(tour, screen))
        return StepOutcome::Failed;
    return tour.awaitData("the own-stock list's quotes", kSettleSeconds * 5,
        [&] { return !screen->listView().rows().empty(); });
}

// The menu's "编辑自选"; the bottom row moved to the top.
StepOutcome editor(TourContext& tour)
{
    SelfSelListViewController* screen = ownStockScreen();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    screen->menuItemClick(screen->functionMenu().get(), SelfSelListViewController::kEdit);
    auto* edit = screenIn<StkAddBatController>(ScreenId::OwnStockEditor);
    if (edit == nullptr || !settleOn(tour, edit))
        return StepOutcome::Failed;
    const StepOutcome outcome = tour.awaitData(
        "the own-stock list's quotes", kSettleSeconds * 5, [&] { return !edit->rows().empty(); });
    if (outcome != StepOutcome::Shown)
        return outcome;
    const int last = int(edit->rows().size()) - 1;
    edit->moveRowAtIndexPath(edit->table(), {0, last}, {0, 0});
    edit->table().reloadData();
    settle(tour);
    return StepOutcome::Shown;
}

// Back on the list (the file written, the rows asked for), then "同步自选": with the account
// of the login step the server's copy is merged in; without one the login question shows.
StepOutcome synchronised(TourContext& tour)
{
    SelfSelListViewController* screen = ownStockScreen();
    if (screen == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, screen))
        return StepOutcome::Failed;
    screen->menuItemClick(screen->functionMenu().get(), SelfSelListViewController::kSynchronise);
    settle(tour);
    // The picture is of the result, or of the login question without an account.
    nameAlertOver(tour, screen);
    if (fixedTextView(DataEngine::Instance().account().reg_username).empty())
        return UIAlertView::visibleAlerts().empty() ? StepOutcome::Failed : StepOutcome::Shown;
    const StepOutcome outcome =
        tour.awaitData("the own-stock synchronisation's answer", kSettleSeconds * 5,
            [&] { return screen->syncType == -1 && !UIAlertView::visibleAlerts().empty(); });
    if (outcome != StepOutcome::Shown) {
        // Unanswered, the waiting alert (which has no button) stays until its time-out notice
        // has shown: a user waits for it to go before touching the screen under it.
        const auto& waiting = screen->waitingAlert();
        tour.runUntil(kSyncGivesUpSeconds, [&] { return !waiting || !waiting->isVisible(); });
    }
    return outcome;
}

// The result's "确定": the list asks for its rows again.
StepOutcome afterSynchronising(TourContext& tour)
{
    closeAlerts(tour);
    SelfSelListViewController* screen = ownStockScreen();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    return tour.awaitData("the own-stock list's quotes", kSettleSeconds * 5,
        [&] { return !screen->listView().rows().empty(); });
}

// The menu's "最新浏览": home, then the recently viewed list with its rows.
StepOutcome recentlyViewed(TourContext& tour)
{
    SelfSelListViewController* screen = ownStockScreen();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    screen->menuItemClick(screen->functionMenu().get(), SelfSelListViewController::kRecentlyViewed);
    auto* history = screenIn<HistoryController>(ScreenId::RecentlyViewed);
    if (history == nullptr || !settleOn(tour, history))
        return StepOutcome::Failed;
    return tour.awaitData("the recently viewed list's quotes", kSettleSeconds * 5,
        [&] { return !history->listView().rows().empty(); });
}

}  // namespace

std::vector<TourStep> ownStockSteps()
{
    return {
        {"own-stock-added", addedFromKeypad},
        {"own-stocks", ownStocks},
        {"own-stock-editor", editor},
        {"own-stocks-synchronised", synchronised},
        {"own-stocks-after-sync", afterSynchronising, nullptr, "own-stocks-synchronised"},
        {"recently-viewed", recentlyViewed},
    };
}
