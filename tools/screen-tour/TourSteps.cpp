/*
 * Drives the client from launch through its home screen by synthetic taps and drags, and joins
 * every area's steps into the one path that is walked. Each step acts on the screen the previous
 * one left, lets the run loop turn until a condition holds or time runs out, and returns an
 * outcome. The steps share the TourContext and the controller manager, so their order matters: the
 * return to the front page means something only after the drag to the icon grid.
 */
#include "TourNavigation.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UINavigationController.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

// The start-up, the home screen's two pages and the home-button editor.

namespace {

constexpr double kStartupSeconds = 20;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first ("首页") and last ("更多") items on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};
constexpr Point kMoreToolbarItem{285, 460};

const UIViewController* homeScreen()
{
    return OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
}

int homePage()
{
    return ScreenNavigator::active().memory().nMainScreenPageNumber;
}

// The welcome view covers the window until the start-up data has come.
StepOutcome startup(TourContext& tour)
{
    // The condition is kept and asked again when the picture is taken, after this function has
    // returned. It therefore captures the context, which outlives the step, and no local.
    tour.onTop = TourContext::OnTop{
        "the welcome view", [&tour] { return !tour.delegate.isWelcomeRemoved(); }};
    return StepOutcome::Shown;
}

StepOutcome home(TourContext& tour)
{
    const StepOutcome startupData = tour.awaitData(
        "the start-up answers", kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); });
    // Passed on unchanged, so that missing data ends as a skip and not as a failure.
    if (startupData != StepOutcome::Shown)
        return startupData;
    // A condition that never holds makes this a plain wait for the full time; the false it returns
    // is expected and ignored.
    tour.runUntil(kSettleSeconds, [] { return false; });
    return startsOn(tour, homeScreen()) ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome iconGrid(TourContext& tour)
{
    if (!startsOn(tour, homeScreen()))
        return StepOutcome::Failed;
    // The finger moves 260 points left at a constant height, which turns page 0 into page 1.
    tour.host.drag(kFrontPageRight, kFrontPageLeft, 8);
    return tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 1; }) ? StepOutcome::Shown
                                                                             : StepOutcome::Failed;
}

StepOutcome backToFrontPage(TourContext& tour)
{
    tour.host.tap(kHomeToolbarItem);
    // Both pages belong to the same home screen, so only the page number proves that the tap had
    // an effect.
    if (!startsOn(tour, homeScreen()) ||
        !tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 0; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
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
    // Read after the wait, so that the tap below uses the menu's settled position; a null view
    // converts to window coordinates.
    const UIView& menu = *home->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    // Five sixths of the width is the middle of the last of three equal columns: about x = 266 in
    // a menu 320 wide starting at 0.
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    const UIViewController* editor =
        OrvViewControllerMgr::Instance().screenAt(ScreenId::HomeButtonEditor).get();
    if (!awaitScreen(tour, editor))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

}  // namespace

std::vector<TourStep> homeSteps()
{
    return {
        {"startup", startup},
        {"home", home, "home.png"},
        {"icon-grid", iconGrid, "icon-grid.png"},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
    };
}

// The path through the application. A screen added to the application adds its steps to its
// area's list, reached by taps, drags and typing from the step before.
const std::vector<TourStep>& tourSteps()
{
    // Built once, on the first call; the returned reference stays valid until the program exits.
    static const std::vector<TourStep> steps = [] {
        std::vector<TourStep> path;
        for (auto area :
            {homeSteps, marketMenuSteps, quoteListSteps, listScreenSteps, accountSteps, chartSteps,
                klineChartSteps, quotePanelSteps, level2PanelSteps, tradeSteps, tradeFormSteps,
                webPageSteps, keypadSteps, stockChartSteps, attentionSteps, indexChartSteps,
                commentarySteps, quoteDetailSteps, ownStockSteps, settingsSteps, fundListSteps,
                fundChartSteps, futuresChartSteps, listedShareSteps, unreachedViewSteps}) {
            std::vector<TourStep> steps = area();
            // Order is kept because a step's position numbers its picture: after the five home
            // steps, the next area starts at 06.
            path.insert(path.end(), steps.begin(), steps.end());
        }
        return path;
    }();
    return steps;
}
