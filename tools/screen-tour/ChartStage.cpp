/*
 * Fills the engine for a chart step, then hangs the chart on one black screen, made on first use
 * and reused by later steps. The order is fetch, showFetched, then show or showTurned: showFetched
 * takes the security's type from the engine, so the records must have arrived by then. Both ways
 * of showing clear the stage first and end in the same settling run.
 */
#include "ChartStage.h"

#include "TourMarket.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/RequestGroup.h"
#include "UIKit/CGAffineTransform.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <numbers>

namespace chart_stage {

namespace {

constexpr double kFetchSeconds = 10;
constexpr double kSettleSeconds = 0.5;
constexpr double kStatusBarHeight = 20;
constexpr Size kWindowSize{320, 480};

// The stage itself: a screen without a bar whose view holds the chart of the step.
std::shared_ptr<UIViewController>& stage()
{
    static std::shared_ptr<UIViewController> screen;
    return screen;
}

UIView& stageView(TourContext& tour)
{
    UINavigationController* navigation = tour.delegate.navigationController();
    if (!stage())
        stage() = std::make_shared<UIViewController>();
    if (navigation->topViewController() != stage().get()) {
        navigation->setNavigationBarHidden(true);
        navigation->pushViewController(stage(), false);
    }
    tour.nameScreen(stage().get());
    UIView& view = *stage()->view();
    // Walks a copy, since removing a subview changes the list the view itself holds.
    for (const auto& subview : std::vector(view.subviews()))
        subview->removeFromSuperview();
    view.setBackgroundColor(UIColor::black());
    return view;
}

StepOutcome settle(TourContext& tour)
{
    // The condition never holds, so the loop runs for the full half second.
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

}  // namespace

bool fetch(TourContext& tour, const std::function<void(DataEngine&)>& requests,
    const std::function<bool()>& arrived, const StepOwners& owners)
{
    DataEngine& engine = DataEngine::Instance();
    {
        // The block closes the group before the wait below begins.
        RequestGroup group(engine, QueueStart::DropUnsent);
        requests(engine);
    }
    return tour.awaitArrival(kFetchSeconds, arrived, owners);
}

void showFetched(const TourSecurity& security)
{
    DataEngine& engine = DataEngine::Instance();
    engine.openSecurity(
        {.code = security.code, .name = security.name, .type = engine.getSecurityType()});
}

Rect portraitFrame()
{
    return {0, 0, kWindowSize.width, kWindowSize.height - kStatusBarHeight};
}

Size landscapeSize()
{
    // The portrait sides swapped: 480 - 20 = 460 wide and 320 high.
    return {kWindowSize.height - kStatusBarHeight, kWindowSize.width};
}

StepOutcome show(TourContext& tour, const std::shared_ptr<UIView>& chart)
{
    stageView(tour).addSubview(chart);
    return settle(tour);
}

StepOutcome showTurned(TourContext& tour, const std::shared_ptr<UIView>& chart)
{
    UIView& view = stageView(tour);
    const Rect area = view.bounds();
    // The turn is about the centre: in an area of 320 by 460 that is (160, 230), and a chart of
    // 460 by 320 turned there covers the area exactly.
    chart->setCenter({area.x + area.width / 2, area.y + area.height / 2});
    chart->setTransform(CGAffineTransform::makeRotation(std::numbers::pi / 2));
    view.addSubview(chart);
    return settle(tour);
}

}  // namespace chart_stage
