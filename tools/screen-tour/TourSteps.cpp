#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/HPFuncIconViewController.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <utility>

// The path through the application. A screen added to the application adds its steps here,
// reached by taps, drags and typing from the step before.

namespace {

constexpr double kStartupSeconds = 20;
constexpr double kSettleSeconds = 1;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first ("首页") and last ("更多") items on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};
constexpr Point kMoreToolbarItem{285, 460};

int homePage()
{
    return DataEngine::Instance().screens.nMainScreenPageNumber;
}

StepOutcome startup(TourContext&)
{
    return StepOutcome::Shown;
}

StepOutcome home(TourContext& tour)
{
    const StepOutcome startupData = tour.awaitData(kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); });
    if (startupData != StepOutcome::Shown)
        return startupData;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome iconGrid(TourContext& tour)
{
    tour.host.drag(kFrontPageRight, kFrontPageLeft, 8);
    return tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 1; }) ? StepOutcome::Shown
                                                                               : StepOutcome::Failed;
}

StepOutcome backToFrontPage(TourContext& tour)
{
    tour.host.tap(kHomeToolbarItem);
    if (!tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 0; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

// "更多" raises the home menu; its third cell, "快捷设置", opens the editor.
StepOutcome buttonEditor(TourContext& tour)
{
    auto* home = dynamic_cast<OrvMainScreenController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
    if (home == nullptr || home->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    tour.runUntil(kSettleSeconds, [] { return false; });
    const UIView& menu = *home->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    const UIViewController* editor = OrvViewControllerMgr::Instance().screenAt(ScreenId::HomeButtonEditor).get();
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == editor; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

// ---- The market-category menus, reached through home buttons the editor puts in place ----

constexpr Point kBackButton{30, 42};
constexpr int kSecuritiesMenuTag = 1024;
constexpr int kGlobalFuturesMenuTag = 1025;

Point centreOf(const UIView& view)
{
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

OrvMainScreenController* homeScreen()
{
    return dynamic_cast<OrvMainScreenController*>(OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
}

// Drops the two menu icons on the first two home buttons and saves.
StepOutcome placeMenuButtons(TourContext& tour)
{
    auto* editor = dynamic_cast<HPFuncIconViewController*>(topScreen());
    if (editor == nullptr)
        return StepOutcome::Failed;
    for (auto [tag, slot] : {std::pair{kSecuritiesMenuTag, 0}, std::pair{kGlobalFuturesMenuTag, 1}}) {
        for (const auto& icon : editor->gridIcons()) {
            if (icon->tag() == tag)
                tour.host.drag(centreOf(*icon), centreOf(*editor->slotButtons().at(std::size_t(slot))), 8);
        }
        tour.runUntil(kSettleSeconds, [] { return false; });
    }
    const auto& save = editor->navigationItem().rightBarButtonItem();
    if (save == nullptr || save->customView() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*save->customView()));
    const auto& tags = DataEngine::Instance().settings.mainPageBtnTagArray;
    return tour.runUntil(kSettleSeconds, [&] { return tags.size() > 1 && tags[0] == kSecuritiesMenuTag && tags[1] == kGlobalFuturesMenuTag; })
               ? StepOutcome::Shown
               : StepOutcome::Failed;
}

// Back to the home screen, then its home button of the slot opens the menus screen.
StepOutcome openMenuFromHomeButton(TourContext& tour, std::size_t slot)
{
    tour.host.tap(kBackButton);
    OrvMainScreenController* home = homeScreen();
    if (home == nullptr || !tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == home; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    if (home->topButtons().size() <= slot)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*home->topButtons()[slot]));
    const UIViewController* menus = OrvViewControllerMgr::Instance().screenAt(ScreenId::MarketCategoryMenus).get();
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == menus; }))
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

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home, "home.png"},
        {"icon-grid", iconGrid, "icon-grid.png"},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
        {"menu-buttons-placed", placeMenuButtons},
        {"securities-menu", securitiesMenu, "market-menu.png"},
        {"global-futures-menu", globalFuturesMenu},
    };
    return steps;
}
