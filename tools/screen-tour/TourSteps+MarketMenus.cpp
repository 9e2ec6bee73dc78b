/*
 * Puts two menu icons on the home screen's first two buttons through the icon editor, then opens
 * the menus screen from each button in turn. The placing step starts with the editor on top and
 * succeeds once the settings hold both tags in order. The two opening steps share one routine that
 * differs only in the button index, so they rely on the placement having been saved.
 */
#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/HPFuncIconViewController.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationItem.h"

#include <utility>

// The market-category menus, reached through home buttons the editor puts in place.

namespace {

// Each tag serves twice: it finds the icon in the editor's grid, and it is the value expected in
// the saved button array.
constexpr int kSecuritiesMenuTag = 1024;
constexpr int kGlobalFuturesMenuTag = 1025;

OrvMainScreenController* homeScreen()
{
    return dynamic_cast<OrvMainScreenController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
}

// Drops the two menu icons on the first two home buttons and saves.
StepOutcome placeMenuButtons(TourContext& tour)
{
    auto* editor = dynamic_cast<HPFuncIconViewController*>(topScreen());
    if (!startsOn(tour, editor))
        return StepOutcome::Failed;
    for (auto [tag, slot] :
        {std::pair{kSecuritiesMenuTag, 0}, std::pair{kGlobalFuturesMenuTag, 1}}) {
        for (const auto& icon : editor->gridIcons()) {
            if (icon->tag() == tag)
                tour.host.drag(
                    centreOf(*icon), centreOf(*editor->slotButtons().at(std::size_t(slot))), 8);
        }
        // The condition is never true, so this is a plain wait that lets one drop settle before
        // the next drag or the tap on save.
        tour.runUntil(kSettleSeconds, [] { return false; });
    }
    const auto& save = editor->navigationItem().rightBarButtonItem();
    if (save == nullptr || save->customView() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*save->customView()));
    // Held by reference, so each poll below sees the array as it is then. The size is tested
    // before indexing, as the array may hold fewer than two tags.
    const auto& tags = DataEngine::Instance().settings().mainPageBtnTagArray;
    return tour.runUntil(kSettleSeconds,
               [&] {
                   return tags.size() > 1 && tags[0] == kSecuritiesMenuTag &&
                       tags[1] == kGlobalFuturesMenuTag;
               })
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

// Back to the home screen, then its home button of the slot opens the menus screen.
StepOutcome openMenuFromHomeButton(TourContext& tour, std::size_t slot)
{
    tour.host.tap(kNavigationBarLeftButton);
    OrvMainScreenController* home = homeScreen();
    if (home == nullptr || !awaitScreen(tour, home))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    // The slot counts from 0, so slot 1 needs at least two buttons; with fewer the step fails
    // instead of indexing past the end.
    if (home->topButtons().size() <= slot)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*home->topButtons()[slot]));
    const UIViewController* menus =
        OrvViewControllerMgr::Instance().screenAt(ScreenId::MarketCategoryMenus).get();
    if (!awaitScreen(tour, menus))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome securitiesMenu(TourContext& tour)
{
    return openMenuFromHomeButton(tour, 0);
}

StepOutcome globalFuturesMenu(TourContext& tour)
{
    return openMenuFromHomeButton(tour, 1);
}

}  // namespace

std::vector<TourStep> marketMenuSteps()
{
    return {
        {"menu-buttons-placed", placeMenuButtons},
        {"securities-menu", securitiesMenu, "market-menu.png"},
        {"global-futures-menu", globalFuturesMenu},
    };
}
