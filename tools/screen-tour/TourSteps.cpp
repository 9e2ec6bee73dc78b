#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UINavigationController.h"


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
    if (!tour.runUntil(kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); }))
        return StepOutcome::Failed;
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

// ---- Account screens ----
// The navigation bar's back button sits at its left end.
constexpr Point kNavigationBarLeftButton{30, 42};

StepOutcome openBySlot(TourContext& tour, ScreenId slot)
{
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    manager.switchCurView(slot, std::nullopt);
    const UIViewController* screen = manager.screenAt(slot).get();
    if (!tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == screen; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

// Back home from the button editor; the home screen's "登录" opens the login screen (the tour
// opens it by its id, as that button does).
StepOutcome loginForm(TourContext& tour)
{
    tour.host.tap(kNavigationBarLeftButton);
    const UIViewController* home = OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
    if (!tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == home; }))
        return StepOutcome::Failed;
    return openBySlot(tour, ScreenId::Login);
}

// Opened by the settings hub's "4.绑定手机号" and "1.帐户信息" rows, by their ids until the hub is
// on the tour's path.
StepOutcome phoneBinding(TourContext& tour)
{
    return openBySlot(tour, ScreenId::Registration);
}

StepOutcome accountInformation(TourContext& tour)
{
    return openBySlot(tour, ScreenId::AccountInfo);
}

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home},
        {"icon-grid", iconGrid},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
        {"login", loginForm},
        {"phone-binding", phoneBinding},
        {"account-information", accountInformation},
    };
    return steps;
}
