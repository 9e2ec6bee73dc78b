#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"

// The path through the application. A screen added to the application adds its steps here,
// reached by taps, drags and typing from the step before.

namespace {

constexpr double kStartupSeconds = 20;
constexpr double kSettleSeconds = 1;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first item ("首页") on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};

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

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home},
        {"icon-grid", iconGrid},
        {"home-again", backToFrontPage},
    };
    return steps;
}
